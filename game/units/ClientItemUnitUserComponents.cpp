/*
 * Ties the JSON keys of hull, weapon and captain records to their fields, and converts component
 * types to and from text. Each kind's DeclareFields takes over the shared keys first and then adds
 * its own. Stat tables are not written inside a record: it holds a table's key, and the readers
 * here resolve that key through StatDataLibrary while the record is being read, so an unknown
 * table is reported at load time and not at first use.
 */
#include "game/units/ClientItemUnitUserCaptain.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/units/ClientItemUnitUserHull.h"
#include "game/units/ClientItemUnitUserWeapon.h"
#include "game/units/StatDataLibrary.h"

namespace sf
{

namespace
{

// A stat table named by its key in the unit catalog, of the kind the field holds.
template <typename TOwner, typename TTable>
typename RecordFields<TOwner>::ReadFn ReadTable(std::shared_ptr<const TTable> TOwner::*member)
{
    // The table type is deduced from the member pointer: passing the hull's _healthData makes this
    // call Load<StatHealthData>. The pointer is captured by value because the reader outlives this
    // call.
    return [member](TOwner& out, const Json& value, LoadContext& ctx)
    {
        if (!value.is_string())
            ctx.Fail("expected the key of a stat table, found " + DescribeJsonType(value));
        try
        {
            out.*member = StatDataLibrary::Load<TTable>(value.get<std::string>());
        }
        catch (const ContentError& error)
        {
            // Passing the message to the context reports a table that fails to load as a failure
            // of the record naming it.
            ctx.Fail(error.what());
        }
    };
}

// Used where the field is a plain StatData<>, a type that does not say which kind of table it
// holds. The table is therefore loaded first and its kind checked afterwards. The check
// dereferences the field, so it depends on a failed read leaving through ctx.Fail and not
// returning here.
template <typename TOwner>
typename RecordFields<TOwner>::ReadFn ReadAttackTable(std::shared_ptr<const StatData<>> TOwner::*member)
{
    return [member, read = ReadTable(member)](TOwner& out, const Json& value, LoadContext& ctx)
    {
        read(out, value, ctx);
        if (!StatDataLibrary::IsAttackTable(*(out.*member)))
            ctx.Fail("\"" + (out.*member)->key() + "\" is a " + (out.*member)->typeName() + ", not an attack table");
    };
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
    // Reached by a value that matches no case, such as a number cast to the enum.
    return "Unknown";
}

bool EnumFromText(std::string_view text, eUnitUserComponentType& out)
{
    // Comparing against ToText keeps one spelling for both directions. The match is exact: "Hull"
    // gives Hull, while "hull" and "Unknown" return false and leave `out` untouched. A new type
    // needs both a case in ToText and an entry in this list.
    for (auto type : {eUnitUserComponentType::None, eUnitUserComponentType::Hull, eUnitUserComponentType::Weapon,
                      eUnitUserComponentType::Captain})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

void ClientItemUnitUserComponent::DeclareFields(RecordFields<ClientItemUnitUserComponent>& fields)
{
    // Only startingPerks may be left out of a record.
    fields.Required("id", &ClientItemUnitUserComponent::_id)
        .Required("displayOrder", &ClientItemUnitUserComponent::_displayOrder)
        .Optional("startingPerks", &ClientItemUnitUserComponent::_startingPerks)
        .Required("cardIconReference", &ClientItemUnitUserComponent::_cardIconReference)
        .Required("battleTemplateReference", &ClientItemUnitUserComponent::_battleTemplateReference)
        .Required("displayTemplateReference", &ClientItemUnitUserComponent::_displayTemplateReference);
}

void ClientItemUnitUserHull::DeclareFields(RecordFields<ClientItemUnitUserHull>& fields)
{
    // Both tables have concrete types, so the plain reader is enough and no check of the kind
    // follows.
    fields.Inherits<ClientItemUnitUserComponent>()
        .Required("wreckageTemplateReference", &ClientItemUnitUserHull::_wreckageTemplateReference)
        .Required("uiRenderTemplateReference", &ClientItemUnitUserHull::_uiRenderTemplateReference)
        .Required("portraitSpriteReference", &ClientItemUnitUserHull::_portraitSpriteReference)
        .Required("healthData", ReadTable(&ClientItemUnitUserHull::_healthData))
        .Required("movementData", ReadTable(&ClientItemUnitUserHull::_movementData));
}

void ClientItemUnitUserWeapon::DeclareFields(RecordFields<ClientItemUnitUserWeapon>& fields)
{
    fields.Inherits<ClientItemUnitUserComponent>()
        .Required("portraitSpriteReference", &ClientItemUnitUserWeapon::_portraitSpriteReference)
        .Required("rateOfFire", &ClientItemUnitUserWeapon::_rateOfFire)
        .Required("ammoCount", &ClientItemUnitUserWeapon::_ammoCount)
        .Required("reloadRate", &ClientItemUnitUserWeapon::_reloadRate)
        .Required("depleteDelay", &ClientItemUnitUserWeapon::_depleteDelay)
        .Required("attackData", ReadAttackTable(&ClientItemUnitUserWeapon::_attackData));
}

void ClientItemUnitUserCaptain::DeclareFields(RecordFields<ClientItemUnitUserCaptain>& fields)
{
    fields.Inherits<ClientItemUnitUserComponent>()
        .Required("attackIconReference", &ClientItemUnitUserCaptain::_attackIconReference)
        .Required("rechargeRate", &ClientItemUnitUserCaptain::_rechargeRate)
        .Required("characterInfo", &ClientItemUnitUserCaptain::_characterInfo)
        .Required("attackData", ReadAttackTable(&ClientItemUnitUserCaptain::_attackData));
}

} // namespace sf
