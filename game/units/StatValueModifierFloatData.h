#pragma once
// The float modifier record that perks carry. The percentage forms keep their exact order of operations:
// algebraically equal rewrites can differ in the last bit, and stats are compared across devices.

#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"
#include "game/units/StatValueModifierData.h"

namespace sf
{

class StatValueModifierFloatData final : public StatValueModifierData<float>
{
public:
    using StatValueModifierData<float>::StatValueModifierData;

    // A divisor of 0 makes the stat infinite (a rate of fire that never fires again); content checks warn.
    bool hasZeroDivisor() const { return _modifierType == eModifierType::Divide && _value == 0.0f; }

    // {"modifierType": "Add", "valueType": "Percentage", "value": 20}
    static void DeclareFields(RecordFields<StatValueModifierFloatData>& fields);

protected:
    float CalculateAdd(float v) const override;
    float CalculateSubtract(float v) const override;
    float CalculateMultiply(float v) const override;
    float CalculateDivide(float v) const override;
};

} // namespace sf
