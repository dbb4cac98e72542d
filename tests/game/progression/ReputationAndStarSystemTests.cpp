/*
 * Checks how a player's saved progress is judged against the game's settings, both read from JSON
 * text. The road part asks for the progress towards the next level and for which levels can be
 * claimed. The star part derives a slot's state from its stars, its chest's settings and the
 * clock, so the fixture replaces the clock and moves it by hand. Finally the slots from before and
 * after a battle are combined into the starting point of the star animation.
 */
#include "game/progression/ReputationRoad.h"
#include "game/progression/StarSystem.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using namespace std::chrono_literals;
using testing::Read;

// A level's xpRequired is the step that leads to it from the level before: a player on level 1
// with 40 points stands at 40 of level 2's 100.
constexpr const char* kRoad = R"({"levels": {
    "1": {"xpRequired": 0, "rewards": []},
    "2": {"xpRequired": 100, "rewards": [{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 10}]},
    "3": {"xpRequired": 250, "rewards": [{"id": "ChestWooden", "type": "Chest", "amount": 1}]}}})";

TEST(ReputationRoadTest, ProgressClaimsAndTheEndOfTheRoad)
{
    const auto road = Read<ReputationRoadInfo>(kRoad);
    const UserReputationRoadData early(40, 1, {1});
    ASSERT_TRUE(early.GetProgress(*road));
    EXPECT_EQ(early.GetProgress(*road)->numerator, 40);
    EXPECT_EQ(early.GetProgress(*road)->denominator, 100);
    EXPECT_TRUE(early.IsLevelClaimed(*road, 1));
    EXPECT_FALSE(early.CanClaimLevel(*road, 2)) << "above the current level";
    EXPECT_FALSE(early.CanClaimLevel(*road, 3));

    // Level 3 is reached and not among the claimed levels 1 and 2, so it can be claimed, although
    // there is no further progress to show.
    const UserReputationRoadData top(0, 3, {1, 2});
    EXPECT_FALSE(top.GetProgress(*road)) << "no level 4: the bar shows the full title";
    EXPECT_TRUE(top.CanClaimLevel(*road, 3));
    EXPECT_TRUE(top.IsLevelClaimed(*road, 7)) << "a level the road lacks counts as claimed";
    EXPECT_EQ(road->GetLevelInfo(3)->firstReward()->type, eRewardType::Chest);
    EXPECT_EQ(road->GetLevelInfo(1)->firstReward(), nullptr);

    // A step of 0 above the first level would divide by zero in the bars.
    const auto flat = Read<ReputationRoadInfo>(R"({"levels": {"1": {}, "2": {"xpRequired": 0}}})");
    EXPECT_FALSE(UserReputationRoadData(5, 1, {}).GetProgress(*flat));
}

class StarSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UtcClock::SetNowForTesting([this] { return now; });
    }
    void TearDown() override { UtcClock::SetNowForTesting({}); }

    UtcClock::TimePoint now = UtcClock::TimePoint(std::chrono::hours(24 * 365 * 56 + 12));
    // The settings shared by the tests: a wooden chest needs 3 stars and takes 60 seconds to
    // unlock.
    std::shared_ptr<const StarSystemInfo> info = Read<StarSystemInfo>(
        R"({"slotCount": 4, "slotChests": {"ChestWooden": {"requiredStars": 3, "unlockTimeSeconds": 60}}})");
};

TEST_F(StarSystemTest, SlotStatesFollowStarsAndTheUnlockTimer)
{
    struct Case
    {
        const char* slot;
        eStarSystemSlotState state;
    };
    // With exactly 3 stars the remaining time decides: -1 means the unlock has not begun, 0 that
    // it is done, 60 that it is running. Any other number of stars gives Unacquired, 4 as well as
    // 2, even when the time is 0.
    const Case cases[] = {
        {R"({"chestId": "ChestWooden", "stars": 2, "remainingUnlockTime": -1})", eStarSystemSlotState::Unacquired},
        {R"({"chestId": "ChestWooden", "stars": 3, "remainingUnlockTime": -1})", eStarSystemSlotState::Locked},
        {R"({"chestId": "ChestWooden", "stars": 3, "remainingUnlockTime": 0})", eStarSystemSlotState::Ready},
        {R"({"chestId": "ChestWooden", "stars": 3, "remainingUnlockTime": 60})", eStarSystemSlotState::Unlocking},
        {R"({"chestId": "ChestWooden", "stars": 4, "remainingUnlockTime": 0})", eStarSystemSlotState::Unacquired},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerJson::ReadText<UserStarSystemSlot>(c.slot, "slot").state(info.get()), c.state) << c.slot;
}

TEST_F(StarSystemTest, AnUnlockingSlotTurnsReadyWhenItsTimeHasComeWithoutANewRead)
{
    const auto data = ServerJson::ReadText<UserStarSystemData>(
        R"({"slots": [{"chestId": "ChestWooden", "stars": 3, "remainingUnlockTime": 60, "createdTimestamp": 5}]})",
        "d");
    const UserStarSystemSlot& slot = data.slots[0];
    EXPECT_EQ(slot.createdTimestamp(), now) << "the read time, whatever the JSON said";
    EXPECT_EQ(slot.GetUnlockDateTime(), now + 60s);
    EXPECT_TRUE(data.IsSlotUnlocking(info.get()));
    // At 59 of 60 seconds the slot is still unlocking; one more second lands exactly on the unlock
    // time, which already counts as ready. The same slot object is asked throughout, so the state
    // is worked out on each call.
    now += 59s;
    EXPECT_EQ(slot.state(info.get()), eStarSystemSlotState::Unlocking);
    now += 1s;
    EXPECT_EQ(slot.state(info.get()), eStarSystemSlotState::Ready);
    EXPECT_FALSE(data.IsSlotUnlocking(info.get()));
}

TEST_F(StarSystemTest, AChestWithoutSettingsIsUnacquiredWithAWarning)
{
    testing::LogCapture log;
    const auto slot = ServerJson::ReadText<UserStarSystemSlot>(
        R"({"chestId": "ChestLost", "stars": 3, "remainingUnlockTime": 0})", "slot");
    EXPECT_EQ(slot.state(info.get()), eStarSystemSlotState::Unacquired);
    // Without any settings the answer is the same as for a chest the settings lack, so callers may
    // ask before the settings are there.
    EXPECT_EQ(slot.state(nullptr), eStarSystemSlotState::Unacquired);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "ChestLost"));
}

TEST_F(StarSystemTest, StarAnimationStartsFromTheSlotsBeforeTheBattle)
{
    const auto from =
        ServerJson::ReadText<UserStarSystemData>(R"({"slots": [{"chestId": "ChestWooden", "stars": 1}]})", "from");
    const auto to = ServerJson::ReadText<UserStarSystemData>(
        R"({"slots": [{"chestId": "ChestWooden", "stars": 3}, {"chestId": "ChestWooden", "stars": 1}]})", "to");
    // The result is as long as the slots after the battle. Slot 0 existed before and starts from
    // its old 1 star, not the new 3. Slot 1 is new, so it starts at 0 stars with a forced state
    // but already carries its chest's id.
    const auto start = BuildStarAnimationStartSlots(from.slots, to.slots, info.get());
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].stars(), 1);
    EXPECT_EQ(start[0].state(info.get()), eStarSystemSlotState::Unacquired);
    EXPECT_EQ(start[1].stars(), 0);
    EXPECT_EQ(start[1].forcedState(), eStarSystemSlotState::Unacquired);
    EXPECT_EQ(start[1].chestId(), "ChestWooden");
}

} // namespace
} // namespace sf
