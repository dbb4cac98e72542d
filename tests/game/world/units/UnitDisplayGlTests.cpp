// The ships shown outside battle through the GL renderer: a display ship on the sea under a menu's camera,
// and preview rigs standing in one place, each drawing only its own ship into its own texture, shown in
// list cells through raw images. The pictures are kept with the other screenshots.

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/services/WorldUnitsArena.h"
#include "game/world/units/UnitUIRenderer.h"
#include "game/world/units/UnitUserDisplay.h"
#include "tests/engine/render_gl/GlTestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using test::AlphaAt;
using test::CountPixels;

// Draws display ships with the GL renderer and judges the result by counting coloured pixels and
// reading alpha in the captured pictures. The fixture opens the window, then an arena that
// supplies the world and a UI system on top of it. Menu adds the sea, sun and camera, while Rig
// builds a ship with a camera that draws into a given texture. The tests let frames pass before
// they read a picture, since a rig's texture is filled by the frames and not by the calls that set
// it up. Keep writes a picture to the screenshot folder for people to look at.
void Keep(const Image& picture, const std::string& name)
{
    std::string error;
    EXPECT_TRUE(WritePng(test::ScreenshotFolder() / name, picture, error)) << error;
}

// A sea and a sun as the lands author them, and a camera.
constexpr const char* kSeaDocument = R"({"objects": [{"name": "Menu", "children": [
    {"name": "MainCamera", "position": [0, 6, -26], "rotation": [9, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 34, "nearClip": 0.3, "farClip": 400,
                     "clearColor": [0.62, 0.8, 0.92, 1]}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight",
        "color": [1, 0.96, 0.88], "intensity": 1, "ambient": [0.32, 0.36, 0.42]}]},
    {"name": "Sea", "components": [{"type": "WaterSurface", "deepColor": [0.05, 0.26, 0.46],
        "shallowColor": [0.2, 0.64, 0.66], "foamColor": [0.94, 0.97, 0.98], "hazeColor": [0.62, 0.8, 0.92],
        "waveHeight": 0.3, "waveLength": 14, "waveSpeed": 1.6, "hazeStart": 60, "hazeEnd": 200, "glint": 0.7}]}
]}]})";

// Holds the arena and the UI system that live inside the GL window of the base class. The UI
// system uses the arena's world and catalog, so it is made after the arena and must go before it.
class UnitDisplayGlTest : public test::GlTestWindow
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        // A skip raised in the base class only leaves the base's own SetUp, so without this check
        // the arena would be built with no window behind it. The members then stay null, and
        // resetting them in TearDown does nothing.
        if (IsSkipped())
            return;
        arena = std::make_unique<WorldUnitsArena>(11);
        ui = std::make_unique<UISystem>(arena->world(), &arena->catalog());
    }
    void TearDown() override
    {
        // Reverse order of creation: the UI system uses the arena, and the arena's objects are
        // released while the window still exists.
        ui.reset();
        arena.reset();
        GlTestWindow::TearDown();
    }

    // Returns the document's single root, "Menu", from which a test can find the camera by name.
    GameObject* Menu()
    {
        return arena->loader().Instantiate(Json::parse(kSeaDocument), "menu.json", nullptr, nullptr).front();
    }

    // Without a parent the rig stands at the world origin, where SetCameraToDefaultDistance leaves its camera.
    UnitUIRenderer* Rig(const std::string& hull, const std::string& weaponId, float yaw,
                        std::shared_ptr<RenderTexture> texture, GameObject* parent = nullptr)
    {
        // The hull name is placed inside the template key, so "Caravel" asks for
        // "Units/Templates/Hulls/CaravelUiRender". Null stands for a rig that could not be built
        // or that has no display ship; callers assert on it.
        auto* rig =
            AssetLoader::InstantiateObject<UnitUIRenderer>("Units/Templates/Hulls/" + hull + "UiRender", parent);
        if (rig == nullptr || rig->unitUserDisplay() == nullptr)
            return nullptr;
        rig->SetRotation({0.0f, yaw, 0.0f});
        // The weapon is mounted before the rig is returned, so a caller that colours the ship
        // reaches the weapon as well.
        rig->unitUserDisplay()->CreateWeapon(weaponId);
        rig->SetCameraRenderTexture(std::move(texture));
        // A rig under a parent stands wherever its cell puts it, so its camera keeps the place the
        // template gave it.
        if (parent == nullptr)
            rig->SetCameraToDefaultDistance();
        return rig;
    }

    std::unique_ptr<WorldUnitsArena> arena;
    std::unique_ptr<UISystem> ui;
};

