// The hub drawn for real by the GL renderer, kept in the screenshot folder for people and CI to look at:
// the ship on the water, the top bar, and a row of chests in each of their looks.

#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;

// The window fixture is the template's test base, so the cache is filled in the constructor while
// the drawing surface belongs to the later SetUp.
class HubScreenshotTest : public HubTestOn<test::GlTestWindow>
{
protected:
    // The base SetUp runs first. The constructor laid the UI out at 1920 by 1080, so display and
    // UI are then set to the same 1280 by 720; otherwise the layout and the pixel regions the
    // tests count in would not agree.
    void SetUp() override
    {
        GlTestWindow::SetUp();
        Display::Get().SetScreenSize({1280, 720});
        ui.SetScreenSize(glm::vec2(1280, 720));
        cache().SetCurrenciesInfo(Read<CurrenciesInfo>(
            R"({"virtualCurrencies": [{"id": "CurrencyGold", "code": "GD", "hardCap": 999999}]})"));
        // The balance is keyed by the same "GD" code that the currency entry above declares.
        cache().SetVirtualCurrencies({{"GD", 1250}});
        // The road comes from the game's own title data, because the hub fixture fills in only the
        // player's place on it.
        std::ifstream road(catalog.root() / "backend" / "title-data" / "ReputationRoad.json");
        std::stringstream text;
        text << road.rdbuf();
        cache().SetReputationRoad(Read<ReputationRoadInfo>(text.str()));
    }

    Image Capture(const std::string& fileName) { return CaptureAndKeep(world, test::ScreenshotFolder(), fileName); }
};

TEST_F(HubScreenshotTest, TheShipSailsOnTheWaterUnderTheTopBarWithTheChestsBelow)
{
    // Written straight to the cache because SetReputation sends no XP and only level 1 as claimed,
    // while this picture needs 40 XP at level 3.
    cache().SetUserReputationRoad(ServerJson::ReadText<UserReputationDataResponse>(
        R"({"currentXp": 40, "currentLevel": 3, "claimedLevels": [1, 2, 3]})", "test"));
    // A remaining time of 0 makes the first chest ready, 2 of 4 stars leaves the second
    // collecting, and 6 of 6 with the default -1 leaves the third locked. The fourth slot has no
    // record and stays empty.
    SetSlots({{"ChestStarter", 3, 0}, {"ChestWooden", 2}, {"ChestSilver", 6}});
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->unitUserDisplay(), nullptr);
    // Another 45 frames are 1.5 seconds of game time after the screen has settled.
    Frames(45);

    const Image image = Capture("hub.png");
    ASSERT_FALSE(image.empty());
    const int w = image.width;
    const int h = image.height;
    // The sea fills the middle band around the ship; the ship's hull and sails break it up.
    const int sea = test::CountPixels(image, 0, w, h / 3, 2 * h / 3, [](int r, int, int b) { return b > r + 40; });
    // The band is a third of the picture, so w * h / 12 asks for a quarter of it: 76,800 of
    // 307,200 pixels at 1280 by 720.
    EXPECT_GT(sea, w * h / 12) << "water around the ship";
    // Wood counts where red beats blue by more than 20, sails where all three channels are above
    // 200. Blue water meets neither test.
    const int ship =
        test::CountPixels(image, w / 3, 2 * w / 3, h / 4, 2 * h / 3,
                          [](int r, int g, int b) { return r > b + 20 || (r > 200 && g > 200 && b > 200); });
    EXPECT_GT(ship, 400) << "the ship's wood and sails in the middle";
    // The chests' gold outlines in the bottom band, the top bar's gold along the top.
    auto gold = [](int r, int g, int b) { return r > 190 && g > 140 && b < 130; };
    EXPECT_GT(test::CountPixels(image, w / 4, 3 * w / 4, 3 * h / 4, h, gold), 300) << "the chest slots";
    EXPECT_GT(test::CountPixels(image, 0, w, 0, h / 7, gold), 100) << "the top bar";
}

TEST_F(HubScreenshotTest, AChestUnlockingAndTheStarsOnTheirWay)
{
    // The cache holds the state after the battle, the spew data below the state before it: the
    // wooden chest goes from 2 to 4 stars and the starter from 0 to 2, while the unlocking silver
    // chest is the same in both.
    SetSlots({{"ChestWooden", 4}, {"ChestSilver", 6, 3000}, {"ChestStarter", 2}});
    // Must be set before Open, because the panel takes this data when it sets up.
    ScreenHubUIStarChestRewards::SetIconSpewData(ScreenHubUIStarChestRewardsIconSpewData(
        {640.0f, 540.0f}, {UserStarSystemSlot(eStarSystemSlotState::Unacquired, "ChestWooden", 2, -1, now),
                           UserStarSystemSlot(eStarSystemSlotState::Unlocking, "ChestSilver", 6, 3000, now),
                           UserStarSystemSlot(eStarSystemSlotState::Unacquired, "ChestStarter", 0, -1, now)}));
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    // 0.7 seconds come to 21 frames.
    Frames(FramesFor(0.7f));
    const Image image = Capture("hub_stars.png");
    ASSERT_FALSE(image.empty());
}

TEST_F(HubScreenshotTest, TheComingSoonPopupOverTheHub)
{
    // The invite button shows only from reputation 3, and the press below needs it.
    SetReputation(3);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ui::Press(world, "InviteButton").reached);
    Settle();
    Frames(20);
    ASSERT_EQ(controller->currentScreen()->screenType(), eScreenType::GenericPopup);
    const Image image = Capture("hub_coming_soon.png");
    ASSERT_FALSE(image.empty());
}

TEST_F(HubScreenshotTest, TheStarSlotPopupOfAChestStillCollectingStars)
{
    // This table replaces the fixture's whole table, so the hub has to be listed again beside the
    // star slot scene. The generic popup is not linked in this test.
    auto links = std::make_shared<ScreenSceneLinkInfo>();
    links->SetSceneReference(eScreenType::Hub, AssetKey{"Screens/Hub"});
    links->SetSceneReference(eScreenType::StarSlot, AssetKey{"Screens/StarSlot"});
    ScreenDefs::SetSceneLinkInfo(links);
    // Two of four stars give the fill bar something to draw without completing the chest.
    SetSlots({{"ChestWooden", 2}});
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(PressChest(*hub, 0));
    Settle();
    Frames(20);
    ASSERT_EQ(controller->currentScreen()->screenType(), eScreenType::StarSlot);
    const Image image = Capture("star_slot_unacquired.png");
    ASSERT_FALSE(image.empty());
    // The fill bar's blue between the chest and the bottom of the panel.
    const int fill = test::CountPixels(image, image.width / 3, 2 * image.width / 3, 2 * image.height / 3, image.height,
                                       [](int r, int, int b) { return b > r + 60; });
    EXPECT_GT(fill, 200) << "the stars' fill bar";
}

} // namespace
} // namespace sf::testing
