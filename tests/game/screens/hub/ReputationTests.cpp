// The reputation road on screen over the title's own road: what each level looks like for a player at a
// given place, where the view is scrolled to, and claiming through the server controller on the fake SDK,
// including presses that must not claim twice and claims the server refuses.

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollRect.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/IconSpewUI.h"
#include "tests/game/LogCapture.h"
#include "tests/game/screens/hub/ReputationFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sf::testing
{
namespace
{

// Checks the reputation road through the opened screen, reading its segments as a player would see
// them. A test logs a player in at a level, an XP amount and a set of claimed levels, and then
// opens the screen, which shows that state. The parameterized cases compare the levels they list
// through LookOf, Name and BarOf; the other tests scroll the road, claim rewards or move between
// screens. Claims go to the fake SDK, whose answer has to be set before the press and takes effect
// once frames are pumped.
enum class eLook
{
    NoReward,
    Claimed,
    Claimable,
    NotReached
};

eLook LookOf(const ScreenReputationSegment& segment)
{
    const ScreenReputationSegmentReward* reward = segment.reward();
    if (reward == nullptr)
        return eLook::NoReward;
    // A tick together with a claim button fits no look. It counts as NoReward, so a level expected
    // to be claimed or claimable fails on it.
    if (reward->isTickShown())
        return reward->isClaimButtonShown() ? eLook::NoReward : eLook::Claimed;
    return reward->isClaimButtonShown() ? eLook::Claimable : eLook::NotReached;
}

// Gives the look as words so that a failed EXPECT_STREQ reads "claimed" against "claimable". The
// words are what is compared, so two looks must not share one.
const char* Name(eLook look)
{
    switch (look)
    {
    case eLook::NoReward:
        return "no reward";
    case eLook::Claimed:
        return "claimed";
    case eLook::Claimable:
        return "claimable";
    case eLook::NotReached:
        return "not reached";
    }
    return "?";
}

// The bar's fill as a fraction, or -1 when the fill is hidden.
float BarOf(const ScreenReputationSegment& segment)
{
    if (!segment.isBarFillShown())
        return -1.0f;
    // A fill that is shown without a bar object gives -2, which is neither a fraction nor the -1
    // of a hidden fill, so none of the cases can match it.
    return segment.fillBar() != nullptr ? segment.fillBar()->fillFraction() : -2.0f;
}

struct LevelLook
{
    int level;
    eLook look;
    float bar;
};

struct RoadCase
{
    const char* name;
    int level;
    // Counted from the player's current level, not from the start of the road: 120 at level 3
    // fills 120 of level 4's 450.
    int xp;
    std::vector<int> claimed;
    std::vector<LevelLook> looks;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its name;
// otherwise a failure would dump the struct's bytes.
void PrintTo(const RoadCase& road, std::ostream* os)
{
    *os << road.name;
}

// Adds the parameter in a class of its own, so that the plain TEST_F tests can keep using
// ReputationTest without one.
class ReputationLooks : public ReputationTest, public ::testing::WithParamInterface<RoadCase>
{
};

// The title's road: level 1 has no reward, 2 tokens, 3 gold, 4 a chest ...; XP steps 0, 100, 250, 450, ...
TEST_P(ReputationLooks, EachLevelShowsItsRewardTickOrClaimButtonAndItsBar)
{
    const RoadCase& road = GetParam();
    LogInAt(road.level, road.xp, road.claimed);
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->segments().size(), 10u);
    for (const LevelLook& expected : road.looks)
    {
        ScreenReputationSegment* segment = screen->GetSegment(expected.level);
        ASSERT_NE(segment, nullptr) << expected.level;
        EXPECT_STREQ(Name(LookOf(*segment)), Name(expected.look)) << "level " << expected.level;
        EXPECT_NEAR(BarOf(*segment), expected.bar, 0.01f) << "level " << expected.level;
        ASSERT_NE(segment->levelText(), nullptr);
        EXPECT_EQ(segment->levelText()->text(), std::to_string(expected.level));
        EXPECT_EQ(segment->isCurrentLevelMarked(), expected.level == road.level) << "level " << expected.level;
        if (ScreenReputationSegmentReward* reward = segment->reward())
        {
            // The veil lies over rewards not reached yet and must be off a claimed or claimable
            // one. Level 1 has no reward view and skips this check.
            EXPECT_EQ(reward->isLockedVeilShown(), expected.look == eLook::NotReached) << "level " << expected.level;
        }
    }
}

// In MidRoad the player is at level 3 with 120 XP: levels 1 to 3 are full, level 4 stands at 120 /
// 450, about 0.27, and levels 5 and 10 hide their fill. In LastLevel the 40 XP have no further
// level to fill, so the bars stay at 1.
INSTANTIATE_TEST_SUITE_P(
    Road, ReputationLooks,
    ::testing::Values(RoadCase{"MidRoad",
                               3,
                               120,
                               {1, 2},
                               {{1, eLook::NoReward, 1.0f},
                                {2, eLook::Claimed, 1.0f},
                                {3, eLook::Claimable, 1.0f},
                                {4, eLook::NotReached, 120.0f / 450.0f},
                                {5, eLook::NotReached, -1.0f},
                                {10, eLook::NotReached, -1.0f}}},
                      // At level 0 the next level's step is 0 XP: a full bar, not a division by zero.
                      RoadCase{"BeforeTheRoad", 0, 0, {}, {{1, eLook::NoReward, 1.0f}, {2, eLook::NotReached, -1.0f}}},
                      RoadCase{"LastLevel",
                               10,
                               40,
                               {1, 2, 3, 4, 5, 6, 7, 8, 9},
                               {{9, eLook::Claimed, 1.0f}, {10, eLook::Claimable, 1.0f}}},
                      RoadCase{"EverythingClaimed",
                               10,
                               0,
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               {{10, eLook::Claimed, 1.0f}, {2, eLook::Claimed, 1.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReputationTest, RewardViewsSayWhatTheLevelGives)
{
    // Level 2's flamethrower unlocks for droptables at level 2, level 5's caravel at 3: at level 2 the
    // caravel is still locked, and the owned caravel would show its level otherwise.
    LogInAt(2, 10, {1});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    auto description = [&](int level)
    {
        ScreenReputationSegmentReward* reward = screen->GetSegment(level)->reward();
        return reward && reward->descriptionText() ? reward->descriptionText()->text() : std::string("<none>");
    };
    EXPECT_EQ(description(3), "100x Gold");
    EXPECT_EQ(description(4), "Wooden Chest");
    EXPECT_NE(description(5).find("Unlocks at this reputation level"), std::string::npos) << description(5);
    // A reverse search from position 0 can match at the very start alone, so a result of 0 means
    // that the text begins with the tag.
    EXPECT_EQ(description(5).rfind("<size=28>", 0), 0u) << "the name stands out on its own line: " << description(5);

    // The cast is also the check that a token reward got the unit component view; for another kind
    // of view it gives null.
    auto* tokens = dynamic_cast<ScreenReputationSegmentRewardUnitComponent*>(screen->GetSegment(2)->reward());
    ASSERT_NE(tokens, nullptr);
    EXPECT_FALSE(tokens->isReputationLocked());
    EXPECT_EQ(description(2).rfind("5x ", 0), 0u) << description(2);
    // Not owned: level 1 and no tokens, out of what level 2 takes.
    EXPECT_EQ(tokens->cardTokensText()->text(), "0/10");
    auto* caravel = dynamic_cast<ScreenReputationSegmentRewardUnitComponent*>(screen->GetSegment(5)->reward());
    ASSERT_NE(caravel, nullptr);
    EXPECT_TRUE(caravel->isReputationLocked());
}

TEST_F(ReputationTest, TheRoadReadsLeftToRightAndOpensCentredOnThePlayersLevel)
{
    // The index runs against the levels: with ten segments, level 4 gives 10 - 4 = 6. Levels off
    // the road are held within it, so level 0 gives 9 and level 12 gives 1, not a negative index.
    EXPECT_EQ(ScreenReputation::CentredSegmentIndex(10, 4), 6);
    EXPECT_EQ(ScreenReputation::CentredSegmentIndex(10, 0), 9);
    EXPECT_EQ(ScreenReputation::CentredSegmentIndex(10, 12), 1);

    LogInAt(4, 0, {1, 2, 3, 4});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->centredSegmentIndex(), 6);
    EXPECT_TRUE(screen->scrollRect()->horizontal());
    // Starts far to the left, so that level 1 passes the first comparison.
    float lastX = -1e9f;
    for (int level = 1; level <= 10; ++level)
    {
        const float x = screen->GetSegment(level)->rectTransform()->position().x;
        EXPECT_GT(x, lastX) << "level " << level << " should lie right of level " << level - 1;
        lastX = x;
    }
    const RectTransform* view = screen->scrollRect()->viewport();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(screen->GetSegment(4)->rectTransform()->position().x, view->position().x, 2.0f);
}

// A finger dragged across a reward card, as a player scrolls the road, moves the road and claims nothing.
TEST_F(ReputationTest, DraggingAcrossTheRewardsScrollsTheRoad)
{
    LogInAt(4, 0, {1, 2, 3, 4});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    UIScrollRect* scroll = screen->scrollRect();
    const float before = scroll->normalizedPosition().x;
    GameObject* card = screen->GetSegment(4)->reward() ? &screen->GetSegment(4)->reward()->gameObject() : nullptr;
    ASSERT_NE(card, nullptr);
    const auto from = ui::ScreenCenterOf(*card);
    ASSERT_TRUE(from.has_value());
    ui.events().PointerDown(0, *from);
    // Ten moves of 40 units with a frame after each build the drag up to 400, so the scroll view
    // can follow it as it would a finger. The release is at the last point and adds no distance.
    for (int step = 1; step <= 10; ++step)
    {
        ui.events().PointerMove(0, *from + glm::vec2(-40.0f * static_cast<float>(step), 0.0f));
        Frames(1);
    }
    ui.events().PointerUp(0, *from + glm::vec2(-400.0f, 0.0f));
    Frames(5);
    EXPECT_GT(scroll->normalizedPosition().x, before + 0.05f) << "dragging left shows the higher levels";
    EXPECT_EQ(Claims(), 0);
}

TEST_F(ReputationTest, ClaimingGoldTicksTheLevelAndFliesTheCoinsIntoTheTopBar)
{
    LogInAt(3, 20, {1, 2});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    AnswerClaim(R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100, "newBalance": 300}])", 300, 3, 20,
                {1, 2, 3});
    ASSERT_TRUE(Press("ClaimButton"));
    // No frame has been pumped since the press, so the answer is not in yet: the claim is still
    // open and the screen must already refuse input.
    EXPECT_TRUE(screen->isClaiming());
    EXPECT_FALSE(screen->isInputEnabled());
    Pump();

    ASSERT_EQ(Claims(), 1);
    // A missing level parameter reads as -1 and so cannot pass for level 3.
    EXPECT_EQ(sdk->CallsOf("ClaimReputationLevel")[0].parameters.value("level", -1), 3);
    EXPECT_STREQ(Name(LookOf(*screen->GetSegment(3))), "claimed");
    EXPECT_FALSE(screen->isClaiming());
    EXPECT_TRUE(screen->isInputEnabled());
    EXPECT_TRUE(popups.empty());
    // The coins were handed to this screen's own top bar when the balance changed.
    EXPECT_FALSE(ScreenSharedUITopBarCurrencyGold::spewData().has_value());
    ScreenSharedUITopBarCurrencyGold* gold = screen->topBar()->goldCurrency();
    ASSERT_NE(gold, nullptr);
    // Three seconds let the coins land and the counter reach its final value before the text is
    // read.
    this->Frames(FramesFor(3.0f));
    EXPECT_EQ(ui::TextOf(gold->gameObject()).value_or(""), "300");
}

TEST_F(ReputationTest, AClaimIsSentOnceHoweverOftenItIsPressed)
{
    LogInAt(3, 20, {1, 2});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    AnswerClaim(R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100, "newBalance": 300}])", 300, 3, 20,
                {1, 2, 3});
    // Begins after the screen has opened, so warnings from building the road are not counted.
    LogCapture log;
    // A second press while the first is on its way, and presses on levels claimed or not reached.
    screen->ClaimReward(3);
    // Calling ClaimReward directly goes past the button and the disabled input, so the screen's
    // own check has to turn the call down.
    screen->ClaimReward(3);
    screen->ClaimReward(2);
    screen->ClaimReward(7);
    Pump();
    EXPECT_EQ(Claims(), 1);
    screen->ClaimReward(3);
    Pump();
    EXPECT_EQ(Claims(), 1) << "level 3 is claimed now";
    // Four calls lead to no claim: the repeat, level 2, level 7, and level 3 once it is claimed.
    // At least three of them must log this warning.
    EXPECT_GE(log.Warnings("is not waiting to be claimed"), 3);
    EXPECT_STREQ(Name(LookOf(*screen->GetSegment(3))), "claimed");
}

