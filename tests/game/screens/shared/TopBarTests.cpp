/*
 * Checks what the top bar shows and does as the cached gold and reputation change, and where its
 * buttons lead. Values reach the bar in two ways: SetUp reads the cache, and a later cache change
 * is picked up while the bar is shown. Static spew data, when set beforehand, supplies the old
 * value to start from and makes icons fly before the display catches up. Tests therefore set the
 * cache and spew data first, then tick frames and sample the widgets, since the animated values
 * lag behind the cache.
 */
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestHooks.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/IconSpewUI.h"
#include "game/ui/NumberTextUI.h"
#include "tests/game/screens/shared/TopBarFixture.h"

#include <cmath>

namespace sf::testing
{
namespace
{

using eType = ScreenSharedUITopBarMainButton::eType;

// Failures come back as marker text instead of a null, so a comparison prints what went wrong, for
// example <missing LevelText>.
std::string Text(World& world, const std::string& name)
{
    GameObject* object = ui::FindElement(world, name);
    return object ? ui::TextOf(*object).value_or("<no text>") : "<missing " + name + ">";
}

// Shown or not.
GameObject& Part(ScreenSharedUITopBar& bar, const std::string& name)
{
    GameObject* part = bar.gameObject().FindDescendant(name);
    // A reference cannot be null, so a missing part throws, which GoogleTest reports as a failure
    // of the running test.
    if (part == nullptr)
        throw std::runtime_error("the top bar has no " + name);
    return *part;
}

// The number on the counter at this moment, which can trail the cached balance while it counts.
int GoldShown(ScreenSharedUITopBar& bar)
{
    return bar.goldCurrency()->currency()->number()->value();
}

TEST_F(TopBarTest, TheTemplateNamesItsPartsAsTheBarsFields)
{
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    // These are assertions that stop the test, because the lines below dereference the same
    // pointers.
    ASSERT_NE(bar->mainButton(), nullptr);
    ASSERT_NE(bar->goldCurrency(), nullptr);
    ASSERT_NE(bar->reputationLevelBar(), nullptr);
    EXPECT_EQ(bar->mainButton()->gameObject().name(), "MainButton");
    EXPECT_EQ(bar->goldCurrency()->gameObject().name(), "GoldCurrency");
    EXPECT_EQ(bar->reputationLevelBar()->gameObject().name(), "ReputationLevelBar");
    EXPECT_NE(bar->goldCurrency()->currency(), nullptr);
    EXPECT_NE(bar->goldCurrency()->iconSpew(), nullptr);
    EXPECT_NE(bar->reputationLevelBar()->fillBar(), nullptr);
    EXPECT_NE(bar->reputationLevelBar()->iconSpew(), nullptr);
    EXPECT_NE(ui::FindElement(world, "NotificationBadge"), nullptr);
    EXPECT_NE(ui::FindElement(world, "NextReward"), nullptr);
}

TEST_F(TopBarTest, SetUpShowsTheCachedGoldAndReputation)
{
    SetGold(1234);
    SetReputation(2, 40, "[1]");
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    Frames(1);

    EXPECT_EQ(GoldShown(*bar), 1234);
    EXPECT_EQ(Text(world, "LevelText"), "2");
    EXPECT_EQ(Text(world, "XpText"), "40 / 100");
    // 40 of the 100 XP that level 3 requires is a fill of 0.4.
    EXPECT_NEAR(bar->reputationLevelBar()->fillBar()->fillFraction(), 0.4f, 1e-4f);
    // Level 2 is reached and not claimed: its reward waits.
    GameObject* badge = &Part(*bar, "NotificationBadge");
    EXPECT_TRUE(badge->activeSelf());
    // The next reward is level 3's gold.
    GameObject* next = &Part(*bar, "NextReward");
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(Text(world, "NextReward"), "Next Reward");
    EXPECT_EQ(ui::SpriteOf(*next->FindDescendant("Icon")).value_or(""), "IconCurrencyGoldMedium");

    SetReputation(2, 40, "[1, 2]");
    // No frame is ticked after this second SetUp, so the badge must be updated within the call.
    // The pointer from before stays good because the same bar is set up again.
    bar->SetUp(eType::Settings);
    EXPECT_FALSE(badge->activeSelf()) << "a claimed level shows no badge";
}

TEST_F(TopBarTest, TheRoadsLastLevelShowsAFullBarAndNoNextReward)
{
    SetReputation(5, 0, "[1, 2, 3, 4]");
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    Frames(1);

    // Level 5 has no level after it to supply a requirement. Dividing 0 XP by a requirement of 0
    // would give NaN, hence the separate check before the comparison.
    const float fill = bar->reputationLevelBar()->fillBar()->fillFraction();
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_FLOAT_EQ(fill, 1.0f);
    EXPECT_EQ(Text(world, "XpText"), "Max Reputation");
    EXPECT_EQ(Text(world, "LevelText"), "5");
    EXPECT_FALSE(Part(*bar, "NextReward").activeSelf());
    EXPECT_TRUE(Part(*bar, "NotificationBadge").activeSelf()) << "level 5 is not claimed";
}

// A battle paid 250 gold: the counter starts at the old balance, the coins fly, and the count goes up
// only once the first coin arrives (0.95 of the 2 s flight after the burst).
TEST_F(TopBarTest, GoldFromABattleFliesInThenCountsUp)
{
    // The cache ends at 1000 before the bar exists, so the 750 shown at first can only come from
    // the spew data.
    SetGold(750);
    SetGold(1000);
    ScreenSharedUITopBarCurrencyGold::SetIconSpewData(ScreenSharedUITopBarCurrencyGoldIconSpewData({960, 540}, 750));
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    IconSpewUI& spew = *bar->goldCurrency()->iconSpew();

    EXPECT_EQ(GoldShown(*bar), 750);
    EXPECT_FALSE(ScreenSharedUITopBarCurrencyGold::spewData().has_value()) << "the data is taken once";
    Frames(FramesFor(0.7f));
    // 250 coins asked for; the widget shows its most.
    EXPECT_EQ(spew.liveIconCount(), 10u);
    Frames(FramesFor(1.0f)); // 1.7 s: none has arrived
    EXPECT_EQ(GoldShown(*bar), 750);

    // Collects each new value the counter shows, skipping repeats from frame to frame. The window
    // runs from 1.7 s to 3.2 s and so spans the first arrival.
    std::vector<int> shown;
    for (int i = 0; i < FramesFor(1.5f); ++i)
    {
        Frames(1);
        if (shown.empty() || shown.back() != GoldShown(*bar))
            shown.push_back(GoldShown(*bar));
    }
    // A counter that jumped would leave two values, 750 and 1000; a third proves a step between
    // them.
    ASSERT_GE(shown.size(), 3u) << "the counter counts through values between";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 1000);
}

// One change of the balance from 500 and what the bar should show for it, early on and when it has
// settled.
struct GoldCase
{
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    bool spewData;
    // Used only when spewData is true.
    int fromValue;
    int balanceAfter;
    std::size_t iconsFlying;
    // A negative value skips the early check, for the case where the counter is already moving and
    // has no fixed value to compare.
    int shownAtOnce;
    int shownAtEnd;
};

class GoldCounterCases : public TopBarTest, public ::testing::WithParamInterface<GoldCase>
{
};

// A change of the balance while the bar is shown: counted to at once without a reward to show, flown in
// when a reward screen left spew data, and shown as it is when the reward brought nothing new.
TEST_P(GoldCounterCases, ABalanceChangeWhileShown)
{
    const GoldCase& c = GetParam();
    SetGold(500);
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Back);
    Frames(1);
    ASSERT_EQ(GoldShown(*bar), 500);
    // The spew data has to be there before the balance changes, because the change is what makes
    // the shown bar look for it.
    if (c.spewData)
        ScreenSharedUITopBarCurrencyGold::SetIconSpewData(
            ScreenSharedUITopBarCurrencyGoldIconSpewData({400, 300}, c.fromValue));
    SetGold(c.balanceAfter);
    // At 0.3 s the icons are out and none has arrived, so a pending reward still shows its
    // starting value.
    Frames(FramesFor(0.3f));
    EXPECT_EQ(bar->goldCurrency()->iconSpew()->liveIconCount(), c.iconsFlying);
    if (c.shownAtOnce >= 0)
    {
        EXPECT_EQ(GoldShown(*bar), c.shownAtOnce);
    }
    Frames(FramesFor(3.0f));
    EXPECT_EQ(GoldShown(*bar), c.shownAtEnd);
    // Holds for all three cases: the data was either never set or was taken, even when no icon
    // flew.
    EXPECT_FALSE(ScreenSharedUITopBarCurrencyGold::spewData().has_value());
}

