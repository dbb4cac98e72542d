// The reputation road drawn by the GL renderer, kept in the screenshot folder: a player at level 3 with the
// level's gold waiting, then the same road once it is claimed.

#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/hub/ReputationFixture.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

class ReputationScreenshotTest : public ReputationTestOn<test::GlTestWindow>
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        Display::Get().SetScreenSize({1280, 720});
        ui.SetScreenSize(glm::vec2(1280, 720));
    }

    Image Capture(const std::string& fileName) { return CaptureAndKeep(world, test::ScreenshotFolder(), fileName); }
};

TEST_F(ReputationScreenshotTest, TheRoadWithAClaimableLevelAndAfterItsClaim)
{
    LogInAt(3, 120, {1, 2});
    ScreenReputation* screen = OpenReputation();
    ASSERT_NE(screen, nullptr);
    Frames(20);
    const Image before = Capture("reputation-claimable.png");
    ASSERT_FALSE(before.empty());
    // The gold of the claim button and the badges along the track.
    auto gold = [](int r, int g, int b) { return r > 190 && g > 140 && b < 130; };
    EXPECT_GT(test::CountPixels(before, 0, before.width, before.height / 4, before.height, gold), 2000);

    AnswerClaim(R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100, "newBalance": 300}])", 300, 3, 120,
                {1, 2, 3});
    ASSERT_TRUE(Press("ClaimButton"));
    Pump();
    Frames(15);
    Capture("reputation-claimed-coins.png");
    Frames(90);
    const Image after = Capture("reputation-claimed.png");
    ASSERT_FALSE(after.empty());
}

} // namespace
} // namespace sf::testing
