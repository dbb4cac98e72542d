// The hub as the player meets it: the shipped scene over a cache the tests fill, its chest slots, the
// stars flying in after a battle, and where its buttons lead.

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/analytics/AnalyticsController.h"
#include "game/screens/hub/ScreenHubUIInviteButton.h"
#include "game/screens/hub/ScreenHubUIShopButton.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateLocked.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotUnlockTab.h"
#include "game/ui/IconSpewUI.h"
#include "game/world/units/UnitUserDisplay.h"
#include "tests/game/LogCapture.h"
#include "tests/game/screens/hub/HubFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;

// The position check keeps the ship at the world's origin, and the asset loader's tracking shows
// whether the hub still owns the instance after it unloads.
TEST_F(HubTest, ShowsTheActiveShipTurnedOnTheWaterAndReleasesItWhenLeft)
{
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    UnitUserDisplay* display = hub->unitUserDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->gameObject().parent(), &hub->gameObject());
    EXPECT_NEAR(glm::length(display->transform().position()), 0.0f, 1e-4f);
    // The ship's forward axis is +Z, so atan2 of x over z gives its turn about the vertical axis:
    // a forward of (1, 0, 0) would read as 90 degrees.
    const glm::vec3 forward = display->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), ScreenHub::_kUnitRotation, 0.01f);
    EXPECT_EQ(ui::TextOf(*ui::FindElement(world, "BattleButton")), "Battle");
    EXPECT_EQ(ui::TextOf(*ui::FindElement(world, "EditButton")), "Shipyard");
    EXPECT_EQ(ui::TextOf(*ui::FindElement(world, "ShopButton")), "Shop");

    // Kept as an address only. Once the hub is gone the object may be too, so the pointer is
    // looked up in the loader's tracking and not dereferenced.
    GameObject* ship = &display->gameObject();
    EXPECT_TRUE(AssetLoader::IsTrackedInstance(ship));
    controller->QueueDeactivation(*hub);
    Settle();
    EXPECT_FALSE(AssetLoader::IsTrackedInstance(ship)) << "the hub releases its ship when it unloads";
}

TEST_F(HubTest, SlotsBeyondTheStarSystemsArrayShowTheEmptyBackground)
{
    SetSlots({{"ChestStarter", 1}});
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    // The panel has four slots although the server listed one; the loop below relies on that.
    ASSERT_EQ(hub->starChestRewards()->slots().size(), 4u);
    EXPECT_EQ(Shown(*hub, 0), "1/3");
    EXPECT_EQ(Slot(*hub, 0)->chestIcon()->sprite(), "ChestStarterClosedMediumSprite");
    EXPECT_FALSE(IsShown(*hub, 0, "Background"));
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_EQ(Shown(*hub, i), "empty") << i;
        EXPECT_TRUE(IsShown(*hub, i, "Background")) << i;
        EXPECT_FALSE(IsShown(*hub, i, "ChestButton")) << i;
    }
}