TEST_F(ReputationTest, AChestLevelIsClaimedOnTheChestScreenOnce)
{
    LogInAt(4, 0, {1, 2, 3});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    AnswerClaim(R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 30, "newBalance": 230}])", 230, 4, 0,
                {1, 2, 3, 4});
    screen->ClaimReward(4);
    EXPECT_TRUE(this->controller->IsScreenInQueueToActivate(eScreenType::ChestReward));
    // Leaving for the chest screen: no more presses here, and no second claim.
    EXPECT_FALSE(screen->isInputEnabled());
    screen->ClaimReward(4);
    // Each round delivers the waiting server answers and then runs a frame, so the claim and the
    // screen change move on together.
    for (int i = 0; i < 20; ++i)
    {
        this->server->mainThreadQueue().Drain();
        this->Frames(1);
    }
    ASSERT_EQ(Claims(), 1);
    EXPECT_EQ(sdk->CallsOf("ClaimReputationLevel")[0].parameters.value("level", -1), 4);
}

struct FailedClaim
{
    const char* name;
    FakeServerSdk::Answer answer;
};

void PrintTo(const FailedClaim& claim, std::ostream* os)
{
    *os << claim.name;
}

class ReputationFailedClaim : public ReputationTest, public ::testing::WithParamInterface<FailedClaim>
{
};

