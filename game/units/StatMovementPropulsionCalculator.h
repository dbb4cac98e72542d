/*
 * Holds a ship's speed and acceleration as two separate modifiable stats. SetLevel replaces both
 * base values from one table record.
 */
#pragma once
// Speed and acceleration of a ship from its propulsion table.

#include "game/units/StatCalculator.h"
#include "game/units/StatModifiableFloatValue.h"
#include "game/units/StatMovementPropulsionData.h"

namespace sf
{

class StatMovementPropulsionCalculator final
    : public StatCalculator<StatMovementPropulsionData, StatMovementPropulsionGeneralData,
                            StatMovementPropulsionLevelData>
{
public:
    // Returned by reference so that callers can add modifiers and subscribe to the very object
    // SetLevel updates.
    StatModifiableFloatValue& speedValue() { return _speedValue; }
    StatModifiableFloatValue& accelerationValue() { return _accelerationValue; }

    void SetLevel(int level) override;

private:
    StatModifiableFloatValue _speedValue;
    StatModifiableFloatValue _accelerationValue;
};

} // namespace sf
