/*
 * The projectile's template sits in the general record, so every level fires the same one and only
 * the damage varies by level. FromJson reads both parts into one table, whose display value is the
 * opponent damage of the level asked for.
 */
#pragma once
// Damage per level of a fired projectile, and the projectile's template.

#include "engine/core/FieldCodec.h"
#include "engine/core/RecordFields.h"
#include "game/units/StatAttackData.h"

#include <memory>

namespace sf
{

class StatAttackProjectileGeneralData : public StatAttackGeneralData
{
public:
    const AssetKey& battleTemplateReference() const { return _battleTemplateReference; }
    static void DeclareFields(RecordFields<StatAttackProjectileGeneralData>& fields);

private:
    AssetKey _battleTemplateReference;
};

// Adds no data; it gives projectile tables a level type of their own, with the damage field and
// its JSON key inherited.
class StatAttackProjectileLevelData : public StatAttackDamageLevelData<StatValueDamageData>
{
public:
    using StatAttackDamageLevelData::StatAttackDamageLevelData;
};

class StatAttackProjectileData final
    : public StatAttackData<StatAttackProjectileGeneralData, StatAttackProjectileLevelData>
{
public:
    static constexpr const char* kTypeName = "StatAttackProjectileData";
    using StatAttackData::StatAttackData;
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatAttackProjectileData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
