#include "game/units/UnitLoadouts.h"

#include "game/units/UnitJsonReader.h"

namespace sf
{

std::optional<std::string> UnitLoadoutComponents::GetComponentIdForType(eUnitUserComponentType type) const
{
    switch (type)
    {
    case eUnitUserComponentType::Hull:
        return _hullId;
    case eUnitUserComponentType::Weapon:
        return _weaponId;
    case eUnitUserComponentType::Captain:
        return _captainId;
    case eUnitUserComponentType::None:
        break;
    }
    return std::nullopt;
}

bool UnitLoadoutComponents::IsComponentEquipped(const std::string& componentId) const
{
    return componentId == _hullId || componentId == _weaponId || componentId == _captainId;
}

// Server records may grow fields the client does not know yet, so unknown keys are not refused here.
void from_json(const Json& json, UnitLoadoutComponents& out)
{
    UnitJsonReader reader(json);
    std::string hull, weapon, captain;
    reader.Required("hull", hull);
    reader.Required("weapon", weapon);
    reader.Required("captain", captain);
    out = UnitLoadoutComponents(std::move(hull), std::move(weapon), std::move(captain));
}

void to_json(Json& json, const UnitLoadoutComponents& components)
{
    json = Json{{"hull", components._hullId}, {"weapon", components._weaponId}, {"captain", components._captainId}};
}

void from_json(const Json& json, UnitLoadout& out)
{
    UnitJsonReader reader(json);
    reader.Required("name", out.name);
    reader.Required("components", out.components);
}

void to_json(Json& json, const UnitLoadout& loadout)
{
    json = Json{{"name", loadout.name}, {"components", loadout.components}};
}

const UnitLoadout* UnitLoadouts::Find(const std::string& key) const
{
    for (const auto& [loadoutKey, loadout] : loadouts)
        if (loadoutKey == key)
            return &loadout;
    return nullptr;
}

void from_json(const Json& json, UnitLoadouts& out)
{
    UnitJsonReader reader(json);
    reader.Required("activeLoadoutKey", out.activeLoadoutKey);
    out.loadouts.clear();
    reader.RequiredWith("loadouts",
                        [&out](const Json& value)
                        {
                            unitjson::ExpectType(value.is_object(), value, "an object of loadouts by key");
                            for (auto it = value.begin(); it != value.end(); ++it)
                            {
                                UnitLoadout loadout;
                                try
                                {
                                    unitjson::Read(it.value(), loadout);
                                }
                                catch (const ContentError& error)
                                {
                                    unitjson::Rethrow(it.key(), error);
                                }
                                out.loadouts.emplace_back(it.key(), std::move(loadout));
                            }
                        });
}

void to_json(Json& json, const UnitLoadouts& loadouts)
{
    Json byKey = Json::object();
    for (const auto& [key, loadout] : loadouts.loadouts)
        byKey[key] = loadout;
    json = Json{{"activeLoadoutKey", loadouts.activeLoadoutKey}, {"loadouts", std::move(byKey)}};
}

} // namespace sf
