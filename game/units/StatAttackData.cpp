/*
 * Builds the five kinds of attack table from JSON. Each FromJson hands over to the one ReadTable
 * template, which has the table type parse its records and then constructs the table from them.
 * The DeclareFields functions name the keys of the records that have fields of their own. Area and
 * collision tables need none here: their general records add no fields, and their level records
 * inherit the damageData declaration.
 */
#include "game/units/StatAttackData.h"

#include "game/units/StatAttackAreaData.h"
#include "game/units/StatAttackAreaExpandData.h"
#include "game/units/StatAttackBoostData.h"
#include "game/units/StatAttackCollisionData.h"
#include "game/units/StatAttackProjectileData.h"

namespace sf
{

namespace
{
template <typename TTable> std::shared_ptr<TTable> ReadTable(const Json& json, LoadContext& ctx)
{
    // ReadRecords is inherited by each table type and yields its general record and its levels, in
    // the order the table's constructor takes them. Both are locals, so they are moved into the
    // table and not copied.
    auto [general, levels] = TTable::ReadRecords(json, ctx);
    return std::make_shared<TTable>(std::move(general), std::move(levels));
}
} // namespace

void StatAttackProjectileGeneralData::DeclareFields(RecordFields<StatAttackProjectileGeneralData>& fields)
{
    fields.Required("battleTemplateReference", &StatAttackProjectileGeneralData::_battleTemplateReference);
}

void StatAttackAreaExpandGeneralData::DeclareFields(RecordFields<StatAttackAreaExpandGeneralData>& fields)
{
    fields.Required("battleTemplateReference", &StatAttackAreaExpandGeneralData::_battleTemplateReference)
        .Required("radius", &StatAttackAreaExpandGeneralData::_radius)
        .Required("separationForce", &StatAttackAreaExpandGeneralData::_separationForce);
}

void StatAttackBoostGeneralData::DeclareFields(RecordFields<StatAttackBoostGeneralData>& fields)
{
    // All three multipliers are required, so the defaults of 1 in the class never stand in for a
    // missing key: a boost that should leave the mass alone has to state 1.
    fields.Required("battleTemplateReference", &StatAttackBoostGeneralData::_battleTemplateReference)
        .Required("massMultiplier", &StatAttackBoostGeneralData::_massMultiplier)
        .Required("maxSpeedMultiplier", &StatAttackBoostGeneralData::_maxSpeedMultiplier)
        .Required("maxRotationSpeedMultiplier", &StatAttackBoostGeneralData::_maxRotationSpeedMultiplier);
}

void StatAttackBoostLevelData::DeclareFields(RecordFields<StatAttackBoostLevelData>& fields)
{
    // Names damageData again because this record does not derive from StatAttackDamageLevelData,
    // which declares that key for the other attack kinds.
    fields.Required("damageData", &StatAttackBoostLevelData::_damageData)
        .Required("duration", &StatAttackBoostLevelData::_duration);
}

std::shared_ptr<StatAttackAreaData> StatAttackAreaData::FromJson(const Json& json, LoadContext& ctx)
{
    return ReadTable<StatAttackAreaData>(json, ctx);
}
std::shared_ptr<StatAttackAreaExpandData> StatAttackAreaExpandData::FromJson(const Json& json, LoadContext& ctx)
{
    return ReadTable<StatAttackAreaExpandData>(json, ctx);
}
std::shared_ptr<StatAttackBoostData> StatAttackBoostData::FromJson(const Json& json, LoadContext& ctx)
{
    return ReadTable<StatAttackBoostData>(json, ctx);
}
std::shared_ptr<StatAttackCollisionData> StatAttackCollisionData::FromJson(const Json& json, LoadContext& ctx)
{
    return ReadTable<StatAttackCollisionData>(json, ctx);
}
std::shared_ptr<StatAttackProjectileData> StatAttackProjectileData::FromJson(const Json& json, LoadContext& ctx)
{
    return ReadTable<StatAttackProjectileData>(json, ctx);
}

} // namespace sf
