// The component screen drawn for real by the GL renderer, before and after a level-up, kept in the
// screenshot folder for people and CI to look at.

#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/shipyard/ShipyardComponentFixture.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

// Opens the component screen in a real GL window and saves captures of it at chosen moments of a
// level-up, a refusal and a tour of component kinds. Balances are set before each screen opens,
// frames are run so the picture can come to rest, and then Capture draws the world to a named
// file. Apart from one count of gold pixels, the captures are checked only for being non-empty, so
// judging the look is left to whoever opens them.
class ShipyardComponentScreenshotTest : public ShipyardComponentTestOn<test::GlTestWindow>
{
protected:
    void SetUp() override
    {
        // The window's own set-up runs first; Display and the ui are then given the same size, so
        // both work to 1280 by 720.
        GlTestWindow::SetUp();
        Display::Get().SetScreenSize({1280, 720});
        ui.SetScreenSize(glm::vec2(1280, 720));
    }

    Image Capture(const std::string& fileName) { return CaptureAndKeep(world, SALTFIRE_SCREENSHOT_DIR, fileName); }
};

TEST_F(ShipyardComponentScreenshotTest, TheLongshipBeforeAndAfterItsFirstLevelUp)
{
    SetOwned(kLongship, "Hull", 1, 12);
    SetGold(200);
    ScreenShipyardComponent* screen = Open(kLongship);
    ASSERT_NE(screen, nullptr);
    Frames(10);
    const Image before = Capture("shipyard_component_before.png");
    ASSERT_FALSE(before.empty());
    // The gold of the ready button and the rarity frame.
    auto gold = [](int r, int g, int b) { return r > 190 && g > 140 && b < 130; };
    // For a 1280 by 720 capture this searches x from 640 to 1280 and y from 480 to 720, so gold
    // elsewhere on the panel cannot satisfy the check.
    EXPECT_GT(test::CountPixels(before, before.width / 2, before.width, before.height * 2 / 3, before.height, gold),
              1000)
        << "the upgrade button";

    sdk->SetFunctionAnswer("LevelUpUnitComponent", FakeServerSdk::Answer::Result(Json::object()));
    // Changed only after the first capture, so that one still shows level 1 with 12 tokens.
    sdk->inventory.items[0].customData = {{"level", "2"}, {"tokens", "2"}};
    ASSERT_TRUE(Press("UpgradeButton"));
    FinishUpgrade(*screen);
    // Six frames catch the effects under way; the sixty after the capture let them run out.
    Frames(6);
    ASSERT_FALSE(Capture("shipyard_component_upgrading.png").empty());
    Frames(60);
    ASSERT_FALSE(Capture("shipyard_component_after.png").empty());
}

TEST_F(ShipyardComponentScreenshotTest, TheNotEnoughGoldPopupOverThePanel)
{
    SetOwned(kLongship, "Hull", 1, 12);
    // The 12 tokens suffice but 20 gold is short of the 50 asked, so the press leads to the popup.
    SetGold(20);
    ASSERT_NE(Open(kLongship), nullptr);
    ASSERT_TRUE(Press("UpgradeButton"));
    Settle();
    Frames(20);
    ASSERT_EQ(controller->currentScreen()->screenType(), eScreenType::GenericPopup);
    ASSERT_FALSE(Capture("shipyard_component_not_enough_gold.png").empty());
}

TEST_F(ShipyardComponentScreenshotTest, AWeaponACaptainAndAHullAtItsTopLevel)
{
    SetGold(200);
    SetOwned("UnitUserWeaponCannon", "Weapon", 2, 4);
    SetOwned("UnitUserCaptainBosun", "Captain", 1, 30);
    SetOwned(kLongship, "Hull", 10, 0);
    for (const auto& [id, file] : {std::pair{"UnitUserWeaponCannon", "shipyard_component_weapon.png"},
                                   {"UnitUserCaptainBosun", "shipyard_component_captain.png"},
                                   {kLongship, "shipyard_component_maxed.png"}})
    {
        ScreenShipyardComponent* screen = Open(id);
        ASSERT_NE(screen, nullptr);
        Frames(10);
        ASSERT_FALSE(Capture(file).empty());
        // Each screen is closed and settled before the next opens, so no capture shows two of
        // them.
        controller->QueueDeactivation(*screen, PlainEffect());
        Settle();
    }
}

} // namespace
} // namespace sf::testing
