#pragma once
// The float stat of a unit part (hit points, speed, damage, rate of fire, ...): a base value run through
// its modifiers in list order, each applied to the result of the one before.

#include "game/units/StatModifiableValue.h"
#include "game/units/StatValueModifierFloatData.h"

namespace sf
{

class StatModifiableFloatValue final : public StatModifiableValue<float, StatValueModifierFloatData>
{
public:
    // Base 0 and result 0, without a calculation or an event.
    StatModifiableFloatValue() = default;
    // Sets the base and calculates once, which raises the change event (no one listens yet).
    explicit StatModifiableFloatValue(float value);

    float value() const { return _value; }
    void SetValue(float value);
    void CalculateValue() override;

    static float RunValueThroughModifierDatas(float value, const std::vector<ModifierDataPtr>& modifierDatas);

private:
    float _value = 0.0f;
};

} // namespace sf
