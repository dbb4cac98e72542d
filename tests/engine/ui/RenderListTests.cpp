/*
 * Builds the draw list for small UI trees and checks its quads, vertices, colours, clips and
 * batches without opening a window. Vertex positions are screen pixels with +y down, and each quad
 * has four vertices, so counts can be worked out by hand. A test sets up the tree, builds a list,
 * changes a property and builds again to see the effect. The later tests cover the software side:
 * shapes drawn into sprite pixels, errors for bad content, and a whole list rasterised to an
 * image.
 */
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIRasterizer.h"
#include "engine/ui/UIRawImage.h"
#include "tests/support/LogCapture.h"

#include "UITestFixture.h"

namespace sf::testing
{
namespace
{

class RenderListTest : public UITest
{
protected:
    // Both sprites go into one atlas, which the batching test depends on.
    RenderListTest()
    {
        ui.sprites().AddAtlas("Test", Json::parse(R"({"sprites": [
            {"name": "Panel", "size": [64, 64], "border": [24, 24, 24, 24],
             "shapes": [{"shape": "roundRect", "rect": [0, 0, 64, 64], "radius": 20, "fill": "#203040",
                         "outline": "#FFFFFF", "outlineWidth": 3}]},
            {"name": "Dot", "size": [32, 32], "shapes": [{"shape": "circle", "center": [16, 16], "radius": 12, "fill": "#FF0000"}]}
        ]})"));
    }
    // Starts from an empty list on each call, so that two calls can be compared after a change in
    // between.
    UIDrawList Build()
    {
        UIDrawList list;
        ui.BuildDrawList(list);
        return list;
    }
};

TEST_F(RenderListTest, SpritesAndTextShareOneBatch)
{
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {800, 500});
    panel->SetSprite("Test/Panel");
    panel->SetType(eImageType::Sliced);
    for (int i = 0; i < 4; ++i)
    {
        UIImage* button =
            MakeImage(panel->gameObject(), "Button", {-300.0f + 200.0f * static_cast<float>(i), -150}, {180, 80});
        button->SetSprite("Test/Panel");
        button->SetType(eImageType::Sliced);
        UIText* caption =
            MakeElement(button->gameObject(), "Caption", {0, 0}, {180, 80})->gameObject().AddComponent<UIText>();
        caption->SetText("Button " + std::to_string(i));
    }
    const UIDrawList list = Build();
    // Captions lie between the buttons in drawing order, so a separate texture for text would
    // split this into several commands.
    EXPECT_EQ(list.commands.size(), 1u) << "one atlas, no clip: one draw call";
    // Five sliced images make 5 × 9 = 45 quads. Anything beyond that comes from the captions.
    EXPECT_GT(list.quadCount(), 5u * 9u);
}

TEST_F(RenderListTest, NineSliceKeepsItsCornersAtAnySize)
{
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {600, 200});
    panel->SetSprite("Test/Panel");
    panel->SetType(eImageType::Sliced);
    const UIDrawList list = Build();
    ASSERT_EQ(list.quadCount(), 9u);
    // The first quad is the bottom-left corner: 24 × 24 pixels on a 1:1 screen.
    const glm::vec2 a = list.vertices[0].position;
    const glm::vec2 c = list.vertices[2].position;
    EXPECT_NEAR(c.x - a.x, 24.0f, 1e-3f);
    EXPECT_NEAR(a.y - c.y, 24.0f, 1e-3f);
    // Squeezed below its borders it shrinks the borders rather than folding over.
    panel->rectTransform()->SetSizeDelta({30, 30});
    const UIDrawList small = Build();
    for (const UIVertex& v : small.vertices)
    {
        EXPECT_GE(v.position.x, 960.0f - 15.0f - 1e-3f);
        EXPECT_LE(v.position.x, 960.0f + 15.0f + 1e-3f);
    }
}