// Overrides the base colour of all mesh renderers found below the root at the time of the call;
// parts added later keep their own. With one pure colour for each ship, a pixel tells which ship
// it came from.
void Tint(GameObject& root, const glm::vec4& color)
{
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers)
        renderer->propertyOverrides().SetColor(MaterialPropertyOverrides::kBaseColor, color);
}

// Both rigs and the menu camera's target share the world origin, so position alone cannot keep a
// ship out of a wrong picture. One ship is red, the other green, and both textures as well as the
// screen are searched for the wrong colour.
TEST_F(UnitDisplayGlTest, TwoRigsInOnePlaceEachDrawOnlyTheirOwnShip)
{
    Display::Get().SetResolution(480, 270, false);
    Menu(); // the world's camera looks at the origin, where both rigs stand
    auto textureA = std::make_shared<RenderTexture>(210, 150);
    auto textureB = std::make_shared<RenderTexture>(210, 150);
    UnitUIRenderer* a = Rig("Caravel", "UnitUserWeaponCannon", 125.0f, textureA);
    UnitUIRenderer* b = Rig("Ironclad", "UnitUserWeaponMortar", 35.0f, textureB);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), b->transform().position());
    Tint(a->unitUserDisplay()->gameObject(), {1, 0, 0, 1});
    Tint(b->unitUserDisplay()->gameObject(), {0, 1, 0, 1});
    // The rigs' cameras need frames to draw into their textures before these are read back below.
    arena->Frames(2);

    const Image screen = Capture(arena->world(), "rigs-screen.png");
    const Image pictureA = renderer->ReadRenderTexture(*textureA);
    const Image pictureB = renderer->ReadRenderTexture(*textureB);
    ASSERT_FALSE(pictureA.empty());
    ASSERT_FALSE(pictureB.empty());
    // The low bound on the main channel lets shaded sides count too, while the tight limit on the
    // other two rejects sky, sea and mixed colours.
    const auto red = [](int r, int g, int b) { return r > 40 && g < 12 && b < 12; };
    const auto green = [](int r, int g, int b) { return g > 40 && r < 12 && b < 12; };
    const int w = pictureA.width;
    const int h = pictureA.height;
    // A picture of 210 by 150 has 31500 pixels, so more than 1575 must be red. The same width and
    // height serve for the second picture, as both textures are made in one size.
    EXPECT_GT(CountPixels(pictureA, red), w * h / 20) << "the caravel fills a good part of its cell";
    EXPECT_EQ(CountPixels(pictureA, green), 0) << "no trace of the other rig's ship";
    EXPECT_GT(CountPixels(pictureB, green), w * h / 20);
    EXPECT_EQ(CountPixels(pictureB, red), 0);
    EXPECT_EQ(CountPixels(screen, [&](int r, int g, int bl) { return red(r, g, bl) || green(r, g, bl); }), 0)
        << "the world's camera sees neither rig";
    EXPECT_EQ(AlphaAt(pictureA, 0, 0), 0) << "the cell's own background shows around the ship";
    // Ship, weapon and wake sit inside the picture: its edges stay clear.
    int edge = 0;
    for (const Image* picture : {&pictureA, &pictureB})
    {
        for (int x = 0; x < w; ++x)
            edge += (AlphaAt(*picture, x, 0) != 0) + (AlphaAt(*picture, x, h - 1) != 0);
        for (int y = 0; y < h; ++y)
            edge += (AlphaAt(*picture, 0, y) != 0) + (AlphaAt(*picture, w - 1, y) != 0);
    }
    EXPECT_EQ(edge, 0);
    Keep(pictureA, "rig-texture-a.png");
    Keep(pictureB, "rig-texture-b.png");
}

