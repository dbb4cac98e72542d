/*
 * Checks the numbers that layout produces: canvas scale factors, rectangles from anchors, pivot
 * and size, sibling order, and the placement done by layout groups and a size fitter. Most tests
 * build a small tree under a 1920 × 1080 canvas, force an update where groups or the canvas size
 * need one, and compare world rectangles worked out by hand. World rectangles are in canvas units
 * with +y up, so an object's top is its max.y. The last test runs a position tween through world
 * ticks.
 */
#include "engine/core/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"

#include "UITestFixture.h"
#include <glm/gtc/quaternion.hpp>

namespace sf::testing
{
namespace
{

// The tolerance of a thousandth of a unit absorbs float rounding but no real layout difference.
void ExpectRect(const UIRect& r, glm::vec2 min, glm::vec2 max)
{
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasScalerTest, ScaleKeepsTheReferenceResolutionInView)
{
    struct Case
    {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The reference is the scaler's default, 1920 × 1080. In the last row the ratios are 3840 /
    // 1920 = 2 and 540 / 1080 = 0.5. Their logarithms cancel at a match of 0.5 and give 1, where a
    // plain average would give 1.25.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},  {{960, 540}, 0.5f, 0.5f},
        {{2400, 1080}, 1.0f, 1.0f},  // a tall phone held sideways, matched on height
        {{2400, 1080}, 0.0f, 1.25f}, // matched on width
        {{3840, 540}, 0.5f, 1.0f},   // twice as wide and half as tall: the log blend keeps 1
    };
    World world;
    for (const Case& c : cases)
    {
        auto* scaler = world.CreateObject("Canvas")->AddComponent<CanvasScaler>();
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScalerTest, ExpandFitsTheWholeReferenceInsideTheSafeArea)
{
    struct Case
    {
        glm::vec2 screen;
        glm::vec2 safe;
        float scale;
    };
    // Expand takes the smaller ratio of safe area to reference. For the notched phone 2136 / 1920
    // = 1.11 and 1017 / 1080 = 0.94, so height decides. For the tablet 2048 / 1920 = 1.07 and 1448
    // / 1080 = 1.34, so width decides.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 2.0f / 3.0f},
        {{2400, 1080}, {2136, 1017}, 1017.0f / 1080.0f}, // a notched phone: its height decides
        {{2048, 1536}, {2048, 1448}, 2048.0f / 1920.0f}, // a tablet: its width decides
    };
    World world;
    auto* scaler = world.CreateObject("Canvas")->AddComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(eScreenMatchMode::Expand);
    for (const Case& c : cases)
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen, c.safe), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

TEST_F(UITest, AnchorsPivotAndSizeGiveTheWorldRect)
{
    Canvas* canvas = MakeCanvas("Canvas");
    // Gives the canvas its size first, since the rectangles of its children are measured against
    // it.
    ui.ForceUpdateCanvases();
    GameObject& root = canvas->gameObject();

    // The default anchors and pivot are the centre, so the middle lands at (960 + 10, 540 + 20) =
    // (970, 560).
    RectTransform* centered = MakeElement(root, "Centered", {10, 20}, {200, 100});
    ExpectRect(centered->worldRect(), {960 + 10 - 100, 540 + 20 - 50}, {960 + 10 + 100, 540 + 20 + 50});

    RectTransform* stretched = MakeElement(root, "Stretched");
    stretched->Stretch();
    ExpectRect(stretched->worldRect(), {0, 0}, {1920, 1080});

    // A bar along the bottom edge, 80 high, inset 20 on each side.
    RectTransform* bar = MakeElement(root, "Bar");
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // Size delta is added to the span between the anchors: 1920 - 40 = 1880 wide and 0 + 80 high.
    // With the pivot at the bottom centre that gives x 20 to 1900 and y 0 to 80.
    bar->SetSizeDelta({-40, 80});
    bar->SetAnchoredPosition({0, 0});
    ExpectRect(bar->worldRect(), {20, 0}, {1900, 80});

    // Children follow their parent's rect, scale and rotation.
    RectTransform* child = MakeElement(bar->gameObject(), "Child", {0, 0}, {100, 40});
    // Anchor and pivot at the top right pin the child's corner to the bar's corner at (1900, 80),
    // and its 100 × 40 extends left and down from there.
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    ExpectRect(child->worldRect(), {1800, 40}, {1900, 80});

    // Scaling works around the pivot: the centre stays at (970, 560) and the half size doubles to
    // 200 × 100.
    centered->transform().SetLocalScale({2, 2, 1});
    ExpectRect(centered->worldRect(), {970 - 200, 560 - 100}, {970 + 200, 560 + 100});
    // Back to scale 1 so that the rotation is tested by itself. A quarter turn swaps width and
    // height in the upright box that worldRect returns.
    centered->transform().SetLocalScale({1, 1, 1});
    centered->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ExpectRect(centered->worldRect(), {970 - 50, 560 - 100}, {970 + 50, 560 + 100});
}

TEST_F(UITest, CanvasFitsTheScreenAndItsChildrenFollowAResize)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* corner = MakeElement(canvas->gameObject(), "TopRight", {0, 0}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    // The corner element exists before the resize and must follow it. Matched on height the scale
    // is 1, so the canvas becomes 2400 units wide.
    ui.SetScreenSize(glm::vec2(2400, 1080));
    canvas->gameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    ui.ForceUpdateCanvases();
    EXPECT_NEAR(canvas->size().x, 2400.0f, 1e-3f);
    ExpectRect(corner->worldRect(), {2300, 980}, {2400, 1080});
}

TEST_F(UITest, SettingACanvasPositionMovesTheAnchoredPosition)
{
    Canvas* canvas = MakeCanvas("Canvas");
    ui.ForceUpdateCanvases();
    RectTransform* panel = MakeElement(canvas->gameObject(), "Panel", {100, 0}, {400, 400});
    RectTransform* icon = MakeElement(panel->gameObject(), "Icon", {0, 0}, {50, 50});
    // The position is given in canvas space, while the anchored position counts from the parent's
    // anchor. The panel's centre is at 960 + 100 = 1060, so the icon gets 300 - 1060 = -760.
    icon->SetPosition({300, 200});
    EXPECT_NEAR(icon->position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(icon->position().y, 200.0f, 1e-3f);
    EXPECT_NEAR(icon->anchoredPosition().x, 300.0f - 1060.0f, 1e-3f);
}

TEST_F(UITest, SiblingOrderOverridesChildOrder)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* a = MakeElement(canvas->gameObject(), "A");
    RectTransform* b = MakeElement(canvas->gameObject(), "B");
    b->SetAsFirstSibling();
    auto order = canvas->rectTransform()->childRects();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], a);
    // B was moved to the front before. A later call on A has to win over that earlier one.
    a->SetAsFirstSibling();
    EXPECT_EQ(canvas->rectTransform()->childRects()[0], a);
}

