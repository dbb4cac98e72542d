/*
 * Checks how a canvas and the content under a SafeArea component react to the screen's size and to
 * the part of it clear of notches and bars. That part reaches the UI system by two routes: forced
 * on it directly, or worked out from insets set on the Display once the forced screen size is
 * dropped. Element rectangles are read after ForceUpdateCanvases and turned into screen pixels
 * before they are compared. Display is one object shared by the whole process, so the tests that
 * set it reset it first and last.
 */
#include "engine/platform/Display.h"
#include "engine/ui/SafeArea.h"

#include "UITestFixture.h"

namespace sf::testing
{
namespace
{

// A screen's UI as content writes it: a full-bleed background and a content root kept to the safe area,
// with a button in each bottom corner 20 units in from the edges.
struct SafeScreen
{
    Canvas* canvas = nullptr;
    RectTransform* background = nullptr;
    RectTransform* content = nullptr;
    RectTransform* bottomLeft = nullptr;
    RectTransform* bottomRight = nullptr;
};

class SafeAreaTest : public UITest
{
protected:
    SafeScreen MakeScreen()
    {
        SafeScreen s;
        s.canvas = MakeCanvas("UI");
        s.background = MakeElement(s.canvas->gameObject(), "Background");
        s.background->Stretch();
        s.content = MakeElement(s.canvas->gameObject(), "Content");
        s.content->Stretch();
        s.content->gameObject().AddComponent<SafeArea>();
        s.bottomLeft = MakeElement(s.content->gameObject(), "Left", {20, 20}, {200, 100});
        // Anchor and pivot sit on the same corner, so {20, 20} is the distance from the content's
        // corner to the button's own. On the right, x is -20 because inwards is to the left.
        s.bottomLeft->SetAnchors({0, 0}, {0, 0});
        s.bottomLeft->SetPivot({0, 0});
        s.bottomRight = MakeElement(s.content->gameObject(), "Right", {-20, 20}, {200, 100});
        s.bottomRight->SetAnchors({1, 0}, {1, 0});
        s.bottomRight->SetPivot({1, 0});
        return s;
    }

    // An element's rectangle in screen pixels, +y down, as a touch or the safe area sees it.
    UIRect OnScreen(const RectTransform& rect, const Canvas& canvas) const
    {
        const UIRect r = rect.worldRect();
        const glm::vec2 a = UISystem::CanvasToScreen(canvas, r.min, ui.screenSize());
        const glm::vec2 b = UISystem::CanvasToScreen(canvas, r.max, ui.screenSize());
        // The y axis flips on the way to the screen, so r.min, the lower corner, comes out with
        // the larger y. Sorting each axis makes min and max valid again.
        return {glm::min(a, b), glm::max(a, b)};
    }