TEST_F(UnitDisplayGlTest, ADisplayShipSailsInPlaceOnTheSea)
{
    Display::Get().SetResolution(960, 540, false);
    Menu();
    UnitUserDisplay* display =
        UnitUserDisplay::Create("UnitUserHullGalleon", "UnitUserWeaponCannon", nullptr, {0, 0, 0}, {0, 135, 0});
    ASSERT_NE(display, nullptr);
    // Time for the wake to build up behind the ship before the first picture is taken.
    arena->Seconds(2.5f);
    const Image picture = CaptureAndKeep(arena->world(), test::ScreenshotFolder(), "display-ship.png");

    // The hull's dark red and the sails' cream in the middle of the picture, the wake's foam behind it.
    const int x0 = picture.width / 4;
    const int x1 = 3 * picture.width / 4;
    // Red must lead both other channels by more than 40, which rules out the blue sea and grey or
    // white areas however bright they are.
    const int hull = CountPixels(picture, x0, x1, picture.height / 4, 3 * picture.height / 4,
                                 [](int r, int g, int b) { return r > g + 40 && r > b + 40; });
    // The sails are bright, but red has to exceed blue by more than 10. That separates their cream
    // from white foam, which is nearly as bright in blue as in red.
    const int sails = CountPixels(picture, x0, x1, 0, 3 * picture.height / 4,
                                  [](int r, int g, int b) { return r > 200 && g > 190 && b > 150 && r > b + 10; });
    EXPECT_GT(hull, 1500);
    EXPECT_GT(sails, 1500);
    display->SetMoving(false);
    // The same span again, so that foam laid down before the stop can fade from the picture.
    arena->Seconds(2.5f);
    const Image still = Capture(arena->world(), "display-still.png");
    const auto foam = [](int r, int g, int b) { return r > 215 && g > 225 && b > 225; };
    // The two pictures are compared with each other and not with zero, because the sea can show
    // bright pixels without any ship. The moving ship must add more than 200 of them in the rows
    // from half the height on.
    EXPECT_GT(CountPixels(picture, 0, picture.width, picture.height / 2, picture.height, foam),
              CountPixels(still, 0, still.width, still.height / 2, still.height, foam) + 200)
        << "a moving display leaves a wake, a still one none";
}

// Three cells of a results list, each showing a rig's texture through a raw image.
constexpr const char* kCellsDocument = R"({"objects": [{"name": "Results", "components": [
    {"type": "RectTransform", "stretch": true}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Backdrop", "components": [{"type": "RectTransform", "stretch": true},
        {"type": "UIImage", "sprite": "UI/Common/Backdrop", "imageType": "Sliced", "color": "#0E3A66"}]},
    {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [1680, 560]},
        {"type": "HorizontalLayoutGroup", "spacing": 60, "childControlWidth": true, "childControlHeight": true,
         "childForceExpandWidth": true, "childForceExpandHeight": true}],
     "children": [CELL0, CELL1, CELL2]}
  ]}]})";

// Builds the JSON text of one cell. The index becomes part of the object's name, "Cell0" for 0,
// which is how the test finds the cell again. The name goes between quotes unchanged, so it must
// not contain a quote or a backslash. The raw image called "Picture" starts without a texture and
// gets one later.
std::string Cell(int index, const std::string& name)
{
    return R"({"name": "Cell)" + std::to_string(index) + R"(", "components": [{"type": "RectTransform"},
        {"type": "UIImage", "sprite": "UI/Common/Panel", "imageType": "Sliced"}],
      "children": [
        {"name": "Ship", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-60, -170], "anchoredPosition": [0, 40]},
            {"type": "UIImage", "sprite": "UI/Common/PanelInset", "imageType": "Sliced"}],
          "children": [{"name": "Picture", "components": [{"type": "RectTransform", "stretch": true},
            {"type": "UIRawImage", "raycastTarget": false}]}]},
        {"name": "Name", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0.5, 0], "sizeDelta": [-40, 90], "anchoredPosition": [0, 30]},
            {"type": "UIText", "text": ")" +
           name + R"(", "fontSize": 46, "color": "#FFF3D6",
             "alignment": "MiddleCenter", "bold": true}]}
      ]})";
}

