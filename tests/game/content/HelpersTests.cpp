/*
 * Exercises small helpers: number-to-text conversion and wrapping, a dictionary kept as an ordered
 * pair list, list picks and set-like operations, random angles, rotations, a vector type and
 * component lookup. Many tests walk a table of inputs with literal expected results and stream the
 * input into the failure message. Where a test passes in its own random engine, the seed is fixed
 * so that a failure repeats. The tests share no fixture; those that need scene objects build their
 * own World.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/SerializedDictionary.h"
#include "engine/core/World.h"
#include "game/content/ComponentEx.h"
#include "game/content/IListExt.h"
#include "game/content/IntEx.h"
#include "game/content/QuaternionEx.h"
#include "game/content/RandomEx.h"
#include "game/content/SerializableVector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace sf
{
namespace
{

TEST(IntEx, LetterStrings)
{
    // The letters count without a zero digit, so each length starts again at A: 26 one-letter
    // strings cover 0 to 25, the next 676 cover 26 to 701, and the next 17576 end at 18277. The
    // cases sit on both sides of those borders. A negative value gives an empty string.
    const std::vector<std::pair<int, std::string>> cases{{0, "A"},     {1, "B"},       {25, "Z"},  {26, "AA"},
                                                         {27, "AB"},   {51, "AZ"},     {52, "BA"}, {701, "ZZ"},
                                                         {702, "AAA"}, {18277, "ZZZ"}, {-1, ""}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(IntEx::ToLetterString(value), expected) << value;
}

TEST(IntEx, OrdinalsFollowTheTensDigit)
{
    // A tens digit of 1 forces "th" whatever the last digit is, hence 11 to 13 and 111 to 113.
    // With 101 and 1002 the tens digit is 0, so the last digit decides. The sign does not affect
    // the suffix.
    const std::vector<std::pair<int, std::string>> cases{
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {0, "0th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},     {23, "23rd"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}, {113, "113th"}, {1002, "1002nd"}, {-1, "-1st"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(IntEx::ToOrdinalString(value), expected) << value;
}

TEST(IntEx, LoopWrapsBothWays)
{
    struct Case
    {
        int number, delta, max, expected;
    };
    // For a positive max the sum lands in 0 to max - 1: 0 - 11 = -11, and adding 15 gives 4. The
    // huge negative delta shows that one correction by max is not enough. A max of 0 means no
    // wrapping, so 7 - 9 stays -2, and a negative max gives 0.
    const std::vector<Case> cases{
        {0, -1, 5, 4}, {4, 1, 5, 0},  {2, 1, 5, 3},   {0, -11, 5, 4}, {0, -2000000001, 5, 4},
        {3, 17, 5, 0}, {7, 3, 0, 10}, {7, -9, 0, -2}, {7, 3, -1, 0},  {0, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntEx::Loop(c.number, c.delta, c.max), c.expected) << c.number << " + " << c.delta << " in " << c.max;
}

TEST(IntEx, SeparateIntoThousands)
{
    EXPECT_EQ(IntEx::SeparateIntoThousands(12345), "12,345");
}

using Table = SerializedDictionary<int, int>;

TEST(SerializedDictionary, TheFirstOfDuplicateKeysWinsAndRemovalShiftsPositions)
{
    // The pair list keeps all three entries, while the lookup maps key 1 to its first pair only.
    // Count and Keys follow the lookup, so they see two keys.
    Table table({{1, 10}, {2, 20}, {1, 30}});
    EXPECT_EQ(table[1], 10);
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Keys(), (std::vector<int>{1, 2}));

    // Only the pair that the lookup knows is removed, so {1, 30} remains in the list. Key 2 moves
    // from position 1 to 0, and its stored position has to move with it.
    EXPECT_TRUE(table.Remove(1));
    EXPECT_EQ(table.pairs(), (std::vector<Table::KeyValuePair>{{2, 20}, {1, 30}}));
    EXPECT_EQ(table.IndexOf(2), 0);
    EXPECT_FALSE(table.ContainsKey(1)) << "the shadowed pair stays unreachable until the next load";
    EXPECT_FALSE(table.Remove(1));

    // Rebuilding the lookups from the list finds {1, 30} as the first pair for key 1, which makes
    // it reachable at position 1.
    table.OnAfterLoad();
    EXPECT_EQ(table[1], 30);
    EXPECT_EQ(table.IndexOf(1), 1);
}

TEST(SerializedDictionary, SetAddAndLookupsKeepTheListInStep)
{
    Table table;
    table.Add(5, 50);
    // Add refuses a key that is present, while Set overwrites its value in place or appends a new
    // pair. Key 5 therefore stays ahead of key 6 in the list.
    EXPECT_THROW(table.Add(5, 51), std::invalid_argument);
    table.Set(5, 55);
    table.Set(6, 60);
    EXPECT_EQ(table.pairs(), (std::vector<Table::KeyValuePair>{{5, 55}, {6, 60}}));
    int value = 0;
    EXPECT_TRUE(table.TryGetValue(6, value));
    EXPECT_EQ(value, 60);
    EXPECT_FALSE(table.TryGetValue(7, value));
    // Indexing throws on an absent key instead of inserting a default as std::map would. The cast
    // to void marks the unused result as intended.
    EXPECT_THROW((void)table[7], std::out_of_range);
    EXPECT_EQ(table.Values(), (std::vector<int>{55, 60}));
    EXPECT_EQ(table.BuildNativeDictionary().size(), 2u);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_TRUE(table.pairs().empty());
}

TEST(SerializedDictionary, ContentReadsRebuildTheLookups)
{
    SerializedDictionary<std::string, int> table({{"old", 1}});
    LoadContext ctx("levels.json", nullptr);
    using Codec = FieldCodec<SerializedDictionary<std::string, int>>;
    // A read replaces the former contents, and the lookups must be rebuilt with it or "old" would
    // still be found. Both "a" pairs stay in the list, with the first one answering.
    Codec::Read(table, Json::parse(R"({"pairs": [{"key": "a", "value": 1}, {"key": "a", "value": 2}]})"), ctx);
    EXPECT_FALSE(table.ContainsKey("old"));
    EXPECT_EQ(table["a"], 1);
    EXPECT_EQ(table.pairs().size(), 2u);
    // A pair without its value is an error, not a pair with a default value.
    EXPECT_THROW(Codec::Read(table, Json::parse(R"({"pairs": [{"key": "a"}]})"), ctx), ContentError);
}

TEST(SerializedDictionary, TheBareListReadsAsTheWrappedOneAndFaultsNameThePair)
{
    using Table = SerializedDictionary<int, int>;
    LoadContext ctx("balance.json", nullptr);
    Table wrapped, bare;
    FieldCodec<Table>::Read(wrapped, Json::parse(R"({"pairs": [{"key": 0, "value": 1}, {"key": 1, "value": 3}]})"),
                            ctx);
    FieldCodec<Table>::Read(bare, Json::parse(R"([{"key": 0, "value": 1}, {"key": 1, "value": 3}])"), ctx);
    EXPECT_EQ(bare.pairs(), wrapped.pairs());

    struct Case
    {
        const char* json;
        const char* message;
    };
    // The path in a message follows the form that was read: a fault in the bare list sits at
    // /1/value, one in the wrapped form at /pairs/0/key. A misspelt member is reported at its
    // pair, an extra one beside "pairs" at the document itself.
    const Case cases[] = {
        {R"([{"key": 0, "value": 1}, {"key": 1, "value": "x"}])",
         "balance.json: /1/value: expected an integer, found a string"},
        {R"({"pairs": [{"key": "a", "value": 1}]})", "balance.json: /pairs/0/key: expected an integer"},
        {R"([{"key": 0, "valu": 1}])", "balance.json: /0: expected {\"key\": ..., \"value\": ...}"},
        {R"({"pairs": [], "extra": 1})", "balance.json: expected {\"pairs\""},
    };
    for (const Case& c : cases)
    {
        Table table;
        try
        {
            FieldCodec<Table>::Read(table, Json::parse(c.json), ctx);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted " << c.json;
        }
        catch (const ContentError& error)
        {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The table can then leave out the tail of a long message.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}
TEST(IListExt, PicksHonourExclusionsByValue)
{
    const std::vector<std::string> names{"a", "b", "c"};
    EXPECT_EQ(IListExt::PickRandom(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"a", "b"}),
              std::nullopt);
    EXPECT_EQ(IListExt::PickRandom(std::vector<std::string>{}), std::nullopt);
    // With "a" and "c" excluded only "b" is left. A pick that ignored the exclusions could still
    // hit "b" by luck, so it is repeated.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(IListExt::PickRandom(names, std::vector<std::string>{std::string("a"), std::string("c")}), "b");

    RandomSource::Engine random(3);
    // Asking for 5 out of 3 names gives each name once, not repeats or an error. The order is
    // random, so the result is sorted before the comparison.
    auto picked = IListExt::PickRandom(names, 5, random);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, names) << "up to count distinct elements";
}

TEST(IListExt, ShuffleKeepsTheElementsAndMovesThem)
{
    std::vector<int> list(20);
    for (int i = 0; i < 20; ++i)
        list[static_cast<std::size_t>(i)] = i;
    auto shuffled = list;
    RandomSource::Engine random(11);
    IListExt::Shuffle(shuffled, random);
    // A shuffle may by chance return the original order; the fixed seed keeps this check from
    // failing now and then. The sort below then shows that no element was lost or doubled.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(IListExt, SetLikeHelpersKeepListOrder)
{
    std::vector<int> list{3, 1, 3, 2};
    // The first occurrence of each value sets its place. The result is a new list, and the source
    // keeps its second 3 for the checks below.
    EXPECT_EQ(IListExt::GetUniqueOnly(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(IListExt::RemoveSharedElements(list, {3}), (std::vector<int>{1, 2}));
    EXPECT_TRUE(IListExt::ContainsSharedElements(list, {9, 2}));
    EXPECT_FALSE(IListExt::ContainsSharedElements(list, {9}));
    // The 2 is already present and the first 4 is appended, which makes the second 4 a duplicate
    // too. Additions must be checked against the growing list, not just the original one.
    IListExt::AddUnique(list, {2, 4, 4});
    EXPECT_EQ(list, (std::vector<int>{3, 1, 3, 2, 4}));
    // The arguments are positions, not values: the 4 at the end changes places with the 3 at the
    // front.
    IListExt::Swap(list, 0, 4);
    EXPECT_EQ(list.front(), 4);
    // Populate overwrites the existing elements and keeps the size, so five elements become five
    // sevens.
    IListExt::Populate(list, 7);
    EXPECT_EQ(list, std::vector<int>(5, 7));
}

TEST(IListExt, ClosestTransformPrefersTheEarlierOnATie)
{
    World world;
    GameObject* target = world.CreateObject("Target", nullptr, &world.CreateScene("S"));
    GameObject* left = world.CreateObject("Left");
    GameObject* right = world.CreateObject("Right");
    GameObject* far = world.CreateObject("Far");
    left->transform().SetPosition({-2, 0, 0});
    right->transform().SetPosition({2, 0, 0});
    far->transform().SetPosition({9, 0, 0});
    // Left and right are equally near the target, and right wins because it is listed first. The
    // far one stands ahead of both, so simply returning the first candidate would fail.
    EXPECT_EQ(IListExt::GetClosest({&far->transform(), &right->transform(), &left->transform()}, target->transform()),
              &right->transform());
    EXPECT_EQ(IListExt::GetClosest({}, target->transform()), nullptr);
}

TEST(RandomEx, AnglesStayOnTheirArcEvenWhenItWraps)
{
    struct Case
    {
        float min, max;
        float arcStart, arcLength;
    };
    // An arc runs upwards from min to max, through 0 if needed: 350 to 20 is 30 degrees long, and
    // 300 to 100 is 160. A negative min is brought into range first, so -30 starts at 330.
    const std::vector<Case> cases{
        {10, 50, 10, 40}, {350, 20, 350, 30}, {-30, 30, 330, 60}, {0, 360, 0, 360}, {300, 100, 300, 160},
    };
    RandomSource::Engine random(5);
    for (const Case& c : cases)
    {
        float lowest = 1000.0f;
        float highest = -1000.0f;
        for (int i = 0; i < 2000; ++i)
        {
            const float angle = RandomEx::Angle(c.min, c.max, random);
            ASSERT_GE(angle, 0.0f);
            ASSERT_LT(angle, 360.0f);
            // Measuring from the start of the arc removes the jump at 360. In the arc from 350 to
            // 20, an angle of 10 gives 10 - 350 = -340, which repeats to 20 and lies within the
            // length of 30.
            const float along = math::Repeat(angle - c.arcStart, 360.0f);
            ASSERT_LE(along, c.arcLength + 1e-3f) << c.min << ".." << c.max << " gave " << angle;
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        // The bounds above would also accept a generator stuck on one angle. The draws must
        // therefore reach the first and last twentieth of the arc: below 2 and above 38 for a
        // length of 40.
        EXPECT_LT(lowest, c.arcLength * 0.05f) << c.min << ".." << c.max;
        EXPECT_GT(highest, c.arcLength * 0.95f) << c.min << ".." << c.max << ": the whole arc is covered";
    }
}

TEST(QuaternionEx, ApproximatelyTreatsOppositeSignsAsTheSameRotation)
{
    const glm::quat a = math::FromEuler({0, 30, 0});
    const glm::quat b = math::FromEuler({0, 35, 0});
    // The rotations are 5 degrees apart about the same axis, so the tolerances of 6 and 4 lie on
    // either side.
    EXPECT_TRUE(QuaternionEx::Approximately(a, b, 6.0f));
    EXPECT_FALSE(QuaternionEx::Approximately(a, b, 4.0f));
    // A quaternion and its negation describe the same rotation, so the comparison must ignore the
    // overall sign.
    EXPECT_TRUE(QuaternionEx::Approximately(a, -a, 0.001f));
    EXPECT_FLOAT_EQ(QuaternionEx::AngleBetween(a, a), 0.0f);
}

TEST(SerializableVector3, ArithmeticEqualityAndText)
{
    const SerializableVector3 v(1.0f, 2.5f, -3.0f);
    EXPECT_EQ(v.ToString(), "Vector3Obj (x: 1, y: 2.5, z: -3)");
    EXPECT_EQ(v + glm::vec3(1, 1, 1), SerializableVector3(2.0f, 3.5f, -2.0f));
    EXPECT_EQ(glm::vec3(1, 1, 1) - v, SerializableVector3(0.0f, -1.5f, 4.0f));
    EXPECT_EQ(static_cast<glm::vec3>(v), glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(SerializableVector3::zero(), SerializableVector3());
    // An absent vector equals another absent one but differs from a present zero vector, so "not
    // set" can be told from zero.
    EXPECT_EQ(std::optional<SerializableVector3>(), std::optional<SerializableVector3>());
    EXPECT_NE(std::optional<SerializableVector3>(), std::optional<SerializableVector3>(SerializableVector3::zero()));
}

// Carries no data, since the test compares markers by address: only which ones are returned, and
// in what order, matters.
class Marker : public Component
{
};

TEST(ComponentEx, DirectChildrenOnlyInOrderSkippingInactive)
{
    World world;
    GameObject* root = world.CreateObject("Root", nullptr, &world.CreateScene("S"));
    GameObject* first = world.CreateObject("First", root);
    GameObject* hidden = world.CreateObject("Hidden", root);
    GameObject* last = world.CreateObject("Last", root);
    GameObject* grandchild = world.CreateObject("Grandchild", first);
    // Two markers on one child show that every match on an object is returned, in the order added.
    Marker* a = first->AddComponent<Marker>();
    Marker* b = first->AddComponent<Marker>();
    Marker* h = hidden->AddComponent<Marker>();
    Marker* c = last->AddComponent<Marker>();
    // The markers on the grandchild and on the root itself must not turn up in either result.
    grandchild->AddComponent<Marker>();
    root->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(ComponentEx::GetComponentsInDirectChildren<Marker>(*root), (std::vector<Marker*>{a, b, c}));
    // With inactive objects included, the hidden child's marker takes its place in child order,
    // between first and last, rather than at the end.
    EXPECT_EQ(ComponentEx::GetComponentsInDirectChildren<Marker>(*root, true), (std::vector<Marker*>{a, b, h, c}));
}

} // namespace
} // namespace sf
