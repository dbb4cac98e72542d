/*
 * Carries out the four operations on floats, each with an absolute and a percentage form, and
 * reads the record from JSON. The examples below use an operand of 20 and a stat of 50.
 */
#include "game/units/StatValueModifierFloatData.h"

#include "game/units/UnitJsonReader.h"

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
        // Adds the share to the stat: 0.2 * 50 + 50 = 60.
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
        // Takes the share away: 50 + (-0.2 * 50) = 40.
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
        // Keeps only the share: 0.2 * 50 = 10, so 100 percent changes nothing.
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
        // Divides by the share: 50 / 0.2 = 250, so a percentage below 100 raises a positive stat.
        return v / (x / 100.0f);
    }
    return v;
}

void from_json(const Json& json, StatValueModifierFloatData& out)
{
    UnitJsonReader reader(json);
    reader.Required("modifierType", out._modifierType);
    reader.Required("valueType", out._valueType);
    reader.Required("value", out._value);
    reader.Finish();
}

} // namespace sf
