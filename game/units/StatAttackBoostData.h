/*
 * Splits a boost table into one general record for the whole attack and one record per level,
 * which StatAttackData joins into a table. FromJson builds the table, and
 * StatAttackBoostCalculator reads the damage and duration of a level from it.
 */
#pragma once
// A charge forward: the boost effect and how it changes the ship, and per level the damage of what it
// rams and how long it lasts.

#include "engine/core/FieldCodec.h"
#include "engine/core/RecordFields.h"
#include "game/units/StatAttackData.h"

#include <memory>

namespace sf
{

class StatAttackBoostGeneralData : public StatAttackGeneralData
{
public:
    const AssetKey& battleTemplateReference() const { return _battleTemplateReference; }
    float massMultiplier() const { return _massMultiplier; }
    float maxSpeedMultiplier() const { return _maxSpeedMultiplier; }
    float maxRotationSpeedMultiplier() const { return _maxRotationSpeedMultiplier; }
    static void DeclareFields(RecordFields<StatAttackBoostGeneralData>& fields);

private:
    AssetKey _battleTemplateReference;
    // The multipliers start at 1, the factor that changes nothing, so a default-built record has
    // no effect on the ship.
    float _massMultiplier = 1.0f;
    float _maxSpeedMultiplier = 1.0f;
    float _maxRotationSpeedMultiplier = 1.0f;
};

// Derives from StatAttackLevelData directly, since StatAttackDamageLevelData has room for damage
// only and a boost level also needs a duration.
class StatAttackBoostLevelData : public StatAttackLevelData
{
public:
    StatAttackBoostLevelData() = default;
    StatAttackBoostLevelData(StatValueDamageData damageData, float duration)
        : _damageData(damageData), _duration(duration)
    {
    }
    // StatAttackData::GetDisplayValue calls this by name and shows its opponent() part, so
    // renaming it breaks the table's compilation.
    const StatValueDamageData& damageData() const { return _damageData; }
    // Seconds.
    float duration() const { return _duration; }
    static void DeclareFields(RecordFields<StatAttackBoostLevelData>& fields);

private:
    StatValueDamageData _damageData;
    float _duration = 0.0f;
};

class StatAttackBoostData final : public StatAttackData<StatAttackBoostGeneralData, StatAttackBoostLevelData>
{
public:
    static constexpr const char* kTypeName = "StatAttackBoostData";
    using StatAttackData::StatAttackData;
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatAttackBoostData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
