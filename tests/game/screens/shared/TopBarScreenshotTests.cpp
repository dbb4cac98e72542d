/*
 * Renders the top bar in a real GL window and captures it, once at rest and twice around a reward
 * flight. The first test counts coloured pixels in parts of the top strip; the second checks only
 * that its mid-flight capture is not empty. Both fill the cache first, then place the bar over a
 * backdrop, set it up and let frames pass before the capture.
 */
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/shared/TopBarFixture.h"

namespace sf::testing
{
namespace
{

// The top bar drawn for real over a plain screen: the sea backdrop the overlays use, at a phone's shape.
class TopBarScreenshotTest : public TopBarTestOn<test::GlTestWindow>
{
protected:
    void SetUp() override
    {
        test::GlTestWindow::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be checked
        // here before the display is touched.
        if (IsSkipped())
            return;
        // The display and the UI system each hold a screen size, and the two are kept equal.
        Display::Get().SetScreenSize({1280, 720});
        ui.SetScreenSize(glm::vec2(1280, 720));
    }

    ScreenSharedUITopBar* PlaceOverBackdrop()
    {
        ScreenSharedUITopBar* bar = PlaceTopBar();
        if (bar == nullptr)
            return nullptr;
        // The backdrop goes under the canvas that PlaceTopBar made, next to the bar.
        GameObject* canvas = bar->gameObject().parent();
        GameObject* backdrop = world.CreateObject("Backdrop", canvas);
        backdrop->AddComponent<RectTransform>()->Stretch();
        backdrop->AddComponent<UIImage>()->SetSprite("UI/Common/Backdrop");
        // Siblings draw in order, so the backdrop, created after the bar, must move to the front
        // of the list or it would cover it.
        backdrop->GetComponent<RectTransform>()->SetAsFirstSibling();
        return bar;
    }

    Image Shot(const std::string& fileName) { return CaptureAndKeep(world, SALTFIRE_SCREENSHOT_DIR, fileName); }
};

TEST_F(TopBarScreenshotTest, TheBarReadsAcrossTheTopOfAScreen)
{
    SetGold(12345);
    SetReputation(3, 60, "[1, 2]");
    ScreenSharedUITopBar* bar = PlaceOverBackdrop();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(ScreenSharedUITopBarMainButton::eType::Settings);
    Frames(FramesFor(1.0f));

    const Image image = Shot("top_bar.png");
    ASSERT_FALSE(image.empty());
    // The colour tests are loose bands that allow for shading. On a 1280 by 720 image they are
    // applied to rows 0 to 90, with the coin sought from column 960 on and the button before
    // column 106.
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 130 && b < 110; };
    const auto blue = [](int r, int, int b) { return b > 180 && r < 140; };
    // The coin at the right, the settings button at the left, the XP fill beside the badge.
    EXPECT_GT(test::CountPixels(image, image.width * 3 / 4, image.width, 0, image.height / 8, gold), 300) << "the coin";
    EXPECT_GT(test::CountPixels(image, 0, image.width / 12, 0, image.height / 8, blue), 300) << "the round button";
    EXPECT_GT(test::CountPixels(image, image.width / 12, image.width / 2, 0, image.height / 8, gold), 300)
        << "the badge";
}

TEST_F(TopBarScreenshotTest, RewardsFlyIntoTheBar)
{
    SetGold(600);
    SetReputation(3, 120, "[1, 2]");
    // Both sets of spew data must be in place before SetUp, which takes them. Gold flies from 350
    // up to the cached 600, reputation from 90 XP at level 2 up to 120 XP at level 3.
    ScreenSharedUITopBarCurrencyGold::SetIconSpewData(ScreenSharedUITopBarCurrencyGoldIconSpewData({960, 500}, 350));
    ScreenSharedUITopBarReputationBar::SetIconSpewData(
        ScreenSharedUITopBarReputationBarIconSpewData({760, 560}, 90, 2));
    ScreenSharedUITopBar* bar = PlaceOverBackdrop();
    ASSERT_NE(bar, nullptr);
    bar->SetUp(ScreenSharedUITopBarMainButton::eType::Back);
    // Icons are still on their way at 1.2 s; the further 4 s let them land and the counters
    // finish.
    Frames(FramesFor(1.2f));
    const Image image = Shot("top_bar_rewards_flying.png");
    ASSERT_FALSE(image.empty());
    Frames(FramesFor(4.0f));
    Shot("top_bar_rewards_arrived.png");
}

} // namespace
} // namespace sf::testing
