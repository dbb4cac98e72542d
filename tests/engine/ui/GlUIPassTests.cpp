/*
 * Renders a small world through OpenGL into a hidden window, reads the frame back as an image and
 * checks its pixels. One test compares that image with the software rasteriser's picture of the
 * same UI, the other checks that the UI covers meshes in the world. The window is 320 × 180, a
 * sixth of the 1920 × 1080 canvas, so canvas sizes divide by six to give pixels. Without an X
 * display the tests are skipped.
 */
#include "engine/core/MathUtil.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render_gl/GlRenderer.h"
#include "engine/ui/UIRasterizer.h"

#include "UITestFixture.h"

#include <cstdlib>
#include <filesystem>

namespace sf::testing
{
namespace
{

class GlUIPassTest : public UITest
{
protected:
    // The display check comes first because nothing after it can work without a window. After a
    // skip TearDown still runs, with both pointers null, which reset accepts.
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no display: these tests need X (scripts/with-display starts Xvfb when it is installed)";
        Display::Get().Reset();
        window = std::make_unique<SdlWindow>(SdlWindowSettings{.size = {320, 180}, .resizable = false, .hidden = true});
        renderer = std::make_unique<GlRenderer>(*window);
        Display::Get().SetResolution(320, 180, false);
        ui.SetScreenSize(std::nullopt); // the display's resolution, as in the game
        // The 24 pixel border is wider than the corner radius of 20, so the rounded corners stay
        // inside the parts that slicing doesn't stretch.
        ui.sprites().AddAtlas(
            "Test", Json::parse(R"({"sprites": [{"name": "Panel", "size": [64, 64], "border": [24, 24, 24, 24],
            "shapes": [{"shape": "roundRect", "rect": [0, 0, 64, 64], "radius": 20, "fill": "#E0A030", "outline": "#FFFFFF",
                        "outlineWidth": 3}]}]})"));
    }
    void TearDown() override
    {
        // The renderer was built on the window, so it has to go first.
        renderer.reset();
        window.reset();
        Display::Get().Reset();
    }
    // Asking for a screenshot doesn't write it: the file appears during the Render that follows.
    // Tests check the width first, since their pixel arithmetic assumes rows of 320.
    Image Screenshot()
    {
        const auto path = std::filesystem::path(::testing::TempDir()) / "ui-gl.png";
        // Removes the picture of an earlier run, which would otherwise be read as the new one if
        // nothing were written.
        std::filesystem::remove(path);
        Display::Get().RequestScreenshot(path.string());
        renderer->Render(world);
        std::string error;
        return ReadImage(path, error);
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlUIPassTest, TheWindowShowsWhatTheSoftwarePictureShowsInOneDrawCall)
{
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {1200, 700});
    panel->SetSprite("Test/Panel");
    panel->SetType(eImageType::Sliced);
    UIText* text =
        MakeElement(panel->gameObject(), "Caption", {0, 0}, {1000, 300})->gameObject().AddComponent<UIText>();
    text->SetText("Settings");
    text->SetFontSize(120);
    text->SetColor({0.1f, 0.1f, 0.3f, 1});

    const Image gl = Screenshot();
    ASSERT_EQ(gl.width, 320);
    // The sliced panel and its text have to fit in one batch.
    EXPECT_EQ(renderer->lastUIDrawCallCount(), 1u);
    UIDrawList list;
    ui.BuildDrawList(list);
    const Image software = RasterizeDrawList(list, ui.textures(), kColorBlack);
    ASSERT_EQ(software.width, gl.width);
    // The two pictures agree nearly everywhere (edges may round differently).
    int differing = 0;
    // Steps through RGBA pixels four bytes at a time and compares red, green and blue. The break
    // counts a pixel once even if several channels differ by more than 40. The limit is 320 × 180
    // / 50 = 1152 pixels.
    for (std::size_t i = 0; i < gl.rgba.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(static_cast<int>(gl.rgba[i + static_cast<std::size_t>(k)]) -
                         software.rgba[i + static_cast<std::size_t>(k)]) > 40)
            {
                ++differing;
                break;
            }
    EXPECT_LT(differing, static_cast<int>(gl.rgba.size() / 4 / 50)) << "under 2% of the pixels";
    // The panel covers rows 32 to 148 and the text box rows 65 to 115, so row 45 is plain fill.
    // Its red is 0xE0 = 224.
    const std::uint8_t* middleOfPanel = &gl.rgba[(static_cast<std::size_t>(45) * 320 + 160) * 4];
    EXPECT_GT(middleOfPanel[0], 180) << "the panel's amber, above the text";
}

TEST_F(GlUIPassTest, ShipBarsInTheWorldDrawUnderTheScreenHud)
{
    // A ship's health bar is a mesh in the world, here right in front of the camera; the HUD's ranking panel
    // covers its left half on the screen. The panel must win where both are, the bar show where only it is.
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -3});
    eye->AddComponent<Camera>()->SetClearColor({0, 0, 0, 1});
    MeshRenderer* bar = world.CreateObject("HealthBar")->AddComponent<MeshRenderer>();
    bar->SetMesh("Box");
    // Unlit, so that the pixel can be compared with pure green exactly.
    bar->SetUnlit(true);
    bar->SetColor({0, 1, 0, 1});
    bar->transform().SetLocalScale({4, 0.6f, 0.1f});
    bar->transform().SetPosition({0, 0, -2}); // nearer the camera than anything, as a bar over a ship is
    Canvas* canvas = MakeCanvas("Hud");
    // Canvas x 0 to 960 becomes pixels 0 to 160, and the height of 300 becomes rows 65 to 115. Of
    // the two points checked on row 90, x 120 is under the panel and x 200 is beside it.
    MakeImage(canvas->gameObject(), "Ranking", {-480, 0}, {960, 300})->SetColor({0, 0, 1, 1});

    const Image image = Screenshot();
    ASSERT_EQ(image.width, 320);
    auto pixel = [&](int x, int y)
    {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 320 + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(pixel(120, 90), glm::ivec3(0, 0, 255)) << "the HUD over the bar";
    EXPECT_EQ(pixel(200, 90), glm::ivec3(0, 255, 0)) << "the bar beside the HUD";
}

} // namespace
} // namespace sf::testing
