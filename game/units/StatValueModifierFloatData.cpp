/*
 * Does the float arithmetic behind Calculate: v is the running value and x the record's operand,
 * used as it stands or as a percentage. A value type outside the two named ones returns v
 * unchanged.
 */
#include "game/units/StatValueModifierFloatData.h"

namespace sf
{

float StatValueModifierFloatData::CalculateAdd(float v) const
{
    const float x = _value;
    switch (_valueType)
    {
    case eValueType::Value:
        return x + v;
    case eValueType::Percentage:
        // Adds a share of v itself: 20 percent on 50 gives 0.2 * 50 + 50 = 60.
        return (x / 100.0f) * v + v;
    }
    return v;
}

float StatValueModifierFloatData::CalculateSubtract(float v) const
{
    const float x = _value;
    switch (_valueType)
    {
    case eValueType::Value:
        return v - x;
    case eValueType::Percentage:
        // 20 percent off 50 gives 50 - 10 = 40; more than 100 percent turns a positive value
        // negative.
        return v + (x / -100.0f) * v;
    }
    return v;
}

float StatValueModifierFloatData::CalculateMultiply(float v) const
{
    const float x = _value;
    switch (_valueType)
    {
    case eValueType::Value:
        return x * v;
    case eValueType::Percentage:
        // The percentage is the share that remains: 20 turns 50 into 10, and 100 changes nothing.
        return (x / 100.0f) * v;
    }
    return v;
}

float StatValueModifierFloatData::CalculateDivide(float v) const
{
    const float x = _value;
    switch (_valueType)
    {
    case eValueType::Value:
        return v / x;
    case eValueType::Percentage:
        // Dividing by less than 100 percent raises a positive value: 50 by 20 percent gives 250.
        return v / (x / 100.0f);
    }
    return v;
}

void StatValueModifierFloatData::DeclareFields(RecordFields<StatValueModifierFloatData>& fields)
{
    fields.Required("modifierType", &StatValueModifierFloatData::_modifierType)
        .Required("valueType", &StatValueModifierFloatData::_valueType)
        .Required("value", &StatValueModifierFloatData::_value);
}

} // namespace sf
