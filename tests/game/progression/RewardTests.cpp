/*
 * Checks how rewards are shown and how random drops are drawn. Reward lists written as JSON are
 * summed into display lines, whose order, kind, id and amount text are compared. Icon names are
 * built from a reward's kind, id, size and activation, with chest and unlock tag names looked up
 * in the cache. Drop tables are drawn from with seeded generators, and the checks rely on
 * relations between the drawn items rather than on one expected sequence.
 */
#include "engine/core/Random.h"
#include "game/progression/ItemDropTableInfo.h"
#include "game/progression/RewardConsolidation.h"
#include "game/progression/RewardIcon.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using testing::Read;

// Goes through the same reader as server answers, so kinds are given by name and droptable
// metadata gets its concrete type from its own "type".
std::vector<RewardPtr> Rewards(const std::string& text)
{
    return ServerJson::ReadText<std::vector<RewardPtr>>(text, "rewards");
}

struct ConsolidationCase
{
    const char* name;
    const char* rewards;
    // Kinds listed here are summed across ids into one line with an empty id. Other kinds get one
    // line per id.
    std::vector<eRewardType> byType;
    // type, id, text of each line in order
    std::vector<std::tuple<eRewardType, std::string, std::string>> lines;
};

TEST(RewardConsolidationTest, SumsRewardsIntoDisplayLines)
{
    // A droptable's range is pulls times tokens: 2 * 5 = 10 up to 3 * 10 = 30. Below full chance
    // each pull can miss, so at 50 the lower end becomes 0. In the summed-by-kind row, 5 + 3 gives
    // "8", and that line stands before the gold although B's tokens come after it. In the last row
    // the numeric kind gets no metadata either, so both entries add nothing.
    const std::vector<ConsolidationCase> cases = {
        {"droptable tokens at full chance",
         R"([{"type": "Droptable", "metadata": {"id": "", "type": "Token", "minPulls": 2, "maxPulls": 3,
              "minTokens": 5, "maxTokens": 10, "chancePercentage": 100}}])",
         {},
         {{eRewardType::Token, "", "10-30"}}},
        {"droptable tokens at half chance can give nothing",
         R"([{"type": "Droptable", "metadata": {"id": "", "type": "Token", "minPulls": 2, "maxPulls": 3,
              "minTokens": 5, "maxTokens": 10, "chancePercentage": 50}}])",
         {},
         {{eRewardType::Token, "", "0-30"}}},
        {"gold of one id forms one line",
         R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100},
             {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 50}])",
         {},
         {{eRewardType::VirtualCurrency, "CurrencyGold", "150"}}},
        {"tokens of two components stay apart",
         R"([{"id": "A", "type": "Token", "amount": 5}, {"id": "B", "type": "Token", "amount": 3}])",
         {},
         {{eRewardType::Token, "A", "5"}, {eRewardType::Token, "B", "3"}}},
        {"tokens summed by kind form one line without an id",
         R"([{"id": "A", "type": "Token", "amount": 5}, {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 1},
             {"id": "B", "type": "Token", "amount": 3}])",
         {eRewardType::Token},
         {{eRewardType::Token, "", "8"}, {eRewardType::VirtualCurrency, "CurrencyGold", "1"}}},
        {"a droptable without metadata adds nothing",
         R"([{"type": "Droptable"}, {"type": 1, "metadata": {}}])",
         {},
         {}},
    };
    for (const auto& c : cases)
    {
        testing::LogCapture log;
        const RewardConsolidationCollection collection(Rewards(c.rewards), c.byType);
        // Fatal, because the loop indexes both lists by the same i. A mismatch ends the whole
        // test, so later cases don't run.
        ASSERT_EQ(collection.list().size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
        {
            const auto& line = collection.list()[i];
            EXPECT_EQ(line.type(), std::get<0>(c.lines[i])) << c.name;
            EXPECT_EQ(line.id(), std::get<1>(c.lines[i])) << c.name;
            EXPECT_EQ(line.GetAmountText(), std::get<2>(c.lines[i])) << c.name;
        }
    }
}