// A child node with nothing but a rectangle. The extra braces make "components" a list of one, so
// that callers can push further components onto it.
Json Cell(const std::string& name, glm::vec2 size)
{
    return {{"name", name}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}}}}};
}

TEST_F(UITest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment)
{
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* row = Load({{"name", "Row"},
                            {"components",
                             {{{"type", "RectTransform"}, {"sizeDelta", {1000, 200}}},
                              {{"type", "HorizontalLayoutGroup"},
                               {"padding", {{"left", 10}, {"top", 20}}},
                               {"spacing", 15},
                               {"childAlignment", "UpperLeft"}}}},
                            {"children", {Cell("A", {100, 50}), Cell("B", {200, 50}), Cell("C", {100, 80})}}},
                           &canvas->gameObject());
    ui.ForceUpdateCanvases();
    // The row's upper left corner, (460, 640). Offsets below go right and, being negative in y,
    // down. A starts at the padding of 10 and ends at 110, and B follows after the spacing at 125.
    // Tops line up 20 below the edge whatever the height.
    const glm::vec2 topLeft(960 - 500, 540 + 100);
    ExpectRect(row->FindChild("A")->GetComponent<RectTransform>()->worldRect(), topLeft + glm::vec2(10, -70),
               topLeft + glm::vec2(110, -20));
    ExpectRect(row->FindChild("B")->GetComponent<RectTransform>()->worldRect(), topLeft + glm::vec2(125, -70),
               topLeft + glm::vec2(325, -20));
    ExpectRect(row->FindChild("C")->GetComponent<RectTransform>()->worldRect(), topLeft + glm::vec2(340, -100),
               topLeft + glm::vec2(440, -20));
    // Widths 100 + 200 + 100, two gaps of 15 and the left padding make 440. The height is the top
    // padding plus the tallest child, 100.
    EXPECT_EQ(row->GetComponent<HorizontalLayoutGroup>()->PreferredSize(), glm::vec2(10 + 400 + 30, 20 + 80));
}