// The rule under test: one unlocking chest hides the tab on every locked chest, while a chest that
// is already ready does not.
TEST_F(HubTest, LockedChestsOfferTheUnlockTabOnlyWhileNoChestUnlocks)
{
    // The shown texts run parallel to the slots, and tabsShown applies to each slot expected to be
    // locked.
    struct Case
    {
        std::vector<TestSlot> slots;
        std::vector<std::string> shown;
        bool tabsShown;
    };
    // All these chests have their full stars, so the remaining time alone picks the state: the
    // default -1 is locked, 600 is unlocking and 0 is ready.
    const std::vector<Case> cases{
        {{{"ChestWooden", 4}, {"ChestStarter", 3}}, {"Locked", "Locked"}, true},
        {{{"ChestWooden", 4}, {"ChestSilver", 6, 600}, {"ChestStarter", 3}}, {"Locked", "Unlocking", "Locked"}, false},
        {{{"ChestWooden", 4}, {"ChestStarter", 3, 0}}, {"Locked", "Ready"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown.size());
        SetSlots(c.slots);
        ScreenHub* hub = Open();
        ASSERT_NE(hub, nullptr);
        for (std::size_t i = 0; i < c.shown.size(); ++i)
        {
            EXPECT_EQ(Shown(*hub, static_cast<int>(i)), c.shown[i]) << i;
            if (c.shown[i] == "Locked")
            {
                EXPECT_EQ(IsShown(*hub, static_cast<int>(i), "UnlockTab"), c.tabsShown) << i;
                // The tween is checked apart from visibility, because a hidden tab could still
                // have its pointer animating.
                auto* tab = Slot(*hub, static_cast<int>(i))->stateLocked()->unlockTab();
                EXPECT_EQ(tab->pointerTween().isPlaying(), c.tabsShown) << "the pointer nudges only while shown";
            }
        }
    }
    // The hub left open by the loop is the third case's, where slot 1 holds the ready chest.
    EXPECT_EQ(ui::TextOf(*Slot(*controller->GetScreenFromHierarchy<ScreenHub>(eScreenType::Hub), 1)
                              ->gameObject()
                              .FindDescendant("OpenText")),
              "Open");
}

// The fixture's clock moves only when a test changes now, so the frames Open spends do not eat
// into the countdown.
TEST_F(HubTest, AnUnlockingChestThatRunsOutShowsReadyWhileTheOtherTabsStayHidden)
{
    SetSlots({{"ChestWooden", 4}, {"ChestStarter", 3, 5}});
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Shown(*hub, 1), "Unlocking");
    // Five seconds remain, yet the label reads "6s", so the text does not reach zero before the
    // chest is ready.
    EXPECT_EQ(ui::TextOf(*Slot(*hub, 1)->gameObject().FindDescendant("Countdown")), "6s");
    // Six seconds pass the five that remained; the frames after it let the slot notice.
    now += 6s;
    Frames(2);
    EXPECT_EQ(Shown(*hub, 1), "Ready") << "the timer ran out on the client, without a server read";
    // Only the expired slot is refreshed: the locked one learns nothing of it until the next full refresh.
    EXPECT_FALSE(IsShown(*hub, 0, "UnlockTab"));
}

// After a battle the slot at 1 of 4 stars gets 3 more, and a new slot 2 stars: they fly one by one, slot by
// slot, and the last star of a full chest shows the chest as the cache has it.
TEST_F(HubTest, StarsFlyInOneByOneUntilEachSlotShowsItsCachedState)
{
    // The cached end state: the wooden chest is full at 4 of 4 and the starter has 2 of its 3.
    SetSlots({{"ChestWooden", 4}, {"ChestStarter", 2}});
    const auto before = cache().userStarSystemData();
    // The state from before the battle, from which the display starts. The differences to the
    // cache are the stars that fly: 3 for the first slot, 2 for the second.
    ScreenHubUIStarChestRewards::SetIconSpewData(ScreenHubUIStarChestRewardsIconSpewData(
        {960.0f, 600.0f}, {UserStarSystemSlot(eStarSystemSlotState::Unacquired, "ChestWooden", 1, -1, now),
                           UserStarSystemSlot(eStarSystemSlotState::Unacquired, "ChestStarter", 0, -1, now)}));
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(ScreenHubUIStarChestRewards::spewData()) << "taken when the panel set up";

    // Each history starts with what the slot shows once the hub is open and grows only when the
    // text changes, so the comparison at the end is independent of how many frames a star takes.
    std::vector<std::string> first{Shown(*hub, 0)};
    std::vector<std::string> second{Shown(*hub, 1)};
    std::size_t mostIcons = 0;
    bool secondMovedEarly = false;
    // Twelve seconds are 360 frames, enough for all five stars to land.
    for (int frame = 0; frame < FramesFor(12.0f); ++frame)
    {
        Frames(1);
        // The first slot is recorded before the second, so if both changed in the same frame the
        // check for an early move would already see "Locked".
        if (first.back() != Shown(*hub, 0))
            first.push_back(Shown(*hub, 0));
        if (second.back() != Shown(*hub, 1))
        {
            second.push_back(Shown(*hub, 1));
            secondMovedEarly = secondMovedEarly || first.back() != "Locked";
        }
        // The peak is sampled after each frame, so two stars in the air together on this slot
        // would show as 2.
        mostIcons = std::max(mostIcons, Slot(*hub, 0)->iconSpew()->liveIconCount());
    }
    // There is no "4/4": the last star fills the chest and the slot switches to its cached state.
    // The second slot ends at "2/3" because it is still one star short.
    EXPECT_EQ(first, (std::vector<std::string>{"1/4", "2/4", "3/4", "Locked"}));
    EXPECT_EQ(second, (std::vector<std::string>{"0/3", "1/3", "2/3"}));
    EXPECT_FALSE(secondMovedEarly) << "the slots fill in order";
    EXPECT_EQ(mostIcons, 1u) << "one star at a time";
    EXPECT_FALSE(hub->starChestRewards()->isStarAnimationPlaying());
    EXPECT_EQ(cache().userStarSystemData(), before) << "the display copies never touch the cache";
}

