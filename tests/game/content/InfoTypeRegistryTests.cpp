/*
 * Checks how JSON is read into plain structs whose fields are registered by name. The fixture
 * registers a few sample types, ReadTable parses a text into a TestRewardTable, and ErrorOf turns
 * a thrown ContentError into a string so that bad inputs fit in a table. The rewards are held by
 * pointer to a base type, which lets a "$type" member choose the derived type to create. A
 * separate test covers how such a type name is cut down to its bare form.
 */
#include "game/content/InfoTypeRegistry.h"
#include "game/content/SerializableVector3.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sf
{
namespace
{

struct TestReward
{
    // The virtual destructor also makes the type polymorphic, which the dynamic_cast checks below
    // need.
    virtual ~TestReward() = default;
    // Both defaults differ from an empty or zero value, so a test can tell a kept default from a
    // cleared member.
    std::string id = "none";
    int amount = 1;
    static void RegisterInfoType(InfoTypeBuilder<TestReward>& type)
    {
        type.Field("id", &TestReward::id).Field("amount", &TestReward::amount);
    }
};

struct TestChestReward : TestReward
{
    std::vector<std::string> contents;
    static void RegisterInfoType(InfoTypeBuilder<TestChestReward>& type)
    {
        // Inherits brings in the base fields, so "id" is accepted on a chest, and makes a chest
        // valid where a TestReward is expected.
        type.Inherits<TestReward>().Field("contents", &TestChestReward::contents);
    }
};

// Is registered but has no tie to TestReward, so naming it among the rewards fails for its kind
// and not as an unknown type.
struct TestUnrelated
{
    int value = 0;
    static void RegisterInfoType(InfoTypeBuilder<TestUnrelated>& type) { type.Field("value", &TestUnrelated::value); }
};

struct TestRewardTable
{
    std::string title;
    std::vector<std::shared_ptr<TestReward>> rewards;
    SerializableVector3 anchor;
    static void RegisterInfoType(InfoTypeBuilder<TestRewardTable>& type)
    {
        type.Field("title", &TestRewardTable::title)
            .Field("rewards", &TestRewardTable::rewards)
            .Field("anchor", &TestRewardTable::anchor);
    }
};

class InfoTypeRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is shared between tests and SetUp runs before each one, so registering the
        // same type under the same name again has to work.
        auto& registry = InfoTypeRegistry::shared();
        registry.Register<SerializableVector3>("SerializableVector3");
        registry.Register<TestReward>("TestReward");
        registry.Register<TestChestReward>("TestChestReward");
        registry.Register<TestUnrelated>("TestUnrelated");
        registry.Register<TestRewardTable>("TestRewardTable");
    }

    TestRewardTable ReadTable(const std::string& text)
    {
        LoadContext ctx("table.json", nullptr);
        TestRewardTable table;
        InfoTypeRegistry::shared().Read(table, Json::parse(text), ctx);
        return table;
    }

    std::string ErrorOf(const std::string& text)
    {
        try
        {
            ReadTable(text);
        }
        catch (const ContentError& e)
        {
            return e.what();
        }
        // Matches none of the expected texts, so input that is wrongly accepted fails the test
        // with a readable result.
        return "no error";
    }
};

TEST_F(InfoTypeRegistryTest, TypeMemberPicksTheDerivedKindWhereverItStands)
{
    // The rewards cover an entry with no "$type", one with it after another member, one with a
    // namespace and assembly around the name, and a null.
    const TestRewardTable table = ReadTable(R"({
        "title": "Chest",
        "rewards": [
            {"id": "gold", "amount": 50},
            {"contents": ["a", "b"], "$type": "TestChestReward", "id": "chest"},
            {"$type": "Saltfire.Rewards.TestChestReward, Assembly-CSharp"},
            null
        ],
        "anchor": {"x": 1, "y": 2.5}
    })");
    // This must stop the test on failure, because the lines below index up to rewards[3].
    ASSERT_EQ(table.rewards.size(), 4u);
    EXPECT_EQ(dynamic_cast<TestChestReward*>(table.rewards[0].get()), nullptr);
    EXPECT_EQ(table.rewards[0]->amount, 50);

    auto* chest = dynamic_cast<TestChestReward*>(table.rewards[1].get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->id, "chest");
    EXPECT_EQ(chest->amount, 1) << "an absent member keeps its default";
    EXPECT_EQ(chest->contents, (std::vector<std::string>{"a", "b"}));

    EXPECT_NE(dynamic_cast<TestChestReward*>(table.rewards[2].get()), nullptr);
    EXPECT_EQ(table.rewards[2]->id, "none");
    // A null entry keeps its slot as an empty pointer, so the positions of the other entries do
    // not shift.
    EXPECT_EQ(table.rewards[3], nullptr);
    EXPECT_EQ(table.anchor, SerializableVector3(1.0f, 2.5f, 0.0f));
}

TEST_F(InfoTypeRegistryTest, BadContentNamesTheFileAndTheField)
{
    struct Case
    {
        const char* json;
        const char* expected;
    };
    // Nested faults carry the path to the value, such as /rewards/0/amount, while a fault in the
    // outermost object has only the file name. Some expected texts start in the middle of the
    // message, so the check below searches for them anywhere in it.
    const std::vector<Case> cases{
        {R"({"title": "x", "colour": 3})", "table.json: unknown key \"colour\" for a TestRewardTable"},
        {R"({"rewards": [{"$type": "System.Diagnostics.Process"}]})",
         "table.json: /rewards/0: unknown type \"System.Diagnostics.Process\""},
        {R"({"rewards": [{"$type": "TestUnrelated"}]})", "\"TestUnrelated\" is not a kind of TestReward"},
        {R"({"rewards": [{"amount": "lots"}]})", "table.json: /rewards/0/amount: expected an integer, found a string"},
        {R"({"anchor": {"x": 1, "w": 2}})", "table.json: /anchor: unknown key \"w\" for a SerializableVector3"},
        {R"({"$type": "TestChestReward"})", "\"TestChestReward\" cannot stand where a TestRewardTable is expected"},
        {R"([1, 2])", "expected an object for a TestRewardTable, found an array"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.json).find(c.expected), std::string::npos) << c.json << "\n -> " << ErrorOf(c.json);
}

TEST(InfoTypeNames, TheTextBeforeTheCommaAndAfterTheLastDot)
{
    EXPECT_EQ(InfoTypeRegistry::TypeNameOf("Reward"), "Reward");
    EXPECT_EQ(InfoTypeRegistry::TypeNameOf("Game.Rewards.Reward, Assembly-CSharp"), "Reward");
    // Cutting at the comma leaves " Reward ", so the spaces around the name must be trimmed as
    // well.
    EXPECT_EQ(InfoTypeRegistry::TypeNameOf(" Reward ,x"), "Reward");
}

} // namespace
} // namespace sf
