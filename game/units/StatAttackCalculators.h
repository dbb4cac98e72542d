#pragma once
// The calculators of the five attack kinds. Each owns the damage values an attack trigger reads; the
// area-expand attack also hurts friends and itself, and the boost keeps its duration as a plain float
// that perks cannot change.

#include "game/units/StatAttackAreaData.h"
#include "game/units/StatAttackAreaExpandData.h"
#include "game/units/StatAttackBoostData.h"
#include "game/units/StatAttackCollisionData.h"
#include "game/units/StatAttackProjectileData.h"
#include "game/units/StatCalculator.h"
#include "game/units/StatModifiableFloatValue.h"

namespace sf
{

// The attack kinds whose level records hold only the damage to an opponent.
template <typename TStatData> class StatAttackOpponentDamageCalculator : public StatAttackCalculator<TStatData>
{
public:
    StatModifiableFloatValue& damageOpponentValue() { return _damageOpponentValue; }

    void SetLevel(int level) override
    {
        StatAttackCalculator<TStatData>::SetLevel(level);
        if (!this->HasStatDataOrWarn())
            return;
        _damageOpponentValue.SetValue(this->_statData->GetLevelData(level).damageData().opponent());
    }

private:
    StatModifiableFloatValue _damageOpponentValue;
};

class StatAttackAreaCalculator final : public StatAttackOpponentDamageCalculator<StatAttackAreaData>
{
};

class StatAttackCollisionCalculator final : public StatAttackOpponentDamageCalculator<StatAttackCollisionData>
{
};

class StatAttackProjectileCalculator final : public StatAttackOpponentDamageCalculator<StatAttackProjectileData>
{
};

class StatAttackAreaExpandCalculator final : public StatAttackCalculator<StatAttackAreaExpandData>
{
public:
    StatModifiableFloatValue& damageOpponentValue() { return _damageOpponentValue; }
    StatModifiableFloatValue& damageFriendlyValue() { return _damageFriendlyValue; }
    StatModifiableFloatValue& damageSelfValue() { return _damageSelfValue; }

    void SetLevel(int level) override;

private:
    StatModifiableFloatValue _damageOpponentValue;
    StatModifiableFloatValue _damageFriendlyValue;
    StatModifiableFloatValue _damageSelfValue;
};

class StatAttackBoostCalculator final : public StatAttackCalculator<StatAttackBoostData>
{
public:
    StatModifiableFloatValue& damageOpponentValue() { return _damageOpponentValue; }
    float durationValue() const { return _durationValue; }
    // The table's general record (the boost's multipliers and effect). Only valid with a table.
    const StatAttackBoostGeneralData& generalData() const { return _statData->generalData(); }

    void SetLevel(int level) override;

private:
    StatModifiableFloatValue _damageOpponentValue;
    float _durationValue = 0.0f;
};

} // namespace sf
