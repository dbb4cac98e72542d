/*
 * Tests how rewards become balances, owned components and star slots, along with the calculations
 * around them: merging results, counting the stars of a score and reporting unlock time. The
 * fixture logs one account in to a SQLite store and runs each grant in a write transaction of its
 * own, so later grants in a test build on what earlier ones stored. Results tell what a grant
 * reported, and a further transaction reads back what was stored. The last tests need no store and
 * pass hand-made values straight to the calculations.
 */
#include "backend/core/BattleList.h"
#include "backend/core/RewardGranter.h"
#include "backend/core/StarSystem.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace sf::backend::test
{
namespace
{

// One fresh account, and grants run against it in a transaction each.
class RewardGranterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        _backend = std::make_unique<TestBackend>(OpenTestStore(eStoreKind::Sqlite, _folder, reason));
        _player = _backend->Login("reward-test");
    }

    // Runs one grant in its own transaction. The player data and the granter live only inside the
    // callback, so the results are collected in a vector outside it and returned once the write
    // has finished.
    std::vector<RewardResult> Grant(const Reward& reward)
    {
        std::vector<RewardResult> results;
        _backend->store().Write(_player.playerId,
                                [&](StoreTransaction& tx)
                                {
                                    PlayerData player(tx, _player.playerId);
                                    // The random source belongs to the fixture, so successive
                                    // grants continue one sequence instead of repeating the same
                                    // roll.
                                    RewardGranter granter(_backend->content(), _random, player,
                                                          _backend->clock().NowMs());
                                    granter.Grant(reward, results);
                                });
        return results;
    }

    // Runs a function on the player's stored data and returns its result. The value is created
    // before the transaction and assigned inside it, so the result type must be default
    // constructible and assignable. It should not point into the player data, which is gone when
    // the callback ends.
    template <typename Fn> auto WithPlayer(Fn fn)
    {
        decltype(fn(std::declval<PlayerData&>())) value{};
        _backend->store().Write(_player.playerId,
                                [&](StoreTransaction& tx)
                                {
                                    PlayerData player(tx, _player.playerId);
                                    value = fn(player);
                                });
        return value;
    }

    // Wraps drop metadata in a reward whose own id and amount are blank. The metadata lists id,
    // type, least and most pulls and the chance in percent; for tokens the rarity and the least
    // and most tokens per pull follow.
    static Reward Droptable(DroptableMetadata drop) { return {"", eRewardType::Droptable, 0, std::move(drop)}; }

    // Declared before the backend and so destroyed after it, which keeps the folder in place while
    // the store is open.
    TempFolder _folder;
    std::unique_ptr<TestBackend> _backend;
    LoginResult _player;
    // The fixed seed keeps the draws the same from run to run, so tests that wait for each
    // possible value to turn up do not fail by chance.
    RandomSource _random{42};
};

TEST_F(RewardGranterTest, DroptablePullsStayWithinTheirInclusiveBounds)
{
    std::set<std::int32_t> seen;
    for (int roll = 0; roll < 200; ++roll)
    {
        // For a currency the pull count is the amount itself: 2 to 5 pulls at 100 percent give a
        // single result of 2 to 5 gold.
        const auto results = Grant(Droptable({"CurrencyGold", eRewardType::VirtualCurrency, 2, 5, 100}));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_GE(results[0].amount, 2);
        EXPECT_LE(results[0].amount, 5);
        seen.insert(results[0].amount);
    }
    // maxPulls is reachable: the client shows it as the top of the range.
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4, 5}));
}

TEST_F(RewardGranterTest, TokenDroptableGrantsPerPullWithinTokenBounds)
{
    for (int roll = 0; roll < 50; ++roll)
    {
        std::int32_t total = 0;
        // One to three pulls give two to four tokens each, so the total lies between 1 * 2 = 2 and
        // 3 * 4 = 12. A grant may return several results, hence the sum.
        for (const RewardResult& result : Grant(Droptable({"", eRewardType::Token, 1, 3, 100, 1, 2, 4})))
        {
            EXPECT_EQ(result.type, eRewardType::Token);
            total += result.amount;
        }
        EXPECT_GE(total, 2);
        EXPECT_LE(total, 12);
    }
}

