#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/battle/ScreenBattleMenuFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace sf
{
namespace
{

using testing::BattleEntry;

// The map and the seats drawn for real, at a phone's shape; the pictures are kept for people and CI.
class BattleMenuScreenshotTest : public testing::ScreenBattleMenuTestOn<test::GlTestWindow>
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        Display::Get().SetScreenSize({1280, 720});
        ui.SetScreenSize(glm::vec2(1280, 720));
        // A player at level 2: the first land open, the second at its lock, the third still locked.
        SetReputationLevel(1);
        SetBattleList(Json{
            {"battlesCompleteCount", 3},
            {"lands",
             {{"LandJorosRest", {{"reputationLock", 1}}},
              {"LandFireLands", {{"reputationLock", 2}}},
              {"LandFrostReach", {{"reputationLock", 4}}}}},
            {"availableBattles",
             {{"BattlePlunderJorosRest1Info", BattleEntry("LandJorosRest", Json::array({1100, 2200, 3200}), 1500)},
              {"BattlePlunderFireLands1Info", BattleEntry("LandFireLands", Json::array({2500, 4800, 7000}), 80)}}}});
    }

    Image Capture(const std::string& fileName) { return CaptureAndKeep(world, SALTFIRE_SCREENSHOT_DIR, fileName); }
};

TEST_F(BattleMenuScreenshotTest, TheMapShowsTheThreeLandsWithTheirButtons)
{
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    Frames(30);
    const Image image = Capture("battle_select.png");
    ASSERT_FALSE(image.empty());
    for (const ScreenBattleSelectUIBattleButton* button : screen->battleButtons())
        ASSERT_NE(button, nullptr);
}

TEST_F(BattleMenuScreenshotTest, FindUsersMidFill)
{
    ScreenFindUsers* screen = OpenFindUsers("BattlePlunderJorosRest1Info");
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 400 && screen->seatedCount() < 3; ++i)
        Frames(1);
    Frames(25); // the third ship halfway to its seat
    ASSERT_EQ(screen->seatedCount(), 3);
    const Image image = Capture("find_users.png");
    ASSERT_FALSE(image.empty());
}

} // namespace
} // namespace sf