// The spew data is consumed by the first hub that sets up, so a second hub has nothing to animate
// from and must show the cache directly.
TEST_F(HubTest, LeavingTheHubMidAnimationNeverReplaysTheStars)
{
    SetSlots({{"ChestWooden", 4}});
    ScreenHubUIStarChestRewards::SetIconSpewData(ScreenHubUIStarChestRewardsIconSpewData(
        {960.0f, 600.0f}, {UserStarSystemSlot(eStarSystemSlotState::Unacquired, "ChestWooden", 1, -1, now)}));
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    // Two seconds let one star land, taking the slot from 1 to 2 of 4. The assertion matters
    // because leaving after the animation ended would prove nothing.
    Frames(FramesFor(2.0f));
    ASSERT_EQ(Shown(*hub, 0), "2/4") << "mid-animation";

    // The player leaves (here straight into a new hub, as the shipyard's back button would).
    hub = Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Shown(*hub, 0), "Locked") << "the cached state at once";
    // Six more seconds are watched frame by frame, so a replay that started late would be caught
    // too.
    for (int frame = 0; frame < FramesFor(6.0f); ++frame)
    {
        Frames(1);
        ASSERT_EQ(Slot(*hub, 0)->iconSpew()->liveIconCount(), 0u) << "no star flies again";
        ASSERT_EQ(Shown(*hub, 0), "Locked");
    }
}

// Levels 2 and 3 sit on either side of the threshold. The pointer's tween must follow the button's
// visibility, both when the hub opens and when the button is toggled.
TEST_F(HubTest, TheInviteButtonShowsFromReputationThreeWithItsPointer)
{
    for (int level : {2, 3})
    {
        SetReputation(level);
        ScreenHub* hub = Open();
        ASSERT_NE(hub, nullptr);
        GameObject* invite = hub->gameObject().FindDescendant("InviteButton");
        ASSERT_NE(invite, nullptr);
        EXPECT_EQ(invite->activeInHierarchy(), level >= 3) << level;
        auto* button = invite->GetComponent<ScreenHubUIInviteButton>();
        EXPECT_EQ(button->pointerTween().isPlaying(), level >= 3) << level;
        if (level < 3)
            continue;
        auto* pointer = invite->FindDescendant("Pointer")->GetComponent<RectTransform>();
        // Shown again from rest, it swings down along its own up axis and back.
        invite->SetActive(false);
        // Read while the button is hidden, when the killed tween has put the pointer back at rest.
        // Reading it in mid-swing would shift every expected position below.
        const float rest = pointer->anchoredPosition().y;
        invite->SetActive(true);
        // One duration carries the pointer out by kPointerDistance and a second one brings it
        // back. The tolerance of 1.5 covers durations that do not fall exactly on a frame.
        Frames(FramesFor(ScreenHubUIInviteButton::kPointerDuration));
        EXPECT_NEAR(pointer->anchoredPosition().y, rest + ScreenHubUIInviteButton::kPointerDistance, 1.5f);
        Frames(FramesFor(ScreenHubUIInviteButton::kPointerDuration));
        EXPECT_NEAR(pointer->anchoredPosition().y, rest, 1.5f);
        invite->SetActive(false);
        EXPECT_FALSE(button->pointerTween().isPlaying()) << "killed when hidden";
        // An exact comparison, since hiding has to restore the stored position and not merely stop
        // near it.
        EXPECT_EQ(pointer->anchoredPosition().y, rest);
    }
}

