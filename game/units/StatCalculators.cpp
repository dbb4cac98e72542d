/*
 * Copies the numbers of one table level into the base values of a unit part. Each SetLevel lets
 * its base class take the level first, then reads the clamped record and calls SetValue, which
 * keeps the modifiers already added and recalculates. A level above the table gives its last
 * record.
 */
#include "game/units/StatAttackCalculators.h"
#include "game/units/StatHealthCalculator.h"
#include "game/units/StatMovementPropulsionCalculator.h"

namespace sf
{

void StatHealthCalculator::SetLevel(int level)
{
    StatCalculator::SetLevel(level);
    // Returning here leaves the stat at its former base value, because there is no record to read.
    if (!HasStatDataOrWarn())
        return;
    _hpValue.SetValue(static_cast<float>(_statData->GetLevelData(level).hp()));
}

void StatMovementPropulsionCalculator::SetLevel(int level)
{
    StatCalculator::SetLevel(level);
    if (!HasStatDataOrWarn())
        return;
    const auto& levelData = _statData->GetLevelData(level);
    _speedValue.SetValue(static_cast<float>(levelData.speed()));
    _accelerationValue.SetValue(static_cast<float>(levelData.acceleration()));
}

void StatAttackAreaExpandCalculator::SetLevel(int level)
{
    StatAttackCalculator::SetLevel(level);
    if (!HasStatDataOrWarn())
        return;
    const auto& damage = _statData->GetLevelData(level).damageData();
    _damageOpponentValue.SetValue(damage.opponent());
    _damageFriendlyValue.SetValue(damage.friendly());
    _damageSelfValue.SetValue(damage.self());
}

void StatAttackBoostCalculator::SetLevel(int level)
{
    StatAttackCalculator::SetLevel(level);
    if (!HasStatDataOrWarn())
        return;
    const auto& levelData = _statData->GetLevelData(level);
    _damageOpponentValue.SetValue(levelData.damageData().opponent());
    _durationValue = levelData.duration();
}

} // namespace sf