// 500 to 503 sends 3 icons. 500 to 450 is no gain, so no icon flies and 450 is shown at once.
INSTANTIATE_TEST_SUITE_P(TopBar, GoldCounterCases,
                         ::testing::Values(GoldCase{"NoRewardCountsAtOnce", false, 0, 520, 0, -1, 520},
                                           GoldCase{"PendingRewardFliesIn", true, 500, 503, 3, 500, 503},
                                           GoldCase{"SpentWhileARewardWaited", true, 500, 450, 0, 450, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 2 at 80 / 100 to level 4 at 30: the bar fills to the top of level 2, shows level 3 from 0, fills
// to level 4's requirement, shows level 4 from 0, then fills to 30 of level 5's 250.
TEST_F(TopBarTest, ReputationGainedOverTwoLevelsFillsTheBarOncePerLevel)
{
    // The cache already holds the final state; the spew data below gives the XP first, then the
    // level, to start from.
    SetReputation(4, 30, "[1, 2]");
    ScreenSharedUITopBarReputationBar::SetIconSpewData(
        ScreenSharedUITopBarReputationBarIconSpewData({960, 700}, 80, 2));
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    ScreenSharedUITopBarReputationBar& reputation = *bar->reputationLevelBar();
    FillBarUI& fill = *reputation.fillBar();
    EXPECT_EQ(reputation.displayedLevel(), 2);
    EXPECT_EQ(Text(world, "XpText"), "80 / 100");
    EXPECT_NEAR(fill.fillFraction(), 0.8f, 1e-4f);
    EXPECT_EQ(reputation.iconSpew()->liveIconCount(), 1u) << "the first of ten icons at once";

    // What the bar went through while it displayed one level: the range of its fill and the last
    // XP text before the level changed.
    struct Seen
    {
        int level;
        float lowest;
        float highest;
        std::string lastText;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < FramesFor(8.0f); ++i)
    {
        Frames(1);
        const float f = fill.fillFraction();
        // A new record begins whenever the displayed level differs from the last one. Going back
        // to an earlier level would add another record, so exactly three records show that levels
        // 2, 3 and 4 each came once and in order.
        if (seen.empty() || seen.back().level != reputation.displayedLevel())
            seen.push_back({reputation.displayedLevel(), f, f, ""});
        seen.back().lowest = std::min(seen.back().lowest, f);
        seen.back().highest = std::max(seen.back().highest, f);
        seen.back().lastText = Text(world, "XpText");
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].level, 2);
    EXPECT_GT(seen[0].highest, 0.99f);
    EXPECT_EQ(seen[1].level, 3);
    EXPECT_LT(seen[1].lowest, 0.1f) << "level 3 starts from an empty bar";
    EXPECT_GT(seen[1].highest, 0.99f);
    EXPECT_EQ(seen[1].lastText, "200 / 200");
    EXPECT_EQ(seen[2].level, 4);
    // The fill ends at 30 / 250 = 0.12, so a low under 0.05 shows that it rose from the bottom
    // instead of starting at its goal.
    EXPECT_LT(seen[2].lowest, 0.05f);
    EXPECT_EQ(seen[2].lastText, "30 / 250");
    EXPECT_NEAR(fill.fillFraction(), 30.0f / 250.0f, 1e-3f);
    EXPECT_EQ(reputation.displayedXp(), 30);
    EXPECT_EQ(Text(world, "LevelText"), "4");
    EXPECT_TRUE(Part(*bar, "NotificationBadge").activeSelf()) << "levels 3 and 4 wait to be claimed";
    // After level 4 the next reward is level 5's XP, so the icon changes from gold to reputation.
    EXPECT_EQ(ui::SpriteOf(*Part(*bar, "NextReward").FindDescendant("Icon")).value_or(""), "IconReputationMedium");
}

// A level reached at the road's end fills the bar to the top and stays full with the maximum text.
TEST_F(TopBarTest, ReachingTheLastLevelEndsOnAFullBar)
{
    SetReputation(4, 150, "[1, 2, 3]");
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    // The bar is on show at 150 / 250 = 0.6 when the last level arrives, without spew data, so it
    // animates from there.
    SetReputation(5, 0, "[1, 2, 3]");
    Frames(FramesFor(3.0f));
    ScreenSharedUITopBarReputationBar& reputation = *bar->reputationLevelBar();
    EXPECT_EQ(reputation.displayedLevel(), 5);
    EXPECT_FLOAT_EQ(reputation.fillBar()->fillFraction(), 1.0f);
    EXPECT_EQ(Text(world, "XpText"), "Max Reputation");
    EXPECT_FALSE(Part(*bar, "NextReward").activeSelf());
}

TEST_F(TopBarTest, TheFillSpeedCoversAnyDistanceInOneSecond)
{
    // The speed is the distance per second without a sign: 0.2 to 0.8 and back both give 0.6, and
    // no distance gives 0.
    EXPECT_FLOAT_EQ(ScreenSharedUITopBarReputationBar::FillSpeed(0.2f, 0.8f), 0.6f);
    EXPECT_FLOAT_EQ(ScreenSharedUITopBarReputationBar::FillSpeed(0.8f, 0.2f), 0.6f);
    EXPECT_FLOAT_EQ(ScreenSharedUITopBarReputationBar::FillSpeed(0.5f, 0.5f), 0.0f);

    // XP 20 to 70 of 100 without a reward screen: still on the way after 0.85 s, there after 1 s.
    SetReputation(2, 20);
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    SetReputation(2, 70);
    FillBarUI& fill = *bar->reputationLevelBar()->fillBar();
    // 0.2 to 0.7 is a speed of 0.5 per second. A steady fill is near 0.625 after 0.85 s, inside
    // both bounds, and the next 0.2 s carry it past the full second.
    Frames(FramesFor(0.85f));
    EXPECT_GT(fill.fillFraction(), 0.4f);
    EXPECT_LT(fill.fillFraction(), 0.695f);
    Frames(FramesFor(0.2f));
    EXPECT_NEAR(fill.fillFraction(), 0.7f, 1e-3f);
}

TEST_F(TopBarTest, TheMainButtonShowsItsTypeAndOpensItsScreenOnce)
{
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Back);
    Frames(2);
    GameObject* icon = bar->mainButton()->gameObject().FindDescendant("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ui::SpriteOf(*icon).value_or(""), "UI/Common/IconBack");
    ASSERT_TRUE(ui::Press(world, "MainButton").reached);
    // The result is not asserted, because only the effect of a second tap matters: it must not
    // queue another hub.
    ui::Press(world, "MainButton");
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Hub));
    // A screen may have left the queue and be activating, so the busy state is counted along with
    // the queued ones.
    EXPECT_EQ(screens->queuedCount() + (screens->isBusy() ? 1u : 0u), 1u) << "two taps, one hub";

    bar->SetMainButtonType(eType::Settings);
    EXPECT_EQ(ui::SpriteOf(*icon).value_or(""), "UI/Common/IconGear");
    EXPECT_EQ(bar->mainButton()->currentType(), eType::Settings);
}