// Only a count of exactly 1 skips the battle select; 0 and 2 guard both sides of it.
TEST_F(HubTest, TheBattleButtonSailsStraightOnOnlyAfterTheFirstBattle)
{
    for (const auto& [count, expected] :
         {std::pair{0, eScreenType::BattleSelect}, {1, eScreenType::FindUsers}, {2, eScreenType::BattleSelect}})
    {
        SetBattlesComplete(count);
        ASSERT_NE(Open(), nullptr);
        Press("BattleButton");
        // Each pass also checks that the other screen was not queued, which a button that queued
        // both would fail.
        const eScreenType other =
            expected == eScreenType::FindUsers ? eScreenType::BattleSelect : eScreenType::FindUsers;
        EXPECT_TRUE(controller->IsScreenInQueueToActivate(expected)) << count;
        EXPECT_FALSE(controller->IsScreenInQueueToActivate(other)) << count;
        // Lets the queued request run out, so it cannot satisfy the checks of the next count.
        Settle();
    }
}

TEST_F(HubTest, AListWithoutJorosRestSendsTheSecondBattleToTheBattleSelectWithAnError)
{
    // Only the land changes; the battle keeps its Joros Rest id. The outcome therefore turns on
    // the battle's land and not on its id.
    SetBattlesComplete(1, "LandFireLands");
    ASSERT_NE(Open(), nullptr);
    // Created after the hub has opened, so the count of one error is about the press and not about
    // loading.
    LogCapture log;
    Press("BattleButton");
    EXPECT_TRUE(controller->IsScreenInQueueToActivate(eScreenType::BattleSelect));
    EXPECT_EQ(log.Errors("LandJorosRest"), 1);
    Settle();
}

TEST_F(HubTest, TheEditButtonsBadgeShowsWhileTokensPayForALevelAndThePressOpensTheShipyard)
{
    // Level 2 of the hull costs 10 tokens and 50 gold. No gold balance is set here, so the badge
    // is expected from the tokens alone.
    cache().SetCatalog({{"UnitUserHullCaravel", "Hull", {}, R"({"levels": {"2": {"requiredTokens": 10,
        "requiredGold": 50}}})"}});
    ScreenHub* hub = nullptr;
    // One token short and exactly enough: the price itself must already light the badge.
    for (const auto& [tokens, shown] : {std::pair{"9", false}, {"10", true}})
    {
        cache().SetInventory({{"UnitUserHullCaravel", "Hull", {{"level", "1"}, {"tokens", tokens}}}});
        // The hub is opened afresh for each inventory, so the badge is judged from the cache as it
        // stands at opening.
        hub = Open();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(ui::IsVisible(*hub->gameObject().FindDescendant("NotificationBadge")), shown) << tokens;
    }
    Press("EditButton");
    EXPECT_TRUE(controller->IsScreenInQueueToActivate(eScreenType::Shipyard));
    Settle();
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::Hub)) << "every screen goes";
}

TEST_F(HubTest, ChestsOpenTheStarSlotScreenOrTheChestByTheirShownState)
{
    // With 2 of 4 stars the first chest is collecting, the second is full and locked, and the
    // third is ready because its time is 0. The first two lead to the star slot screen, the ready
    // one to its reward.
    SetSlots({{"ChestWooden", 2}, {"ChestStarter", 3}, {"ChestSilver", 6, 0}});
    for (const auto& [slot, expected] :
         {std::pair{0, eScreenType::StarSlot}, {1, eScreenType::StarSlot}, {2, eScreenType::ChestReward}})
    {
        // Each press ends with the screens changing, so the next slot needs a hub of its own.
        ScreenHub* hub = Open();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(PressChest(*hub, slot)) << slot;
        EXPECT_TRUE(controller->IsScreenInQueueToActivate(expected)) << slot;
        Settle();
    }
}