// The server refuses (it was claimed on another device since the cache was read, or the call failed): the
// popup shows, nothing is shown as granted, and the screen takes presses again.
TEST_P(ReputationFailedClaim, ShowsThePopupAndGrantsNothing)
{
    LogInAt(3, 20, {1, 2});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    sdk->SetFunctionAnswer("ClaimReputationLevel", GetParam().answer);
    // The inventory holds the unchanged 200, so the top bar has to end on 200 even if the balances
    // are read again after the failure.
    sdk->inventory.virtualCurrencies = {{"GD", 200}};
    ASSERT_TRUE(Press("ClaimButton"));
    Pump();

    EXPECT_EQ(Claims(), 1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "ServerClaimReputationLevelRewardsFailedTitle");
    EXPECT_STRNE(Name(LookOf(*screen->GetSegment(3))), "claimed");
    EXPECT_FALSE(ScreenSharedUITopBarCurrencyGold::spewData().has_value()) << "no coins may fly later";
    EXPECT_FALSE(screen->isClaiming());
    EXPECT_FALSE(screen->GetSegment(3)->reward()->claimButton()->gameObject().FindDescendant("Loading")->activeSelf());
    ASSERT_NE(screen->topBar()->goldCurrency(), nullptr);
    EXPECT_EQ(ui::TextOf(screen->topBar()->goldCurrency()->gameObject()).value_or(""), "200");
}