TEST(RewardIconTest, NamesIconsByKindSizeAndActivation)
{
    testing::CacheFixture f;
    // The asset id differs from the chest id on purpose: the icon must be named after ChestOak,
    // not ChestWooden.
    f.cache.SetChestInfo(Read<ChestInfo>(R"({"chests": {"ChestWooden": {"assetId": "ChestOak", "rewards": []}}})"));
    f.cache.SetUnlockTagsInfo(Read<std::vector<UnlockTagInfo>>(R"([{"id": "TagLand", "assetId": "IconLandTag"}])"));
    struct Case
    {
        eRewardType type;
        const char* id;
        bool activated;
        eSize size;
        const char* icon;
    };
    // The usual name is a base, then the size, then "Deactive" when not activated. Chests put
    // "Closed" before the size and end in "Sprite", after any "Deactive". eSize::None adds no size
    // text. A token's icon ignores which component it is for, and a droptable has no icon, so its
    // name is empty.
    const Case cases[] = {
        {eRewardType::VirtualCurrency, "CurrencyGold", true, eSize::Large, "IconCurrencyGoldLarge"},
        {eRewardType::VirtualCurrency, "CurrencyGold", false, eSize::Large, "IconCurrencyGoldLargeDeactive"},
        {eRewardType::Chest, "ChestWooden", true, eSize::Medium, "ChestOakClosedMediumSprite"},
        {eRewardType::Chest, "ChestWooden", false, eSize::Small, "ChestOakClosedSmallDeactiveSprite"},
        {eRewardType::Star, "", true, eSize::ExtraLarge, "IconStarExtraLarge"},
        {eRewardType::Token, "UnitUserHullJunk", true, eSize::None, "IconUnitComponent"},
        {eRewardType::Xp, "ReputationXp", false, eSize::Small, "IconReputationSmallDeactive"},
        {eRewardType::UnlockTag, "TagLand", true, eSize::Small, "IconLandTagSmall"},
        {eRewardType::Droptable, "", true, eSize::Small, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardIcon::GetIconId(f.cache, c.type, c.id, c.activated, c.size), c.icon) << c.icon;

    // Capturing starts after the table, so the warnings checked below come from the two failed
    // lookups.
    testing::LogCapture log;
    // An id missing from the cache gives an empty name and a warning that names the id, not an
    // exception.
    EXPECT_EQ(RewardIcon::GetIconId(f.cache, eRewardType::Chest, "ChestMissing", true, eSize::Small), "");
    EXPECT_EQ(RewardIcon::GetIconId(f.cache, eRewardType::UnlockTag, "TagMissing", true, eSize::Small), "");
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "ChestMissing"));
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "TagMissing"));
}

// Keeps order and duplicates, which the wrap checks depend on.
std::vector<std::string> Ids(const std::vector<ItemInfo>& items)
{
    std::vector<std::string> ids;
    for (const ItemInfo& item : items)
        ids.push_back(item.id);
    return ids;
}

TEST(ItemDropTableTest, DrawsConsecutiveEntriesFromARandomStartAndWraps)
{
    ItemDropTableInfo table;
    // The ids are consecutive letters so that a position can be computed from a letter.
    table.drops = {{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}};
    // Equal bounds give exactly that amount, although the upper bound is excluded when the two
    // differ.
    table.dropAmountMin = 6;
    table.dropAmountMax = 6;
    Random random(3);
    const auto drop = Ids(table.GenerateDrop(random));
    ASSERT_EQ(drop.size(), 6u);
    EXPECT_EQ(drop[4], drop[0]) << "six draws from four entries repeat the first two";
    EXPECT_EQ(drop[5], drop[1]);
    // The start is random, so each item is compared with the one before it. A draw starting at c
    // gives c, d, a, b, c, d, and the step from d to a is (3 + 1) % 4 = 0.
    for (std::size_t i = 1; i < drop.size(); ++i)
        EXPECT_EQ((drop[i][0] - 'a'), (drop[i - 1][0] - 'a' + 1) % 4);

    table.dropAmountMin = 1;
    table.dropAmountMax = 3;
    // Repeats the draw because one size proves little about a random range. A single 3 would fail
    // it, but the loop doesn't require both sizes to appear.
    for (int i = 0; i < 50; ++i)
    {
        const auto size = table.GenerateDrop(random).size();
        EXPECT_TRUE(size == 1 || size == 2) << "the upper bound is excluded";
    }
}

TEST(ItemDropTableTest, AnEmptyTableDropsNothingAndReversedBoundsAreSwapped)
{
    Random random(1);
    ItemDropTableInfo empty;
    empty.dropAmountMin = 2;
    empty.dropAmountMax = 4;
    // With no entries there is nothing to repeat, so the minimum of 2 isn't honoured.
    EXPECT_TRUE(empty.GenerateDrop(random).empty());

    ItemDropTableInfo reversed;
    reversed.drops = {{"a", {}}};
    reversed.dropAmountMin = 3;
    reversed.dropAmountMax = 2;
    testing::LogCapture log;
    // Bounds 3 and 2 become 2 and 3, and with 3 excluded the size can only be 2. The single entry
    // is simply drawn twice.
    EXPECT_EQ(reversed.GenerateDrop(random).size(), 2u);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "swapped"));
}

} // namespace
} // namespace sf