// Puts a real analytics controller in front of a transport that keeps only the locked feature
// events, so a test can compare what was sent, in order.
class HubAnalyticsTest : public HubTest
{
protected:
    HubAnalyticsTest()
    {
        // The folder has to exist before the controller is pointed at it. Its name carries the
        // process id, so test processes running side by side do not share a queue.
        std::filesystem::create_directories(folder);
        analytics = world.CreateObject("Analytics")->AddComponent<AnalyticsController>();
        analytics->UseFolder(folder);
        analytics->IdentifyUser("hub-test");
        analytics->SetTransport({[] { return true; },
                                 [this](Json batch) -> Task<>
                                 {
                                     // Batches may carry other events too; these are filtered out,
                                     // and the properties are kept as JSON text for a plain
                                     // comparison.
                                     for (const Json& event : batch["events"])
                                         if (event["name"] == ScreenHub::kLockedFeatureEvent)
                                             features.push_back(event["properties"].dump());
                                     co_return;
                                 }});
        world.SetService(analytics);
    }
    // The service is withdrawn here because the world that owns the controller is destroyed only
    // later, with the base fixture.
    ~HubAnalyticsTest() override { world.SetService<AnalyticsController>(nullptr); }

    // Left in the test folder: the controller writes its queue until the world goes.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("hub-analytics-" + std::to_string(::getpid()));
    AnalyticsController* analytics = nullptr;
    std::vector<std::string> features;
};

TEST_F(HubAnalyticsTest, TheComingSoonButtonsSayWhatIsLockedAndTheShopShakesInPlace)
{
    // Level 3 is needed for the invite button pressed further down.
    SetReputation(3);
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);

    auto* shop = hub->gameObject().FindDescendant("ShopButton")->GetComponent<RectTransform>();
    // Taken before any press, so both later distances are measured from the true resting place.
    const glm::vec2 rest = shop->anchoredPosition();
    // Short frames: at 30 a second every frame of this punch lands on a swing's turning point.
    auto frames = [this](float seconds)
    {
        // Ticks of 10 ms instead of the fixture's 33 ms, so the sample at 0.05 seconds falls
        // inside a swing.
        for (float t = 0.0f; t < seconds; t += 0.01f)
            world.Tick(0.01f);
    };
    Press("ShopButton");
    frames(0.05f);
    EXPECT_GT(glm::distance(shop->anchoredPosition(), rest), 1.0f) << "shaking";
    // This press arrives while the button is displaced. If the new punch took that position as its
    // rest, the button would end up away from where it started.
    Press("ShopButton");
    // The whole second punch plus a margin, so what is measured is the place where the button
    // comes to rest.
    frames(ScreenHubUIShopButton::kPunchDuration + 0.05f);
    EXPECT_NEAR(glm::distance(shop->anchoredPosition(), rest), 0.0f, 1e-3f) << "a second press does not walk it away";

    Press("InviteButton");
    Settle();
    ASSERT_EQ(controller->currentScreen()->screenType(), eScreenType::GenericPopup);
    EXPECT_TRUE(controller->IsScreenInHierarchy(eScreenType::Hub)) << "the hub is cached under the popup";
    EXPECT_EQ(ui::TextOf(*ui::FindElement(world, "Title")), "Invite Friends");
    Press("CloseButton");
    Settle();
    EXPECT_EQ(controller->currentScreen()->screenType(), eScreenType::Hub);

    // Events wait in the controller's queue until the send interval is over, so the test runs half
    // a second past it before reading the list.
    Frames(FramesFor(AnalyticsController::kSendIntervalSeconds + 0.5f));
    // Shop appears twice because each press reports, even one made during the shake. The
    // properties are a list of name and value pairs, and the match is on the exact text.
    EXPECT_EQ(features, (std::vector<std::string>{R"([["Feature Name","Shop"]])", R"([["Feature Name","Shop"]])",
                                                  R"([["Feature Name","Invite Friends"]])"}));
}

} // namespace
} // namespace sf::testing