TEST_F(RenderListTest, FillCutsTheQuadAndItsUVs)
{
    struct Case
    {
        eFillMethod method;
        // As the cases show, 0 fills from the left or the bottom and 1 from the right or the top.
        // A quarter of 200 is 50, so origin 0 ends at x 910 and origin 1 starts at 1010.
        int origin;
        float amount;
        UIRect expected; // screen pixels
    };
    // A 200 × 100 image centred on the 1920 × 1080 screen spans x 860..1060, y 490..590 (+y down).
    const Case cases[] = {
        {eFillMethod::Horizontal, 0, 0.25f, {{860, 490}, {910, 590}}},
        {eFillMethod::Horizontal, 1, 0.25f, {{1010, 490}, {1060, 590}}},
        {eFillMethod::Vertical, 0, 0.5f, {{860, 540}, {1060, 590}}},
        {eFillMethod::Vertical, 1, 0.5f, {{860, 490}, {1060, 540}}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* bar = MakeImage(canvas->gameObject(), "Bar", {0, 0}, {200, 100});
    bar->SetSprite("Test/Dot");
    bar->SetType(eImageType::Filled);
    for (const Case& c : cases)
    {
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        bar->SetFillAmount(c.amount);
        const UIDrawList list = Build();
        ASSERT_EQ(list.quadCount(), 1u);
        // Starts at a real vertex, because a box starting at zero would always include the
        // screen's corner.
        UIRect r{list.vertices[0].position, list.vertices[0].position};
        for (const UIVertex& v : list.vertices)
        {
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
    }
    // Nothing to fill must give no quad at all, not one of zero width.
    bar->SetFillAmount(0.0f);
    EXPECT_EQ(Build().quadCount(), 0u);
    // The sweep starts at the top centre and is cut at the image's corners. 0.3 of a turn is 108
    // degrees, past the top-right corner and partway down the right side. A full turn has five
    // pieces because the top side is split in two by the start.
    bar->SetFillMethod(eFillMethod::Radial360);
    bar->SetFillAmount(0.3f);
    EXPECT_EQ(Build().quadCount(), 2u) << "the top-right piece and part of the right side";
    bar->SetFillAmount(1.0f);
    EXPECT_EQ(Build().quadCount(), 5u);
}

TEST_F(RenderListTest, GroupAlphaMultipliesAndHiddenBranchesDrawNothing)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    UIImage* image = MakeImage(canvas->gameObject(), "Image");
    image->SetColor({1, 1, 1, 0.5f});
    UIDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Group and image alpha multiply to 0.25, and 0.25 × 255 = 63.75 rounds to 64.
    EXPECT_EQ(list.vertices[0].color.a, 64);
    group->SetAlpha(0.0f);
    EXPECT_EQ(Build().quadCount(), 0u);
    // Visible again, so that the empty list below can only be due to the inactive object.
    group->SetAlpha(1.0f);
    image->gameObject().SetActive(false);
    EXPECT_EQ(Build().quadCount(), 0u);
}

TEST_F(RenderListTest, CanvasesDrawInSortingOrderAndMasksBreakBatchesWithTheirClip)
{
    // The canvas that belongs on top is made first, so creation order would give the wrong result.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    MakeImage(top->gameObject(), "OnTop")->SetColor({0, 1, 0, 1});
    MakeImage(bottom->gameObject(), "Below")->SetColor({1, 0, 0, 1});
    UIDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color, glm::u8vec4(255, 0, 0, 255)) << "the lower sorting order first";

    RectTransform* viewport = MakeElement(top->gameObject(), "Viewport", {0, 0}, {100, 100});
    viewport->gameObject().AddComponent<RectMask>();
    MakeImage(viewport->gameObject(), "Inside", {0, 0}, {300, 50});
    list = Build();
    // The two plain images share the first command. Inside needs a clip and so starts a second
    // one. Its quad may be 300 wide, since the clip cuts it to the viewport's 100 × 100 around
    // (960, 540).
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_TRUE(list.commands[1].clipped);
    EXPECT_EQ(list.commands[1].clip, (UIRect{{910, 490}, {1010, 590}}));
}

TEST_F(RenderListTest, RawImagesUseTheirOwnTextureAndUVRect)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image picture;
    picture.width = 8;
    picture.height = 8;
    picture.rgba.assign(8 * 8 * 4, 200);
    const int id = ui.textures().Create(picture, "render texture", true);
    auto* raw = MakeElement(canvas->gameObject(), "Raw")->gameObject().AddComponent<UIRawImage>();
    raw->SetTextureId(id);
    // The rectangle is an offset followed by a size: u runs from 0.5 to 0.5 + 3 = 3.5, and the top
    // edge has v 0.
    raw->SetUVRect({0.5f, 0.0f, 3.0f, 2.0f});
    MakeImage(canvas->gameObject(), "Flat");
    const UIDrawList list = Build();
    // Flat doesn't use the picture's texture, so it can't join the raw image's command.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].textureId, id);
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(3.5f, 0.0f)) << "top-right corner";
    EXPECT_EQ(raw->textureSize(), glm::vec2(8, 8));
}