TEST_F(TopBarTest, SettingsOpenOverTheScreen)
{
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    Frames(2);
    ASSERT_TRUE(ui::Press(world, "MainButton").reached);
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Settings));
    // Two seconds of frames let the queued screen load and become current before it is read.
    Frames(FramesFor(2.0f));
    ASSERT_NE(screens->currentScreen(), nullptr);
    EXPECT_EQ(screens->currentScreen()->screenType(), eScreenType::Settings);
}

TEST_F(TopBarTest, PressingTheReputationBarOpensTheRoadWhileTheBarIsEnabled)
{
    ScreenSharedUITopBar* bar = PlaceTopBar();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(eType::Settings);
    Frames(2);
    bar->SetEnabled(false);
    // The press still reaches the bar while it is disabled; it is the bar that does not act on it.
    ASSERT_TRUE(ui::Press(world, "ReputationLevelBar").reached);
    EXPECT_FALSE(screens->IsScreenInQueueToActivate(eScreenType::Reputation));

    bar->SetEnabled(true);
    ASSERT_TRUE(ui::Press(world, "ReputationLevelBar").reached);
    ui::Press(world, "ReputationLevelBar");
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Reputation));
    EXPECT_EQ(screens->queuedCount() + (screens->isBusy() ? 1u : 0u), 1u);
}

} // namespace
} // namespace sf::testing
