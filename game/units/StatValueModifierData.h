/*
 * Holds one modifier and applies it: Calculate picks the operation and passes the incoming value
 * to one of four hooks, where the value type decides between amount and percentage. Records are
 * applied one after another, so their order counts: 100 with Add 20 and then Multiply 2 gives 240,
 * the other way round 220.
 */
#pragma once
// One perk modifier of a stat: an operation and an operand that is an absolute amount or a percentage.
// Records are content shared by pointer; a modifiable value tells them apart by identity, not contents.

#include <string_view>

namespace sf
{

template <typename TValue> class StatValueModifierData
{
public:
    enum class eModifierType
    {
        Add = 0,
        Subtract = 1,
        Multiply = 2,
        Divide = 3
    };
    enum class eValueType
    {
        Value = 0,
        Percentage = 1
    };

    StatValueModifierData() = default;
    StatValueModifierData(eModifierType modifierType, eValueType valueType, TValue value)
        : _modifierType(modifierType), _valueType(valueType), _value(value)
    {
    }
    virtual ~StatValueModifierData() = default;

    eModifierType modifierType() const { return _modifierType; }
    eValueType valueType() const { return _valueType; }
    TValue value() const { return _value; }

    // The argument is the running value; the operand is the record's own _value, which stays
    // unchanged, so one record can serve several stats.
    virtual TValue Calculate(TValue value) const
    {
        switch (_modifierType)
        {
        case eModifierType::Add:
            return CalculateAdd(value);
        case eModifierType::Subtract:
            return CalculateSubtract(value);
        case eModifierType::Multiply:
            return CalculateMultiply(value);
        case eModifierType::Divide:
            return CalculateDivide(value);
        }
        // Reached only when the enum holds a number outside the four named ones; the value then
        // passes through unmodified.
        return value;
    }

    friend std::string_view ToText(eModifierType type)
    {
        switch (type)
        {
        case eModifierType::Add:
            return "Add";
        case eModifierType::Subtract:
            return "Subtract";
        case eModifierType::Multiply:
            return "Multiply";
        case eModifierType::Divide:
            return "Divide";
        }
        return "Unknown";
    }
    // Matches the ToText names exactly, so "add" is refused, and out is written only on a match. A
    // new operation must join this list as well as the switches in ToText and Calculate.
    friend bool EnumFromText(std::string_view text, eModifierType& out)
    {
        for (auto type : {eModifierType::Add, eModifierType::Subtract, eModifierType::Multiply, eModifierType::Divide})
            if (ToText(type) == text)
                return out = type, true;
        return false;
    }
    friend std::string_view ToText(eValueType type)
    {
        return type == eValueType::Value ? "Value" : type == eValueType::Percentage ? "Percentage" : "Unknown";
    }
    friend bool EnumFromText(std::string_view text, eValueType& out)
    {
        for (auto type : {eValueType::Value, eValueType::Percentage})
            if (ToText(type) == text)
                return out = type, true;
        return false;
    }

protected:
    // The derived class does the arithmetic for its number type and must look at _valueType
    // itself, since Calculate does not.
    virtual TValue CalculateAdd(TValue value) const = 0;
    virtual TValue CalculateSubtract(TValue value) const = 0;
    virtual TValue CalculateMultiply(TValue value) const = 0;
    virtual TValue CalculateDivide(TValue value) const = 0;

    eModifierType _modifierType = eModifierType::Add;
    eValueType _valueType = eValueType::Value;
    TValue _value{};
};

} // namespace sf