TEST_F(RenderListTest, ShapesRasteriseWithCoverageAndBadShapesAreNamed)
{
    const std::vector<std::uint8_t> dot = RasterizeShapes(
        32, 32, Json::parse(R"([{"shape": "circle", "center": [16, 16], "radius": 12, "fill": "#FF0000"}])"));
    // Reads the fourth byte, alpha, of a pixel in rows of 32.
    auto alphaAt = [&](int x, int y)
    { return dot[(static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x)) * 4 + 3]; };
    EXPECT_EQ(alphaAt(16, 16), 255);
    EXPECT_EQ(dot[(16 * 32 + 16) * 4 + 0], 255);
    EXPECT_EQ(alphaAt(0, 0), 0);
    // The circle's edge is at x 16 + 12 = 28. Pixel 27 lies just inside it and pixel 28 just
    // outside.
    EXPECT_GT(alphaAt(27, 16), 0) << "the edge is anti-aliased";
    EXPECT_LT(alphaAt(28, 16), 255);

    // A cut takes a hole out of what was drawn before it.
    const auto ring = RasterizeShapes(32, 32, Json::parse(R"([{"shape": "circle", "center": [16, 16], "radius": 12},
        {"shape": "circle", "center": [16, 16], "radius": 6, "op": "cut"}])"));
    EXPECT_EQ(ring[(16 * 32 + 16) * 4 + 3], 0);
    // Pixel 25 is about 9 from the centre, between the hole's radius of 6 and the outer 12, so the
    // cut must leave it solid.
    EXPECT_EQ(ring[(16 * 32 + 25) * 4 + 3], 255);

    try
    {
        ui.sprites().AddAtlas(
            "Bad", Json::parse(R"({"sprites": [{"name": "Star", "size": [8, 8], "shapes": [{"shape": "star"}]}]})"));
        ADD_FAILURE() << "an unknown shape is an error";
    }
    catch (const ContentError& e)
    {
        // The message has to name both atlas and sprite so that the bad entry can be found in the
        // content.
        EXPECT_NE(std::string(e.what()).find("'Bad', sprite 'Star'"), std::string::npos) << e.what();
    }
    // Capturing starts here so that nothing logged by the earlier steps is counted.
    LogCapture capture;
    EXPECT_EQ(ui.sprites().Find("Test/Nope"), nullptr);
    EXPECT_EQ(ui.sprites().Find("Test/Nope"), nullptr);
    EXPECT_EQ(capture.entries.size(), 1u) << "a missing sprite warns once";
}

TEST_F(RenderListTest, RasterizedListShowsWhatWasDrawn)
{
    ui.SetScreenSize(glm::vec2(64, 64));
    Canvas* canvas = MakeCanvas("Canvas");
    // Matching on width gives 64 / 1920 = 1/30. On this square screen the height would give a
    // different scale.
    canvas->gameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
    UIImage* dot = MakeImage(canvas->gameObject(), "Dot", {0, 0}, {32, 32});
    dot->SetSprite("Test/Dot");
    // 64 px across for a 1920 reference: one canvas unit is 1/30 of a pixel, so size it in canvas units.
    dot->rectTransform()->SetSizeDelta({960, 960});
    const Image picture = RasterizeDrawList(Build(), ui.textures(), kColorBlack);
    ASSERT_EQ(picture.width, 64);
    const std::uint8_t* middle = &picture.rgba[(32 * 64 + 32) * 4];
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
    // The corner lies outside the dot and shows the background: black, but opaque.
    const std::uint8_t* corner = &picture.rgba[0];
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[3], 255);
}

} // namespace
} // namespace sf::testing