TEST_F(RewardGranterTest, DroptableChanceZeroNeverGivesAndHundredAlwaysGives)
{
    for (int roll = 0; roll < 50; ++roll)
    {
        // A drop that misses leaves the list empty; it does not add a result with amount zero.
        EXPECT_TRUE(Grant(Droptable({"CurrencyGold", eRewardType::VirtualCurrency, 1, 1, 0})).empty());
        EXPECT_EQ(Grant(Droptable({"CurrencyGold", eRewardType::VirtualCurrency, 1, 1, 100})).size(), 1u);
    }
}

TEST_F(RewardGranterTest, TokenDrawsOnlyEligibleComponents)
{
    // Rarity 1 at reputation level 1: not the Flamethrower (level 2) nor the Caravel (level 3).
    const std::set<std::string> eligible{"UnitUserHullVikingLongship", "UnitUserWeaponCannon", "UnitUserCaptainBosun"};
    std::set<std::string> drawn;
    for (int roll = 0; roll < 100; ++roll)
    {
        for (const RewardResult& result : Grant(Droptable({"", eRewardType::Token, 1, 1, 100, 1, 1, 1})))
        {
            drawn.insert(result.id);
        }
    }
    // Comparing whole sets checks both directions: nothing outside the filters was drawn, and each
    // of the three eligible components came up within 100 draws.
    EXPECT_EQ(drawn, eligible);
    // Only a coming-soon component has rarity 3: nothing to draw.
    EXPECT_TRUE(Grant(Droptable({"", eRewardType::Token, 1, 1, 100, 3, 1, 1})).empty());
    // A named component is drawn even when the filters would exclude it.
    const auto named = Grant(Droptable({"UnitUserCaptainAdmiral", eRewardType::Token, 1, 1, 100, 1, 1, 1}));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].id, "UnitUserCaptainAdmiral");
}

// A new account does not own this hull. The first 7 tokens create it at level 1 and all stay in
// its balance, so acquiring costs no tokens, and 3 more make 10.
TEST_F(RewardGranterTest, FirstTokensOfAComponentAcquireItAtLevelOne)
{
    const auto results = Grant({"UnitUserHullGalleon", eRewardType::Token, 7, std::nullopt});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].newBalance, 7);
    const auto instance = WithPlayer([](PlayerData& p) { return p.Instance("UnitUserHullGalleon"); });
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->level, 1);
    EXPECT_EQ(instance->itemClass, "Hull");
    EXPECT_EQ(Grant({"UnitUserHullGalleon", eRewardType::Token, 3, std::nullopt})[0].newBalance, 10);
}

// With 9,999,990 gold held, only 10 of the next 100 fit under the cap of 10,000,000. The result
// reports the 10 that were given, not the 100 asked for.
TEST_F(RewardGranterTest, CurrencyStopsAtTheHardCap)
{
    Grant({"CurrencyGold", eRewardType::VirtualCurrency, 9'999'990, std::nullopt});
    const auto results = Grant({"CurrencyGold", eRewardType::VirtualCurrency, 100, std::nullopt});
    EXPECT_EQ(results[0].amount, 10);
    EXPECT_EQ(results[0].newBalance, 10'000'000);
}

// XP is counted within the current level and reaching a threshold spends it. 99 stays at level 1,
// and 1 more makes 100, which is level 2 with 0 left. Then 600 pays the 250 for level 3 and leaves
// 350, short of the next 450. At level 10 the road ends and surplus XP is dropped, so the stored
// value stays 0.
TEST_F(RewardGranterTest, XpCrossesLevelsAndStopsAtTheRoadEnd)
{
    struct Case
    {
        std::int32_t xp;
        std::int64_t level;
        std::int64_t xpAfter;
    };
    // Cumulative: one more grant each row. Road: 100, 250, 450, ... 3200; 10 levels.
    for (const Case& c : {Case{99, 1, 99}, Case{1, 2, 0}, Case{600, 3, 350}, Case{1'000'000, 10, 0}, Case{5, 10, 0}})
    {
        const auto results = Grant({"ReputationXp", eRewardType::Xp, c.xp, std::nullopt});
        const auto [level, xp] =
            WithPlayer([](PlayerData& p) { return std::pair(p.player()->reputationLevel, p.player()->reputationXp); });
        EXPECT_EQ(level, c.level) << "after +" << c.xp;
        EXPECT_EQ(xp, c.xpAfter) << "after +" << c.xp;
        // The reported balance is the XP left inside the level, not a lifetime total.
        EXPECT_EQ(results[0].newBalance, c.xpAfter);
    }
}

