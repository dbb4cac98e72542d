#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/render/FollowCamera.h"
#include "game/input/UIInputJoystick.h"
#include "game/screens/battle/ScreenWorldUIInput.h"
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/screens/battle/ScreenWorldUIPromptRespawn.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitPlayerCompass.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/launcher/HandSailedBattle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace sf::testing
{
namespace
{

// A hand-sailed battle drawn for real at a phone's shape: what a player sees with both thumbs down.
class HandSailedBattleScreenshotTest : public test::GlTestWindow
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        if (IsSkipped())
            return;
        Display::Get().SetScreenSize({960, 540});
        battle = std::make_unique<HandSailedBattle>(5);
    }
    void TearDown() override
    {
        battle.reset();
        GlTestWindow::TearDown();
    }

    Image Keep(const std::string& fileName)
    {
        return CaptureAndKeep(battle->world(), test::ScreenshotFolder(), fileName);
    }

    static UIInputJoystick* Stick(const ScreenWorldUIInput& hud, const char* name)
    {
        GameObject* object = hud.gameObject().FindDescendant(name);
        return object != nullptr ? object->GetComponent<UIInputJoystick>() : nullptr;
    }

    std::unique_ptr<HandSailedBattle> battle;
};

TEST_F(HandSailedBattleScreenshotTest, BothThumbsDownShowTheSticksTheAimLineTheCompassAndTheChargedSpecial)
{
    ASSERT_TRUE(battle->RunUntilSailable());
    // Steer away from the raiders and aim across the bow, so the nearest raider is out of sight for the
    // compass; the picture is taken with both thumbs still down.
    const glm::vec2 towards = battle->TowardsNearestRaider();
    battle->hands.Drag(kSteeringStick, kSteeringStick - towards * 0.15f, 3.0f);
    battle->hands.Drag(kFireStick, kFireStick + glm::vec2(-towards.y, towards.x) * 0.15f, 3.0f);
    battle->RunFor(0.8f);

    ScreenWorld* screen = ScreenWorld::Current();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUIInput* hud = screen->uiInput();
    ASSERT_NE(hud, nullptr);
    for (const char* name : {"JoystickMovement", "JoystickAction"})
    {
        const UIInputJoystick* stick = Stick(*hud, name);
        ASSERT_NE(stick, nullptr) << name;
        EXPECT_TRUE(stick->joystickHeld()) << name;
        EXPECT_GT(glm::length(stick->Value()), 0.3f) << name << " is pushed off centre";
    }
    const auto* compass = battle->player()->gameObject().GetComponentInChildren<WorldUnitPlayerCompass>();
    ASSERT_NE(compass, nullptr);
    EXPECT_NE(compass->shownPointer(), nullptr) << "the compass points at a raider out of sight";
    ASSERT_NE(hud->specialButton(), nullptr);
    EXPECT_TRUE(hud->specialButton()->isPlayingDefaultAnimation()) << "the special starts charged";

    const Image image = Keep("hand_sailed_battle.png");
    ASSERT_FALSE(image.empty());
    // Round the ship in the middle of the picture: the aim line's white and the compass arrow's red (the ship
    // alone, its sails and bars, gives about 60 and 50).
    const int x0 = image.width / 4, x1 = 3 * image.width / 4, y0 = image.height / 4, y1 = 3 * image.height / 4;
    const int white =
        test::CountPixels(image, x0, x1, y0, y1, [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; });
    const int red =
        test::CountPixels(image, x0, x1, y0, y1, [](int r, int g, int b) { return r > 200 && g < 120 && b < 100; });
    std::cout << "aim line " << white << " px, compass arrow " << red << " px\n";
    EXPECT_GT(white, 300) << "the aim line";
    EXPECT_GT(red, 120) << "the compass arrow";
}

TEST_F(HandSailedBattleScreenshotTest, TheCameraCloseToThePlayersShipShowsItWholeAndLit)
{
    // A desktop's shape at the quality a desktop gets, the follow camera brought in close over the stern
    // quarter while the ship sails: what a player sees of their own ship.
    battle.reset();
    Display::Get().SetScreenSize({1280, 720});
    renderer->SetQuality(eRenderQuality::High);
    battle = std::make_unique<HandSailedBattle>(5);
    ASSERT_TRUE(battle->RunUntilSailable());
    battle->hands.Drag(kSteeringStick, kSteeringStick + glm::vec2(0.05f, 0.15f), 2.5f);
    ScreenWorld* screen = ScreenWorld::Current();
    ASSERT_NE(screen, nullptr);
    FollowCamera* rig = screen->followCamera();
    ASSERT_NE(rig, nullptr);
    rig->SetFollowOffset({10.0f, 6.5f, -10.0f});
    rig->SetLookAtOffset({0.0f, 1.5f, 0.5f});
    rig->SnapToTarget();
    battle->RunFor(2.0f);

    const Image image = Keep("player_ship_close.png");
    ASSERT_FALSE(image.empty());
    // The ship fills the middle of the picture: little of it is open sea.
    const int x0 = image.width / 3, x1 = 2 * image.width / 3, y0 = image.height / 3, y1 = 2 * image.height / 3;
    const int sea = test::CountPixels(image, x0, x1, y0, y1, [](int r, int, int b) { return b > r + 60; });
    EXPECT_LT(sea, (x1 - x0) * (y1 - y0) / 2) << "the ship covers most of the middle";
}

TEST_F(HandSailedBattleScreenshotTest, ASunkPlayerSeesTheRespawnPrompt)
{
    // With allies afloat the battle goes on (alone, the player's sinking would end it).
    battle.reset();
    battle = std::make_unique<HandSailedBattle>(5, 3);
    ASSERT_TRUE(battle->RunUntilSailable());
    battle->player()->base()->health()->Kill();
    ASSERT_TRUE(battle->RunUntil(
        [&] { return HasAllFlags(ScreenWorld::Current()->worldStatus(), eScreenWorldStatus::Respawn); }, 5.0f));
    battle->RunFor(1.0f);
    EXPECT_FALSE(HasAllFlags(ScreenWorld::Current()->worldStatus(), eScreenWorldStatus::Ended))
        << "the crew sails on while the player waits";
    const Image image = Keep("hand_sailed_respawn.png");
    ASSERT_FALSE(image.empty());
}

} // namespace
} // namespace sf::testing
