#include "game/units/ClientItemUnitUserCaptain.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/units/ClientItemUnitUserHull.h"
#include "game/units/ClientItemUnitUserWeapon.h"
#include "game/units/StatDataLibrary.h"
#include "game/units/UnitJsonReader.h"

namespace sf
{

namespace
{
template <typename TTable> void ReadTable(UnitJsonReader& reader, const char* key, std::shared_ptr<const TTable>& out)
{
    reader.RequiredWith(key,
                        [&out](const Json& value)
                        {
                            unitjson::ExpectType(value.is_string(), value, "the key of a stat table");
                            out = StatDataLibrary::Load<TTable>(value.get<std::string>());
                        });
}

void ReadAttackTable(UnitJsonReader& reader, const char* key, std::shared_ptr<const StatData<>>& out)
{
    ReadTable(reader, key, out);
    if (!StatDataLibrary::IsAttackTable(*out))
        unitjson::Fail(std::string(key) + ": \"" + out->key() + "\" is a " + out->typeName() + ", not an attack table");
}
} // namespace

std::string_view ToText(eUnitUserComponentType type)
{
    switch (type)
    {
    case eUnitUserComponentType::None:
        return "None";
    case eUnitUserComponentType::Hull:
        return "Hull";
    case eUnitUserComponentType::Weapon:
        return "Weapon";
    case eUnitUserComponentType::Captain:
        return "Captain";
    }
    return "Unknown";
}

bool EnumFromText(std::string_view text, eUnitUserComponentType& out)
{
    for (auto type : {eUnitUserComponentType::None, eUnitUserComponentType::Hull, eUnitUserComponentType::Weapon,
                      eUnitUserComponentType::Captain})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

void ClientItemUnitUserComponent::ReadCommon(UnitJsonReader& reader)
{
    reader.Required("id", _id);
    reader.Required("displayOrder", _displayOrder);
    reader.Optional("startingPerks", _startingPerks);
    reader.Required("cardIconReference", _cardIconReference);
    reader.Required("battleTemplateReference", _battleTemplateReference);
    reader.Required("displayTemplateReference", _displayTemplateReference);
}

void from_json(const Json& json, ClientItemUnitUserHull& out)
{
    UnitJsonReader reader(json);
    out.ReadCommon(reader);
    reader.Required("wreckageTemplateReference", out._wreckageTemplateReference);
    reader.Required("uiRenderTemplateReference", out._uiRenderTemplateReference);
    reader.Required("portraitSpriteReference", out._portraitSpriteReference);
    ReadTable(reader, "healthData", out._healthData);
    ReadTable(reader, "movementData", out._movementData);
    reader.Finish();
}

void from_json(const Json& json, ClientItemUnitUserWeapon& out)
{
    UnitJsonReader reader(json);
    out.ReadCommon(reader);
    reader.Required("portraitSpriteReference", out._portraitSpriteReference);
    reader.Required("rateOfFire", out._rateOfFire);
    reader.Required("ammoCount", out._ammoCount);
    reader.Required("reloadRate", out._reloadRate);
    reader.Required("depleteDelay", out._depleteDelay);
    ReadAttackTable(reader, "attackData", out._attackData);
    reader.Finish();
}

void from_json(const Json& json, ClientItemUnitUserCaptain& out)
{
    UnitJsonReader reader(json);
    out.ReadCommon(reader);
    reader.Required("attackIconReference", out._attackIconReference);
    reader.Required("rechargeRate", out._rechargeRate);
    reader.Required("characterInfo", out._characterInfo);
    ReadAttackTable(reader, "attackData", out._attackData);
    reader.Finish();
}

} // namespace sf
