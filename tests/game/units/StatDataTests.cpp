/*
 * Checks the stat tables and the calculators that read them. The table tests build tables in code
 * or parse them from JSON text, then look at level lookup, display values and the wording of the
 * ContentError a bad table raises. The library test writes a temporary catalog and loads tables
 * from it by key. The calculator tests hand over a table with SetStatData, may subscribe to the
 * value objects, and then call SetLevel, which copies that level's numbers into the values and
 * raises their events.
 */
#include "game/units/StatAttackCalculators.h"
#include "game/units/StatDataLibrary.h"
#include "game/units/StatHealthCalculator.h"
#include "game/units/StatMovementPropulsionCalculator.h"
#include "game/units/UnitAssets.h"
#include "tests/game/LogCapture.h"
#include "tests/game/TempAssets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace sf
{
namespace
{

// Makes one level per number, so a number's place in the list is its level: {100, 150} gives 100
// at level 1 and 150 at level 2.
std::shared_ptr<const StatHealthData> HealthTable(std::vector<int> hps)
{
    std::vector<StatHealthLevelData> levels;
    for (int hp : hps)
        levels.emplace_back(hp);
    return std::make_shared<const StatHealthData>(StatHealthGeneralData{}, std::move(levels));
}

TEST(StatDataTest, LevelsAreOneBasedAndClampedToTheTable)
{
    const auto table = HealthTable({10, 20, 30, 40, 50});
    // Levels below 1 take the first row and levels above 5 the last, so -3 and 0 both give 10 and
    // 12 gives 50. No level number makes the lookup fail.
    const std::vector<std::pair<int, int>> levelToHp{{-3, 10}, {0, 10}, {1, 10}, {2, 20}, {5, 50}, {12, 50}};
    for (auto [level, hp] : levelToHp)
    {
        EXPECT_EQ(table->GetLevelData(level).hp(), hp) << "level " << level;
        EXPECT_EQ(table->GetDisplayValue(level), static_cast<float>(hp)) << "level " << level;
    }
    // The rows were built from hit points alone, so the table supplies this name from the row's
    // index plus one.
    EXPECT_EQ(table->levelDatas()[3].name, "Level 4");
}

TEST(StatDataTest, ATableWithoutLevelsIsRefused)
{
    // The constructor itself refuses an empty list, since clamping a level needs at least one row
    // to land on. Parsing the same thing from JSON has to fail too, with a message that mentions
    // the list.
    EXPECT_THROW(StatHealthData(StatHealthGeneralData{}, {}), ContentError);
    try
    {
        StatDataLibrary::Parse(Json::parse(R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": []})"), "k");
        FAIL() << "an empty table was accepted";
    }
    catch (const ContentError& error)
    {
        EXPECT_NE(std::string(error.what()).find("levelDatas"), std::string::npos) << error.what();
    }
}

TEST(StatDataTest, DisplayValuesShowTheNumberTheShipyardMeans)
{
    // The three damages stand in the order opponent, friendly, self, so the number shown is the
    // damage to opponents, 30.
    const StatAttackAreaExpandData expand(StatAttackAreaExpandGeneralData{},
                                          {StatAttackAreaExpandLevelData({30.0f, 5.0f, 2.0f})});
    EXPECT_EQ(expand.GetDisplayValue(1), 30.0f);

    // A propulsion row holds speed, then acceleration. The display value is the speed, 18, and
    // leaves out the 4.
    const StatMovementPropulsionData propulsion(StatMovementPropulsionGeneralData{},
                                                {StatMovementPropulsionLevelData(18, 4)});
    EXPECT_EQ(propulsion.GetDisplayValue(1), 18.0f);

    // A movement table of a kind of its own shows nothing unless it says what.
    struct OtherMovement final : StatMovementData<StatMovementGeneralData, StatMovementPropulsionLevelData>
    {
        using StatMovementData::StatMovementData;
        const char* typeName() const override { return "OtherMovement"; }
    };
    // The rows carry a speed of 18, yet the inherited display value stays 0 because this type
    // doesn't override it.
    const OtherMovement other(StatMovementGeneralData{}, {StatMovementPropulsionLevelData(18, 4)});
    EXPECT_EQ(other.GetDisplayValue(1), 0.0f);
}

struct BadTableCase
{
    const char* json;
    // How the error has to begin: a slash path to the faulty place, a colon and the reason. Rows
    // count from 0 in the path, so the second row is /levelDatas/1.
    const char* message;
};

TEST(StatDataTest, BadTablesNameThePlaceOfTheFault)
{
    // Two cases have a second fault, an empty levelDatas, and so fix the order of checks: an
    // unknown kind and a missing generalData key are both reported ahead of the empty list.
    const std::vector<BadTableCase> cases{
        {R"({"generalData": {}, "levelDatas": [{"hp": 1}]})", "/$type: a stat table names its kind"},
        {R"({"$type": "StatHullData", "generalData": {}, "levelDatas": []})",
         "/$type: unknown stat table kind \"StatHullData\""},
        {R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 1}, {"hp": "many"}]})",
         "/levelDatas/1/hp: expected an integer, found a string"},
        {R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 1.5}]})",
         "/levelDatas/0/hp: expected an integer, found a number"},
        {R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 1, "armour": 2}]})",
         "/levelDatas/0: unknown key \"armour\""},
        {R"({"$type": "StatAttackBoostData", "generalData": {"battleTemplateReference": "",
            "massMultiplier": 1, "maxSpeedMultiplier": 1}, "levelDatas": []})",
         "/generalData: missing key \"maxRotationSpeedMultiplier\""},
        {R"({"$type": "StatAttackAreaExpandData", "generalData": {"battleTemplateReference": "", "radius": 3,
            "separationForce": 1}, "levelDatas": [{"damageData": {"opponent": 1, "friendly": 0}}]})",
         "/levelDatas/0/damageData: missing key \"self\""},
    };
    for (const auto& c : cases)
    {
        try
        {
            StatDataLibrary::Parse(Json::parse(c.json), "k");
            // Unlike FAIL, this doesn't leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        }
        catch (const ContentError& error)
        {
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a test for a prefix. Text after the prefix is left open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(StatDataLibraryTest, LoadsOncePerKeyAndChecksTheKind)
{
    TempAssets assets;
    assets.Write("catalog.json", R"({"assets": [
        {"key": "Hp", "path": "hp.json", "type": "Data", "labels": ["StatData"]},
        {"key": "Broken", "path": "broken.json", "type": "Data", "labels": ["StatData"]}]})");
    assets.Write("hp.json", R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 5}]})");
    // Being listed in the catalog doesn't get this table read: Hp loads without trouble first, and
    // the error comes when Broken itself is asked for.
    assets.Write("broken.json", R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": true}]})");
    auto catalog = assets.Catalog();
    UnitCatalogScope unitScope(*catalog);

    // This compares pointers, so the second load has to hand back the same object and not an equal
    // copy.
    EXPECT_EQ(StatDataLibrary::Load<StatHealthData>("Hp"), StatDataLibrary::Load<StatHealthData>("Hp"));
    EXPECT_EQ(StatDataLibrary::Load("Hp")->key(), "Hp");
    // Asking for a loaded table as another kind throws instead of returning null.
    EXPECT_THROW(StatDataLibrary::Load<StatAttackCollisionData>("Hp"), ContentError);
    EXPECT_THROW(StatDataLibrary::Load("Missing"), ContentError);
    try
    {
        StatDataLibrary::Load("Broken");
        ADD_FAILURE() << "a broken table loaded";
    }
    catch (const ContentError& error)
    {
        // A table loaded by key puts its file's path before the place in the JSON. The Parse
        // errors above start with the place.
        EXPECT_STREQ(error.what(), "broken.json: /levelDatas/0/hp: expected an integer, found a boolean");
    }
}

