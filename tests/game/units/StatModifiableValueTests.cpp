/*
 * Checks how a modifier record changes one number and how a StatModifiableFloatValue applies a
 * list of such records. The record tests pass a base to Calculate or read a record from JSON. The
 * value tests add and remove shared records and compare calculatedValue, which runs the base
 * through the list in the order of adding. They also watch the change event, whose numbers a
 * listener collects in a vector.
 */
#include "game/units/StatModifiableFloatValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sf
{
namespace
{

using Modifier = StatValueModifierFloatData;
using eType = Modifier::eModifierType;
using eValue = Modifier::eValueType;

// Two calls with equal arguments give two separate records. That matters because a value tells
// records apart by pointer and not by contents.
std::shared_ptr<const Modifier> Make(eType type, eValue valueType, float value)
{
    return std::make_shared<const Modifier>(type, valueType, value);
}

// Records every change event of a value.
struct EventLog
{
    // Listens from construction on, so earlier changes are not in the list. The listener captures
    // this, which means an EventLog has to stay where it was built.
    explicit EventLog(StatModifiableFloatValue& value)
        : connection(value.valueChangedEvent().Subscribe([this](float v) { values.push_back(v); }))
    {
    }
    // Declared before the connection so that it exists when the listener is subscribed and is
    // destroyed after the connection.
    std::vector<float> values;
    ScopedConnection connection;
};

struct FormCase
{
    eType type;
    eValue valueType;
    // A percentage is written as a whole number: an operand of 20 added to a base of 10 gives 12,
    // and dividing 10 by 50 percent gives 20.
    float operand;
    float base;
    float expected;
};

TEST(StatValueModifierFloatDataTest, EachFormKeepsItsOrderOfOperationsToTheBit)
{
    // The percentage cases are ones where a tidy rewrite (v * (1 + x / 100), x * v / 100, v * 100 / x)
    // lands one float away from the written form.
    const std::vector<FormCase> cases{
        {eType::Add, eValue::Value, 5.0f, 100.0f, 105.0f},
        {eType::Add, eValue::Percentage, 20.0f, 10.0f, 12.0f},
        {eType::Add, eValue::Percentage, 7.3f, 0.7f, 0x1.80902ep-1f},
        {eType::Subtract, eValue::Value, 2.5f, 10.0f, 7.5f},
        {eType::Subtract, eValue::Percentage, 100.0f, 42.0f, 0.0f},
        {eType::Subtract, eValue::Percentage, 7.3f, 0.1f, 0x1.7bb3p-4f},
        {eType::Multiply, eValue::Value, 1.5f, 8.0f, 12.0f},
        {eType::Multiply, eValue::Percentage, 150.0f, 10.0f, 15.0f},
        {eType::Multiply, eValue::Percentage, 7.3f, 0.7f, 0x1.a29c76p-5f},
        {eType::Divide, eValue::Value, 4.0f, 10.0f, 2.5f},
        {eType::Divide, eValue::Percentage, 50.0f, 10.0f, 20.0f},
        {eType::Divide, eValue::Percentage, 7.3f, 123.4f, 0x1.a69a4ep+10f},
    };
    for (const auto& c : cases)
    {
        const Modifier modifier(c.type, c.valueType, c.operand);
        // Compared with EXPECT_EQ because EXPECT_FLOAT_EQ accepts a few neighbouring floats and
        // would hide a difference of one. The hexadecimal literals in the table name the exact
        // float for the same reason.
        EXPECT_EQ(modifier.Calculate(c.base), c.expected)
            << ToText(c.type) << " " << ToText(c.valueType) << " " << c.operand << " on " << c.base;
    }
}

TEST(StatValueModifierFloatDataTest, UnknownTypesLeaveTheValueUnchanged)
{
    // The casts make values outside the enums. Either an unknown operation or an unknown value
    // type is enough for Calculate to return the base as it came.
    EXPECT_EQ(Modifier(static_cast<eType>(7), eValue::Value, 3.0f).Calculate(10.0f), 10.0f);
    EXPECT_EQ(Modifier(eType::Add, static_cast<eValue>(5), 3.0f).Calculate(10.0f), 10.0f);
}

TEST(StatValueModifierFloatDataTest, ReadsFromContentByName)
{
    Modifier modifier;
    // Dividing by 0 is accepted when read. The record reports it through hasZeroDivisor, so it is
    // up to the caller to ask.
    from_json(Json::parse(R"({"modifierType": "Divide", "valueType": "Percentage", "value": 0})"), modifier);
    EXPECT_EQ(modifier.modifierType(), eType::Divide);
    EXPECT_EQ(modifier.valueType(), eValue::Percentage);
    EXPECT_TRUE(modifier.hasZeroDivisor());

    try
    {
        from_json(Json::parse(R"({"modifierType": "Square", "valueType": "Value", "value": 2})"), modifier);
        FAIL() << "an unknown operation was read";
    }
    catch (const ContentError& error)
    {
        EXPECT_STREQ(error.what(), "/modifierType: unknown value \"Square\"");
    }
}

TEST(StatModifiableFloatValueTest, ListOrderDecidesNotTheKindOfModifier)
{
    auto percent = Make(eType::Add, eValue::Percentage, 10.0f);
    auto flat = Make(eType::Add, eValue::Value, 5.0f);

    // Here 100 becomes 110 and then 115. With the flat bonus first, 100 becomes 105 and then
    // 115.5, as the 10 percent also applies to the added 5.
    StatModifiableFloatValue percentFirst(100.0f);
    percentFirst.AddModifierData(percent);
    percentFirst.AddModifierData(flat);
    EXPECT_FLOAT_EQ(percentFirst.calculatedValue(), 115.0f);

    StatModifiableFloatValue flatFirst(100.0f);
    flatFirst.AddModifierData(flat);
    flatFirst.AddModifierData(percent);
    EXPECT_FLOAT_EQ(flatFirst.calculatedValue(), 115.5f);
}

TEST(StatModifiableFloatValueTest, TheSameRecordCountsOnceButCopiesStack)
{
    StatModifiableFloatValue value(100.0f);
    EventLog log(value);
    auto record = Make(eType::Add, eValue::Percentage, 10.0f);

    value.AddModifierData(record);
    // The second add of the same pointer is dropped without a recalculation, which is why the log
    // holds one event and not two.
    value.AddModifierData(record);
    EXPECT_EQ(value.valueModifierDatas().size(), 1u);
    EXPECT_EQ(log.values, std::vector<float>{110.0f});

    // A perk picked twice hands each pick its own copy, and both count.
    value.AddModifierData(std::make_shared<const Modifier>(*record));
    EXPECT_EQ(value.valueModifierDatas().size(), 2u);
    // Percentages compound along the list: 100 becomes 110, and 10 percent of that makes 121, not
    // 120.
    EXPECT_FLOAT_EQ(value.calculatedValue(), 121.0f);
}

TEST(StatModifiableFloatValueTest, RemovingGivesTheBaseBackAndAnUnknownRecordRaisesNothing)
{
    StatModifiableFloatValue value(80.0f);
    auto record = Make(eType::Multiply, eValue::Percentage, 150.0f);
    value.AddModifierData(record);
    EXPECT_FLOAT_EQ(value.calculatedValue(), 120.0f);

    EventLog log(value);
    auto stranger = Make(eType::Multiply, eValue::Percentage, 150.0f); // equal contents, another record
    // Removal goes by the record's address, so a caller must keep hold of the record it added to
    // be able to take it out again.
    value.RemoveModifierData(stranger.get());
    EXPECT_TRUE(log.values.empty());
    EXPECT_FLOAT_EQ(value.calculatedValue(), 120.0f);

    // With the list empty the result is the base of 80 again, and this removal raises its event.
    value.RemoveModifierData(record.get());
    EXPECT_EQ(log.values, std::vector<float>{80.0f});
    EXPECT_TRUE(value.valueModifierDatas().empty());
}

TEST(StatModifiableFloatValueTest, EveryRecalculationRaisesEvenWithoutChange)
{
    StatModifiableFloatValue empty;
    EventLog log(empty);
    EXPECT_EQ(empty.calculatedValue(), 0.0f);
    EXPECT_TRUE(log.values.empty()); // made empty: no calculation, no event

    // Both calls raise although the second brings no new number, and so does a bare
    // CalculateValue. A listener that cares about real changes has to compare for itself.
    empty.SetValue(7.0f);
    empty.SetValue(7.0f);
    empty.CalculateValue();
    EXPECT_EQ(log.values, (std::vector<float>{7.0f, 7.0f, 7.0f}));
}

TEST(StatModifiableFloatValueTest, AListenerMayUnsubscribeAnotherDuringTheEvent)
{
    StatModifiableFloatValue value(1.0f);
    std::vector<int> calls;
    // Declared ahead of the first connection because that listener captures it by reference. It
    // stays unconnected until the second listener is assigned to it below.
    ScopedConnection second;
    ScopedConnection first = value.valueChangedEvent().Subscribe(
        [&](float)
        {
            calls.push_back(1);
            second.Disconnect();
        });
    second = value.valueChangedEvent().Subscribe([&](float) { calls.push_back(2); });

    value.SetValue(2.0f); // the raise runs over a snapshot: the second still hears this one
    value.SetValue(3.0f);
    // The first raise calls both listeners, giving 1 and 2. By the second raise the other one is
    // gone, which leaves the last 1.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

} // namespace
} // namespace sf