TEST_F(UITest, VerticalGroupControllingSizesSharesSpareRoomAndCentres)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Json flexible = Cell("Flexible", {10, 10});
    // Preferred heights of 50 and 100 plus the gap of 10 use 160 of the 400. The spare 240 goes to
    // the child with the flexible height, 100 + 240 = 340. The 10 × 10 from Cell is overridden
    // because the group controls both sizes.
    flexible["components"].push_back(
        {{"type", "LayoutElement"}, {"flexibleSize", {0, 1}}, {"preferredSize", {-1, 100}}});
    Json fixed = Cell("Fixed", {10, 10});
    fixed["components"].push_back({{"type", "LayoutElement"}, {"preferredSize", {300, 50}}});
    GameObject* column = Load({{"name", "Column"},
                               {"components",
                                {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}},
                                 {{"type", "VerticalLayoutGroup"},
                                  {"spacing", 10},
                                  {"childControlWidth", true},
                                  {"childControlHeight", true},
                                  {"childAlignment", "UpperCenter"}}}},
                               {"children", {fixed, flexible}}},
                              &canvas->gameObject());
    ui.ForceUpdateCanvases();
    const UIRect a = column->FindChild("Fixed")->GetComponent<RectTransform>()->worldRect();
    const UIRect b = column->FindChild("Flexible")->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(a.width(), 300.0f, 1e-3f);
    EXPECT_NEAR(a.center().x, 960.0f, 1e-3f) << "upper-centre alignment";
    EXPECT_NEAR(a.height(), 50.0f, 1e-3f);
    EXPECT_NEAR(b.height(), 400.0f - 50.0f - 10.0f, 1e-3f) << "the flexible child takes the rest";
    // Fixed comes first and so sits on top: the gap runs from its lower edge to the upper edge of
    // Flexible.
    EXPECT_NEAR(a.min.y - b.max.y, 10.0f, 1e-3f);
}

TEST_F(UITest, GridFillsRowsAndAFitterSizesScrollContent)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Json cells = Json::array();
    for (int i = 0; i < 7; ++i)
        cells.push_back(Cell("Cell" + std::to_string(i), {1, 1}));
    // The height of 10 is a placeholder that the fitter must replace with the preferred one. With
    // anchors and pivot at the top, the grid grows downwards as scroll content does.
    GameObject* grid = Load({{"name", "Grid"},
                             {"components",
                              {{{"type", "RectTransform"},
                                {"sizeDelta", {330, 10}},
                                {"anchorMin", {0.5, 1}},
                                {"anchorMax", {0.5, 1}},
                                {"pivot", {0.5, 1}}},
                               {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}},
                               {{"type", "GridLayoutGroup"}, {"cellSize", {100, 60}}, {"spacing", {10, 5}}}}},
                             {"children", cells}},
                            &canvas->gameObject());
    ui.ForceUpdateCanvases();
    // 330 wide fits three 100-wide cells with 10 between; seven cells make three rows.
    EXPECT_NEAR(grid->GetComponent<RectTransform>()->size().y, 3 * 60 + 2 * 5, 1e-3f);
    // Cell6 is the first of the third row, so it shares its left edge with Cell0 and lies two
    // steps of 60 + 5 lower.
    const UIRect last = grid->FindChild("Cell6")->GetComponent<RectTransform>()->worldRect();
    const UIRect first = grid->FindChild("Cell0")->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(last.min.x, first.min.x, 1e-3f);
    EXPECT_NEAR(first.max.y - last.max.y, 2 * 65.0f, 1e-3f);
}

TEST_F(UITest, AnchoredPositionTweenEndsWhereItWasSent)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement(canvas->gameObject(), "Panel");
    // On unscaled time the tween has to run although the time scale below is 0.
    TweenAnchorPos(*panel, {0, -600}, 1.0f)->SetUpdate(eTimeStream::Unscaled);
    world.time().timeScale = 0.0f;
    // Eleven ticks of 0.1 s go past the 1 s duration, so rounding in the sum can't leave the tween
    // just short. The exact comparison afterwards requires that it ends on the target itself.
    for (int i = 0; i < 11; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(panel->anchoredPosition(), glm::vec2(0, -600));
    EXPECT_NEAR(panel->position().y, 540.0f - 600.0f, 1e-3f);
}

} // namespace
} // namespace sf::testing