TEST_F(UnitDisplayGlTest, RigTexturesShowInListCells)
{
    Display::Get().SetResolution(1280, 720, false);
    // The UI system is given the same size as the display, so the list is laid out for the picture
    // that is captured.
    ui->SetScreenSize(glm::vec2(1280.0f, 720.0f));
    // Switches off the camera and nothing else: the menu's sun stays in the world while the rigs
    // are drawn.
    Menu()->FindDescendant("MainCamera")->SetActive(false);
    std::string document = kCellsDocument;
    const std::vector<std::pair<std::string, std::string>> ships = {{"Caravel", "UnitUserWeaponCannon"},
                                                                    {"Galleon", "UnitUserWeaponRocketBattery"},
                                                                    {"Ironclad", "UnitUserWeaponMortar"}};
    // The document is not valid JSON until all three marks are replaced, so parsing comes after
    // the loop. The 5 is the length of "CELL0", which holds for one-digit indices. The search
    // respects case, so the "Cell0" inside an inserted cell is not mistaken for a mark.
    for (std::size_t i = 0; i < ships.size(); ++i)
        document.replace(document.find("CELL" + std::to_string(i)), 5, Cell(static_cast<int>(i), ships[i].first));
    GameObject* canvas = arena->loader().Instantiate(Json::parse(document), "cells.json", nullptr, nullptr).front();

    std::vector<std::shared_ptr<RenderTexture>> textures;
    for (std::size_t i = 0; i < ships.size(); ++i)
    {
        textures.push_back(std::make_shared<RenderTexture>(460, 390));
        // Each rig lives in its cell, as a list fills its cells; all three overlap none of the others' pictures.
        GameObject* cell = canvas->FindDescendant("Cell" + std::to_string(i));
        // The same texture goes to the rig as its target and to the cell's raw image as its
        // source; whatever the rig's camera draws is what the cell shows.
        ASSERT_NE(Rig(ships[i].first, ships[i].second, 125.0f, textures.back(), cell), nullptr) << ships[i].first;
        cell->FindDescendant("Picture")->GetComponent<UIRawImage>()->SetRenderTexture(textures.back());
    }
    // Gives the layout time to place the cells and the rigs time to draw before the picture is
    // taken.
    arena->Seconds(1.0f);
    const Image picture = CaptureAndKeep(arena->world(), test::ScreenshotFolder(), "rig-cells.png");

    // Each cell shows a ship: the painted hull's warm colours inside its third of the list.
    for (int i = 0; i < 3; ++i)
    {
        // Splits the width into 36 parts: a band is 9 parts wide and the next begins 11 parts
        // further on. At 1280 pixels the bands run from 71 to 391, 462 to 782 and 853 to 1173,
        // with gaps between them, so one cell's ship is not counted for its neighbour.
        const int x0 = picture.width * (2 + 11 * i) / 36;
        const int x1 = x0 + picture.width * 9 / 36;
        // The rows between one fifth and three fifths of the height are searched, 144 to 432 at a
        // height of 720. Red must lead blue by more than 50, which the blue backdrop fails, and so
        // does the cream of the name text, where 255 leads 214 by just 41.
        const int warm = CountPixels(picture, x0, x1, picture.height / 5, 3 * picture.height / 5,
                                     [](int r, int, int b) { return r > b + 50 && r > 70; });
        EXPECT_GT(warm, 400) << ships[static_cast<std::size_t>(i)].first;
    }
}

} // namespace
} // namespace sf