// One answer is an error named by the server function, the other a failed call with status 503.
// Both must end in the same popup with the screen usable.
INSTANTIATE_TEST_SUITE_P(
    Server, ReputationFailedClaim,
    ::testing::Values(FailedClaim{"AlreadyClaimed",
                                  FakeServerSdk::Answer::CustomError("LevelAlreadyClaimed",
                                                                     "the level was already claimed")},
                      FailedClaim{"Unreachable", FakeServerSdk::Answer::Error(503, "unavailable")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReputationTest, ALevelRewardOfAKindTheRoadDoesNotShowIsSkippedWithAWarning)
{
    LogInAt(2, 0, {1});
    // The road is replaced after the login and before the screen opens, so that the segments are
    // built from these three levels.
    cache().SetReputationRoad(Read<ReputationRoadInfo>(R"({"levels": {
        "1": {"xpRequired": 0, "rewards": []},
        "2": {"xpRequired": 100, "rewards": [{"id": "", "type": "Star", "amount": 3}]},
        "3": {"xpRequired": 200, "rewards": [{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 50}]}}})"));
    LogCapture log;
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->segments().size(), 3u);
    EXPECT_EQ(screen->GetSegment(2)->reward(), nullptr);
    EXPECT_NE(screen->GetSegment(3)->reward(), nullptr);
    EXPECT_EQ(log.Warnings("Star"), 1);
    // Three segments fit on the screen: nothing to scroll.
    EXPECT_FALSE(screen->scrollRect()->horizontal());
    // -1 means that no segment is centred, as a road that fits has nowhere to scroll.
    EXPECT_EQ(screen->centredSegmentIndex(), -1);
}

TEST_F(ReputationTest, TheTopBarsReputationBarOpensTheRoadAndItsBackButtonReturnsToTheHub)
{
    LogInAt(3, 20, {1, 2});
    this->controller->QueueActivation(eScreenType::Hub, {}, nullptr, nullptr, FadeEffect(0.05f),
                                      eScreenActivationTransitionType::DeactivateAll);
    Pump();
    ASSERT_TRUE(Press("ReputationLevelBar"));
    Pump(60);
    ScreenReputation* screen =
        this->controller->template GetScreenFromHierarchy<ScreenReputation>(eScreenType::Reputation);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->topBar()->reputationLevelBar()->gameObject().activeSelf());
    ASSERT_TRUE(Press("MainButton"));
    Pump(60);
    EXPECT_NE(this->controller->template GetScreenFromHierarchy<ScreenHub>(eScreenType::Hub), nullptr);
    // Null shows that the road has left the hierarchy and is not merely covered by the hub.
    EXPECT_EQ(this->controller->template GetScreenFromHierarchy<ScreenReputation>(eScreenType::Reputation), nullptr);
}

} // namespace
} // namespace sf::testing