TEST(StatCalculatorTest, SetLevelResetsBasesAndKeepsModifiers)
{
    StatHealthCalculator calculator;
    calculator.SetStatData(HealthTable({100, 150}));
    StatModifiableFloatValue& hp = calculator.hpValue();
    // The modifier goes in before the listener subscribes, because adding one raises an event as
    // well and would put an extra entry in the list.
    hp.AddModifierData(std::make_shared<const StatValueModifierFloatData>(
        StatValueModifierFloatData::eModifierType::Add, StatValueModifierFloatData::eValueType::Percentage, 20.0f));

    std::vector<float> events;
    auto connection = hp.valueChangedEvent().Subscribe([&](float v) { events.push_back(v); });
    calculator.SetLevel(1);
    EXPECT_EQ(events, std::vector<float>{120.0f});

    calculator.SetLevel(2);
    EXPECT_EQ(&calculator.hpValue(), &hp); // the same value object for life
    // 150 plus 20 percent is 180. The new level replaces the base of 100 and the modifier is
    // applied to that, not to the earlier result of 120.
    EXPECT_FLOAT_EQ(hp.calculatedValue(), 180.0f);
    EXPECT_EQ(calculator.level(), 2);
}

TEST(StatCalculatorTest, EachOwnedValueRaisesOncePerSetLevelInOrder)
{
    StatMovementPropulsionCalculator movement;
    movement.SetStatData(std::make_shared<const StatMovementPropulsionData>(
        StatMovementPropulsionGeneralData{}, std::vector<StatMovementPropulsionLevelData>{{10, 2}, {12, 3}}));
    std::vector<std::string> order;
    auto a = movement.speedValue().valueChangedEvent().Subscribe([&](float v)
                                                                 { order.push_back(fmt::format("speed {}", v)); });
    auto b = movement.accelerationValue().valueChangedEvent().Subscribe(
        [&](float v) { order.push_back(fmt::format("acceleration {}", v)); });
    movement.SetLevel(2);
    // Setting the level it already has still raises both events, speed before acceleration, so
    // listeners can't take an event as proof of a new number.
    movement.SetLevel(2);
    EXPECT_EQ(order, (std::vector<std::string>{"speed 12", "acceleration 3", "speed 12", "acceleration 3"}));

    StatAttackAreaExpandCalculator expand;
    expand.SetStatData(std::make_shared<const StatAttackAreaExpandData>(
        StatAttackAreaExpandGeneralData{},
        std::vector<StatAttackAreaExpandLevelData>{StatAttackAreaExpandLevelData({40.0f, 5.0f, 8.0f})}));
    // The table has a single row, so level 3 is clamped to it.
    expand.SetLevel(3);
    EXPECT_EQ(expand.damageOpponentValue().calculatedValue(), 40.0f);
    EXPECT_EQ(expand.damageFriendlyValue().calculatedValue(), 5.0f);
    EXPECT_EQ(expand.damageSelfValue().calculatedValue(), 8.0f);

    StatAttackBoostCalculator boost;
    boost.SetStatData(std::make_shared<const StatAttackBoostData>(
        StatAttackBoostGeneralData{},
        std::vector<StatAttackBoostLevelData>{{StatValueDamageData(20.0f), 2.0f}, {StatValueDamageData(25.0f), 2.5f}}));
    // Level 9 is clamped to the second row, which gives damage 25 and duration 2.5.
    boost.SetLevel(9);
    EXPECT_EQ(boost.damageOpponentValue().calculatedValue(), 25.0f);
    EXPECT_EQ(boost.durationValue(), 2.5f);
}

TEST(StatCalculatorTest, ACalculatorWithoutATableWarnsAndKeepsItsValues)
{
    LogCapture log;
    StatAttackProjectileCalculator calculator;
    // Set by hand so that there is a number to lose: without a table SetLevel logs one warning and
    // leaves the 3 alone, where a reset would give 0.
    calculator.damageOpponentValue().SetValue(3.0f);
    calculator.SetLevel(4);
    EXPECT_EQ(calculator.damageOpponentValue().calculatedValue(), 3.0f);
    EXPECT_EQ(log.Warnings("without a stat table"), 1);
}

} // namespace
} // namespace sf