    static bool Inside(const UIRect& inner, const UIRect& outer)
    {
        // A hundredth of a pixel, to absorb float rounding from the unit conversions.
        constexpr float kSlack = 1e-2f;
        return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
               inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
    }
};

TEST_F(SafeAreaTest, ContentKeepsInsideTheSafeAreaAtEachShapeWhileTheBackgroundFillsTheScreen)
{
    struct Case
    {
        const char* shape;
        glm::vec2 screen;
        UIRect safe;
    };
    const Case cases[] = {
        {"desktop, whole window", {1280, 720}, {{0, 0}, {1280, 720}}},
        {"phone, notch both sides and a home bar", {2400, 1080}, {{132, 0}, {2268, 1017}}},
        {"phone, notch on the left only", {2400, 1080}, {{132, 0}, {2400, 1080}}},
        {"tablet, status and home bars", {2048, 1536}, {{0, 48}, {2048, 1496}}},
    };
    const SafeScreen s = MakeScreen();
    s.canvas->gameObject().GetComponent<CanvasScaler>()->SetScreenMatchMode(eScreenMatchMode::Expand);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        ui.SetScreenSize(c.screen);
        ui.SetSafeArea(c.safe);
        ui.ForceUpdateCanvases();
        // A layout made for the reference resolution fits in the safe part of every shape.
        EXPECT_GE(s.content->size().x, CanvasScaler::kReferenceResolution.x - 0.01f);
        EXPECT_GE(s.content->size().y, CanvasScaler::kReferenceResolution.y - 0.01f);
        // The tighter axis lands exactly on the reference and the other has room to spare. For the
        // first phone the safe part is 2136 by 1017 pixels: 2136 / 1920 = 1.1125 and 1017 / 1080 =
        // 0.9417, so the scale is 0.9417 and the content measures about 2268 by 1080 units.
        EXPECT_NEAR(std::min(s.content->size().x / 1920.0f, s.content->size().y / 1080.0f), 1.0f, 1e-4f);
        const UIRect content = OnScreen(*s.content, *s.canvas);
        EXPECT_NEAR(content.min.x, c.safe.min.x, 0.05f);
        EXPECT_NEAR(content.min.y, c.safe.min.y, 0.05f);
        EXPECT_NEAR(content.max.x, c.safe.max.x, 0.05f);
        EXPECT_NEAR(content.max.y, c.safe.max.y, 0.05f);
        EXPECT_TRUE(Inside(OnScreen(*s.bottomLeft, *s.canvas), c.safe));
        EXPECT_TRUE(Inside(OnScreen(*s.bottomRight, *s.canvas), c.safe));
        // The corner buttons keep their margin from the safe edges, not from the screen's.
        const float scale = s.canvas->scaleFactor();
        // On the first phone 20 units are about 18.8 pixels, so the left button starts near x =
        // 150.8 and the right one ends near y = 998.2.
        EXPECT_NEAR(OnScreen(*s.bottomLeft, *s.canvas).min.x, c.safe.min.x + 20 * scale, 0.05f);
        EXPECT_NEAR(OnScreen(*s.bottomRight, *s.canvas).max.y, c.safe.max.y - 20 * scale, 0.05f);
        const UIRect background = OnScreen(*s.background, *s.canvas);
        EXPECT_NEAR(background.min.x, 0.0f, 0.05f);
        EXPECT_NEAR(background.max.x, c.screen.x, 0.05f);
        EXPECT_NEAR(background.max.y, c.screen.y, 0.05f);
    }
}

TEST_F(SafeAreaTest, TheDisplaysInsetsFollowAResizeAndARenderSizeOtherThanTheScreen)
{
    Display& display = Display::Get();
    display.Reset();
    display.SetScreenSize({2400, 1080});
    display.SetSafeAreaInsets({132, 0, 132, 63});
    // Drops the 1920 by 1080 forced by the fixture, so that the Display set up above decides the
    // size.
    ui.SetScreenSize(std::nullopt);
    const SafeScreen s = MakeScreen();

    ui.ForceUpdateCanvases();
    EXPECT_NEAR(OnScreen(*s.bottomLeft, *s.canvas).min.x, 132 + 20 * s.canvas->scaleFactor(), 0.05f);

    // Frames rendered at half the screen's size: the insets shrink with them.
    display.SetResolution(1200, 540, false);
    ui.ForceUpdateCanvases();
    // Half of 132 is 66 and half of 63 is 31.5, which leaves 1200 - 66 = 1134 and 540 - 31.5 =
    // 508.5.
    EXPECT_EQ(ui.safeArea(), (UIRect{{66, 0}, {1134, 508.5f}}));
    EXPECT_TRUE(Inside(OnScreen(*s.bottomRight, *s.canvas), ui.safeArea()));

    // A resized window keeps the device's insets in pixels.
    display.Reset();
    display.SetScreenSize({1600, 900});
    display.SetSafeAreaInsets({132, 0, 132, 63});
    ui.ForceUpdateCanvases();
    // Nothing is scaled here: 1600 - 132 = 1468 and 900 - 63 = 837.
    EXPECT_EQ(ui.safeArea(), (UIRect{{132, 0}, {1468, 837}}));
    EXPECT_TRUE(Inside(OnScreen(*s.bottomRight, *s.canvas), ui.safeArea()));
    display.Reset();
}

TEST_F(SafeAreaTest, AForcedScreenWithoutAForcedSafeAreaIsSafeEdgeToEdge)
{
    Display::Get().Reset();
    Display::Get().SetSafeAreaInsets({132, 0, 132, 63});
    // A forced size also shuts out the Display's insets, which belong to another screen.
    ui.SetScreenSize(glm::vec2(1920, 1080));
    EXPECT_EQ(ui.safeArea(), (UIRect{{0, 0}, {1920, 1080}}));
    Display::Get().Reset();
}

} // namespace
} // namespace sf::testing
