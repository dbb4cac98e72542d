/*
 * Recalculates the stat from its untouched base whenever the base or the modifier list changes,
 * then raises the result.
 */
#include "game/units/StatModifiableFloatValue.h"

namespace sf
{

StatModifiableFloatValue::StatModifiableFloatValue(float value) : _value(value)
{
    StatModifiableFloatValue::CalculateValue();
}

void StatModifiableFloatValue::SetValue(float value)
{
    _value = value;
    CalculateValue();
}

void StatModifiableFloatValue::CalculateValue()
{
    _calculatedValue = RunValueThroughModifierDatas(_value, _valueModifierDatas);
    _valueChangedEvent.Raise(_calculatedValue);
}

float StatModifiableFloatValue::RunValueThroughModifierDatas(float value,
                                                             const std::vector<ModifierDataPtr>& modifierDatas)
{
    // Order matters: base 100 with Add 20% and then Add 10 gives 130, but the other way round
    // gives 132.
    float result = value;
    for (const auto& modifierData : modifierDatas)
        result = modifierData->Calculate(result);
    return result;
}

} // namespace sf