TEST_F(RewardGranterTest, StarsFillSlotsInOrderAppendFromTheRotationAndDropWhenFull)
{
    // Starter 3, Wooden 3, Wooden 3, Silver 6: 15 stars fill the four slots; the rest of 20 is dropped.
    const auto results = Grant({"", eRewardType::Star, 20, std::nullopt});
    // Unlike capped currency, stars report the full 20 as the amount even though 5 were dropped.
    // The new balance, 3 + 3 + 3 + 6 = 15, shows what was kept.
    EXPECT_EQ(results[0].amount, 20);
    EXPECT_EQ(results[0].newBalance, 15);
    const auto slots = WithPlayer([](PlayerData& p) { return p.Slots(); });
    std::vector<std::pair<std::string, std::int64_t>> seen;
    for (const StarSlot& slot : slots)
    {
        seen.emplace_back(slot.chestId, slot.stars);
        // A full slot whose unlock has not been started counts as locked, whatever the time.
        EXPECT_EQ(SlotState(slot, _backend->content(), 0), eSlotState::Locked);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::int64_t>>{
                        {"ChestStarter", 3}, {"ChestWooden", 3}, {"ChestWooden", 3}, {"ChestSilver", 6}}));
}

// The first grant leaves the starter slot at 2 of 3. The second puts one star there to fill it and
// opens the next slot with the star that remains, and that slot is not acquired until it is full.
TEST_F(RewardGranterTest, StarsTopUpAPartlyFilledSlotBeforeAppending)
{
    Grant({"", eRewardType::Star, 2, std::nullopt});
    Grant({"", eRewardType::Star, 2, std::nullopt});
    const auto slots = WithPlayer([](PlayerData& p) { return p.Slots(); });
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].stars, 3);
    EXPECT_EQ(slots[1].stars, 1);
    EXPECT_EQ(SlotState(slots[1], _backend->content(), 0), eSlotState::Unacquired);
}

// Type and id together form the key, so the currency named A stays apart from the tokens named A.
// The token amounts add up to 3 + 2 = 5, while the balance is taken from the later entry, as
// adding 3 and 5 would give 8.
TEST(MergeResultsTest, SumsSameTypeAndIdInOrderOfFirstAppearance)
{
    const std::vector<RewardResult> merged = MergeResults({{"A", eRewardType::Token, 3, 3, false},
                                                           {"CurrencyGold", eRewardType::VirtualCurrency, 5, 5, false},
                                                           {"A", eRewardType::Token, 2, 5, false},
                                                           {"A", eRewardType::VirtualCurrency, 1, 1, false}});
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].id, "A");
    EXPECT_EQ(merged[0].amount, 5);
    EXPECT_EQ(merged[0].newBalance, 5);
    EXPECT_EQ(merged[1].id, "CurrencyGold");
    EXPECT_EQ(merged[2].type, eRewardType::VirtualCurrency);
}

// Thresholds are inclusive: 39 earns nothing and 40 the first star, 139 two and 140 three. Scores
// beyond the last threshold earn no more.
TEST(StarCountTest, CountsRequirementsTheScoreReaches)
{
    const std::vector<std::int32_t> requirements{40, 90, 140};
    struct Case
    {
        std::int64_t score;
        std::int32_t stars;
    };
    for (const Case& c : {Case{0, 0}, Case{39, 0}, Case{40, 1}, Case{139, 2}, Case{140, 3}, Case{100000, 3}})
    {
        EXPECT_EQ(StarCountForScore(requirements, c.score), c.stars) << c.score;
    }
}

TEST(StarSystemJsonTest, RemainingUnlockTimeRoundsUpAndNeverGoesNegative)
{
    // The last two values of a slot are the start and end of its unlock in milliseconds. A slot
    // without them reports -1, which differs from the 0 of a finished unlock. At 1001 the second
    // slot has 11,000 - 1001 = 9999 ms left, rounded up to 10 seconds; at 5000 the third ended 3
    // seconds ago and is held at 0.
    const std::vector<StarSlot> slots{{1, "ChestWooden", 3, std::nullopt, std::nullopt},
                                      {2, "ChestWooden", 3, 1000, 11'000},
                                      {3, "ChestWooden", 3, 1000, 2'000}};
    const Json json = StarSystemJson(slots, 1001);
    EXPECT_EQ(json["slots"][0]["remainingUnlockTime"], -1);
    EXPECT_EQ(json["slots"][1]["remainingUnlockTime"], 10); // 9.999 s left
    EXPECT_EQ(StarSystemJson(slots, 5000)["slots"][2]["remainingUnlockTime"], 0);
}

} // namespace
} // namespace sf::backend::test
