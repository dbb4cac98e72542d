/*
 * Turns the user's loadouts from the server's JSON into structs and back, and answers lookups on
 * them. The DeclareFields functions bind each key to a member, nested from the set down to the
 * three component ids, and the to_json functions write the same keys, so a key renamed in one has
 * to be renamed in the other.
 */
#include "game/units/UnitLoadouts.h"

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
    // Reached by `None` and by a number cast to the enum that matches no case. With no default
    // label, compilers can warn when a new component type is left out of the switch.
    return std::nullopt;
}

bool UnitLoadoutComponents::IsComponentEquipped(const std::string& componentId) const
{
    return componentId == _hullId || componentId == _weaponId || componentId == _captainId;
}

// Server records may grow fields the client does not know yet, so unknown keys are not refused here.
void UnitLoadoutComponents::DeclareFields(RecordFields<UnitLoadoutComponents>& fields)
{
    fields.Required("hull", &UnitLoadoutComponents::_hullId)
        .Required("weapon", &UnitLoadoutComponents::_weaponId)
        .Required("captain", &UnitLoadoutComponents::_captainId)
        .AcceptUnknownKeys();
}

void to_json(Json& json, const UnitLoadoutComponents& components)
{
    json = Json{{"hull", components._hullId}, {"weapon", components._weaponId}, {"captain", components._captainId}};
}

void UnitLoadout::DeclareFields(RecordFields<UnitLoadout>& fields)
{
    fields.Required("name", &UnitLoadout::name).Required("components", &UnitLoadout::components).AcceptUnknownKeys();
}

void to_json(Json& json, const UnitLoadout& loadout)
{
    json = Json{{"name", loadout.name}, {"components", loadout.components}};
}

const UnitLoadout* UnitLoadouts::Find(const std::string& key) const
{
    // The keys stay in a list to keep their order, so this is a linear search. The pointer it
    // gives points into `loadouts` and dies when that list is replaced.
    for (const auto& [loadoutKey, loadout] : loadouts)
        if (loadoutKey == key)
            return &loadout;
    return nullptr;
}

void UnitLoadouts::DeclareFields(RecordFields<UnitLoadouts>& fields)
{
    // An object of loadouts by key, kept in the order the server sent them.
    fields.Required("activeLoadoutKey", &UnitLoadouts::activeLoadoutKey)
        .Required("loadouts", &UnitLoadouts::loadouts)
        .AcceptUnknownKeys();
}

void to_json(Json& json, const UnitLoadouts& loadouts)
{
    // Made an object up front so that a user without loadouts is written as {} and not as null.
    Json byKey = Json::object();
    for (const auto& [key, loadout] : loadouts.loadouts)
        byKey[key] = loadout;
    json = Json{{"activeLoadoutKey", loadouts.activeLoadoutKey}, {"loadouts", std::move(byKey)}};
}

} // namespace sf
