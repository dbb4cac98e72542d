#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WaterSurface.h"
#include "engine/render_gl/GlRenderer.h"
#include "tests/engine/render_gl/GlTestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace sf
{
namespace
{

// Pure blue reads back as exactly (0, 0, 255) and shares no channel with the red box.
constexpr glm::vec4 kSky{0.0f, 0.0f, 1.0f, 1.0f};

using test::PixelAt;

// Packs red, green and blue into one int, 8 bits each, so pure red becomes 0xFF0000, and lets the
// set drop repeats. Alpha is ignored.
std::size_t CountColours(const Image& image)
{
    std::set<int> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const glm::ivec3 p = PixelAt(image, x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    return colours.size();
}

// Looking straight down at the sea from 40 m, the sun low toward +z, and a red tower 8 m tall standing at the
// origin for the caller to move.
MeshRenderer* BuildTowerOverSea(World& sea)
{
    sea.SetActiveScene(&sea.CreateScene("Sea"));
    GameObject* eye = sea.CreateObject("Camera");
    eye->transform().SetPositionAndRotation({0, 40, 0}, math::FromEuler({90, 0, 0}));
    eye->AddComponent<Camera>()->SetClearColor(kSky);
    sea.CreateObject("Sun")->transform().SetRotation(math::FromEuler({50, 0, 0}));
    sea.activeScene()->FindRoot("Sun")->AddComponent<DirectionalLight>();
    sea.CreateObject("Sea")->AddComponent<WaterSurface>();
    MeshRenderer* tower = sea.CreateObject("Tower")->AddComponent<MeshRenderer>();
    tower->SetMesh("Box");
    tower->SetColor({1, 0, 0, 1});
    tower->transform().SetPosition({0, 4, 0});
    tower->transform().SetLocalScale({3, 8, 3});
    return tower;
}

// A fresh scene in `world` holding what `load` instantiates with the render components and the game's content.
template <typename Load> void LoadScene(World& world, const Load& load)
{
    world.SetActiveScene(&world.CreateScene("Sea"));
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    DocumentLoader loader(world, registry, catalog);
    load(loader);
}

// A hidden window for its GL context, and a small scene: a camera looking along +z at a lit red box, over a
// blue sky.
class GlRendererTest : public test::GlTestWindow
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        // GTEST_SKIP in the base returns only from the base's SetUp, so this one has to leave by
        // itself.
        if (IsSkipped())
            return;
        // The base SetUp resets Display, so the size is chosen after it.
        Display::Get().SetResolution(96, 64, false);

        world.SetActiveScene(&world.CreateScene("Test"));
        GameObject* cameraObject = world.CreateObject("Camera");
        cameraObject->transform().SetPosition({0, 0, -5});
        cameraObject->AddComponent<Camera>()->SetClearColor(kSky);
        GameObject* sun = world.CreateObject("Sun");
        sun->transform().SetRotation(math::FromEuler({30, 20, 0}));
        sun->AddComponent<DirectionalLight>();
        box = world.CreateObject("Box")->AddComponent<MeshRenderer>();
        box->SetMesh("Box");
        box->SetColor({1, 0, 0, 1});
        // Turned about two axes so that the camera sees more than one face, each at its own angle
        // to the sun. The colour count relies on those different shades.
        box->transform().SetRotation(math::FromEuler({20, 30, 0}));
    }
    Image Screenshot(const std::string& name) { return Capture(world, name); }

    World world;
    MeshRenderer* box = nullptr;
};

TEST_F(GlRendererTest, ScreenshotShowsTheLitSceneAtTheRenderResolution)
{
    const Image image = Screenshot("scene.png");
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 64);

    EXPECT_GT(CountColours(image), 2u) << "sky and at least two differently lit faces";

    EXPECT_EQ(PixelAt(image, 0, 0), glm::ivec3(0, 0, 255)) << "the corner shows the camera's clear colour";
    const glm::ivec3 centre = PixelAt(image, 48, 32);
    // The face in the middle looks at both the camera and the sun; culling the wrong side would show the far
    // faces, which only the ambient light reaches.
    EXPECT_GT(centre.r, 180) << "the box is in the middle, its near face lit";
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    // The box is the scene's only MeshRenderer.
    EXPECT_EQ(renderer->lastDrawItemCount(), 1u);
}

TEST_F(GlRendererTest, ScreenshotRowsRunTopToBottom)
{
    box->transform().SetPosition({0, 1.2f, 0}); // into the upper part of the picture
    // Without lighting the colour comes through unchanged, so the check can ask for exactly 255
    // red.
    box->SetUnlit(true);
    const Image image = Screenshot("rows.png");
    ASSERT_FALSE(image.empty());
    // A picture stored bottom row first would have the box in its lower half and sky here.
    EXPECT_EQ(PixelAt(image, 48, 12), glm::ivec3(255, 0, 0)) << "unlit red near the top";
    EXPECT_EQ(PixelAt(image, 48, 56), glm::ivec3(0, 0, 255)) << "sky near the bottom";
}

TEST_F(GlRendererTest, ColourOverridesAreDrawn)
{
    box->SetUnlit(true);
    // SetUp made the box red; the override must win over that for the middle pixel to turn green.
    box->propertyOverrides().SetColor("_BaseColor", {0, 1, 0, 1});
    EXPECT_EQ(PixelAt(Screenshot("flash.png"), 48, 32), glm::ivec3(0, 255, 0));
}

TEST_F(GlRendererTest, MeshesAreUploadedOnceAndDroppedWhenFreed)
{
    renderer->Render(world);
    // A second frame with the same mesh must not add a second cache entry.
    renderer->Render(world);
    EXPECT_EQ(renderer->cachedMeshCount(), 1u);

    MeshRenderer* hull = world.CreateObject("Hull")->AddComponent<MeshRenderer>();
    MeshBuilder builder;
    builder.Add(MeshBuilder::Box(), glm::mat4(1.0f)).Add(MeshBuilder::Cone(), glm::mat4(1.0f));
    // The test keeps no reference of its own, so clearing the hull's mesh below can free it.
    hull->SetMesh(std::make_shared<const Mesh>(std::move(builder).Build()));
    renderer->Render(world);
    EXPECT_EQ(renderer->cachedMeshCount(), 2u);

    // The null is spelled with its type because SetMesh also takes a mesh name.
    hull->SetMesh(std::shared_ptr<const Mesh>());
    renderer->Render(world);
    EXPECT_EQ(renderer->cachedMeshCount(), 1u) << "the freed mesh leaves the cache";
    // Two frames of the box alone, one with the hull's mesh and one after it is dropped.
    EXPECT_EQ(renderer->frameCount(), 4);
}

TEST_F(GlRendererTest, TheAuthoredSeaViewRendersAPicture)
{
    World seaWorld;
    LoadScene(seaWorld, [](DocumentLoader& loader) { loader.InstantiateTemplate("Render/SeaView", nullptr); });
    Display::Get().SetResolution(160, 90, false);

    const Image image = Capture(seaWorld, "sea-view.png");
    ASSERT_FALSE(image.empty());
    // Sky, sea and the buoy's faces; the exact look is content's to tune.
    EXPECT_GT(CountColours(image), 3u);
}

TEST_F(GlRendererTest, TheSunsShadowDarkensTheSeaUnderABoxOnlyWhenQualityAllowsIt)
{
    // Looking straight down at the sea, with a box standing over it and the sun low to one side: the box's
    // shadow falls on open water beside it.
    World sea;
    BuildTowerOverSea(sea);

    renderer->SetQuality(eRenderQuality::Off);
    const Image flat = Capture(sea, "sea-unshadowed.png");
    ASSERT_FALSE(flat.empty());
    // Each quality's programs are built with their own number of map lookups. Low draws the world at the
    // same reduced size as off, so the two differ by the shadow alone; high's full size differs a little
    // along every edge, so only its darkening is counted.
    for (const eRenderQuality quality : {eRenderQuality::Low, eRenderQuality::High})
    {
        SCOPED_TRACE(std::string(RenderQualityName(quality)));
        renderer->SetQuality(quality);
        const Image shadowed = Capture(sea, "sea-shadowed.png");
        ASSERT_EQ(flat.width, shadowed.width);

        int darker = 0;
        int lighter = 0;
        for (int y = 0; y < flat.height; ++y)
            for (int x = 0; x < flat.width; ++x)
            {
                const glm::ivec3 before = PixelAt(flat, x, y);
                const glm::ivec3 after = PixelAt(shadowed, x, y);
                if (before.r > before.b || after.r > after.b)
                    continue; // the box itself
                const int change = (after.r + after.g + after.b) - (before.r + before.g + before.b);
                darker += change < -30;
                lighter += change > 30;
            }
        // The shadow is a strip the box's width, reaching some metres from it: dozens of pixels, not the sea.
        EXPECT_GT(darker, 20) << "the sea under the box's shadow darkens";
        EXPECT_LT(darker, flat.width * flat.height / 3) << "only where the box hides the sun";
        if (quality == eRenderQuality::Low)
        {
            EXPECT_EQ(lighter, 0) << "shadows never brighten";
        }
    }
}

// The tower over the sea, placed by each test.
class GlShadowCullingTest : public GlRendererTest
{
protected:
    void SetUp() override
    {
        GlRendererTest::SetUp();
        if (IsSkipped())
            return;
        tower = BuildTowerOverSea(sea);
        renderer->SetQuality(eRenderQuality::Off);
        tower->transform().SetPosition({0, 4, 500}); // far off: the sea alone
        flat = Capture(sea, "sea-flat.png");
    }

    // Sea pixels clearly darker than with no shadows at all, in rows [y0, y1).
    int Darkened(const Image& image, int y0, int y1) const
    {
        int darker = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                const glm::ivec3 before = PixelAt(flat, x, y);
                const glm::ivec3 after = PixelAt(image, x, y);
                if (after.r <= after.b)
                    darker += (after.r + after.g + after.b) - (before.r + before.g + before.b) < -30;
            }
        return darker;
    }
    int Darkened(const Image& image) const { return Darkened(image, 0, image.height); }

    World sea;
    MeshRenderer* tower = nullptr;
    Image flat;
};

TEST_F(GlShadowCullingTest, ATowerOutOfViewStillCastsIntoItAndOneOutOfTheSunsReachCastsNothing)
{
    for (const eRenderQuality quality : {eRenderQuality::Low, eRenderQuality::High})
    {
        SCOPED_TRACE(std::string(RenderQualityName(quality)));
        renderer->SetQuality(quality);
        // Far off, the tower is outside the sun's box: no map is drawn, and the sea at this quality's size
        // is the one to compare with.
        flat = Capture(sea, "sea-open.png");
        EXPECT_EQ(renderer->lastShadowCasterCount(), 0) << "nothing inside the sun's box";

        // Just beyond the picture's edge, its shadow reaching metres into the picture.
        tower->transform().SetPosition({0, 4, -25});
        const Image edge = Capture(sea, "sea-edge-shadow.png");
        ASSERT_EQ(edge.width, flat.width);
        EXPECT_EQ(test::CountPixels(edge, [](int r, int, int b) { return r > b; }), 0) << "the tower is out of view";
        EXPECT_GT(Darkened(edge), 10) << "its shadow is not";
        EXPECT_EQ(renderer->lastShadowCasterCount(), 1);
        tower->transform().SetPosition({0, 4, 500});
    }
}

TEST_F(GlShadowCullingTest, AtLowTheSunsMapServesTwoFramesAndThenFollowsTheTower)
{
    renderer->SetQuality(eRenderQuality::Low);
    // A preview drawn into a texture each frame first, as screens with a ship on show do: it gets no shadows,
    // and the screen's kept map must still give them.
    GameObject* preview = sea.CreateObject("Preview");
    preview->transform().SetPositionAndRotation({0, 20, -20}, math::FromEuler({45, 0, 0}));
    preview->AddComponent<Camera>()->SetTargetTexture(std::make_shared<RenderTexture>(32, 32));
    // The sun is toward -z of the tower, its shadow falls toward +z: from the middle of the picture into
    // its lower half (the picture's top is +z looking down).
    tower->transform().SetPosition({0, 4, 0});
    const Image drawn = Capture(sea, "sea-map-drawn.png");
    const Image kept = Capture(sea, "sea-map-kept.png");
    ASSERT_GT(Darkened(drawn), 10);
    EXPECT_EQ(renderer->lastShadowCasterCount(), 0) << "the second frame drew no map";
    EXPECT_EQ(Darkened(kept), Darkened(drawn)) << "and still shows the shadow";

    // Moved along x by a third of the picture: within two frames the shadow is where the tower now is.
    tower->transform().SetPosition({15, 4, 0});
    renderer->Render(sea);
    const Image moved = Capture(sea, "sea-map-moved.png");
    int left = 0;
    int right = 0;
    for (int y = 0; y < moved.height; ++y)
        for (int x = 0; x < moved.width; ++x)
        {
            const glm::ivec3 before = PixelAt(flat, x, y);
            const glm::ivec3 after = PixelAt(moved, x, y);
            if (after.r > after.b || (after.r + after.g + after.b) - (before.r + before.g + before.b) >= -30)
                continue;
            (x < moved.width / 2 ? left : right) += 1;
        }
    EXPECT_GT(left + right, 10);
    EXPECT_EQ(std::min(left, right), 0) << "the old shadow is gone, the new one whole";
}

TEST_F(GlRendererTest, AnIslandsShallowsAreWholeWhereverTheSeasChunksMeetUnderIt)
{
    // Looking straight down at a round island off to one side, whose shallows reach into chunks of the sea
    // further from its centre than its shore is: a chunk that missed the contact would cut a straight edge
    // off the ring, leaving it narrower one way than the other.
    World sea;
    const Json document = Json::parse(R"({"objects": [
        {"name": "Camera", "position": [0, 70, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "clearColor": [0, 0, 1, 1]}]},
        {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "DirectionalLight"}]},
        {"name": "Sea", "components": [{"type": "WaterSurface", "glint": 0}]},
        {"name": "Island", "position": [20, 0, 4],
         "components": [{"type": "WaterContact", "radius": [4, 4], "shallowWidth": 12, "foamWidth": 0}]}]})");
    LoadScene(sea,
              [&](DocumentLoader& loader) { loader.Instantiate(document, "island.json", sea.activeScene(), nullptr); });
    Display::Get().SetResolution(160, 160, false);
    renderer->SetQuality(eRenderQuality::High);

    const Image image = Capture(sea, "island-shallows.png");
    ASSERT_FALSE(image.empty());
    // Looking down, sea fills the frame: no chunk of it is left out as out of view.
    EXPECT_EQ(test::CountPixels(image, [](int r, int g, int b) { return r == 0 && g == 0 && b == 255; }), 0);
    // The shallows' greener water against the deep's blue.
    const auto shallow = [](int, int g, int b) { return g * 10 > b * 8; };
    glm::ivec2 low{image.width, image.height};
    glm::ivec2 high{-1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const glm::ivec3 p = PixelAt(image, x, y);
            if (!shallow(p.r, p.g, p.b))
                continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    ASSERT_GE(high.x, 0) << "no shallow water drawn";
    const glm::ivec2 extent = high - low + 1;
    EXPECT_GT(extent.y, 30) << "the shallows reach metres beyond the shore";
    EXPECT_NEAR(extent.x, extent.y, extent.y / 10) << "a round island's shallows are as wide as they are long";
}

TEST_F(GlRendererTest, LowDrawsTheWorldSmallerUnderAFullSizePicture)
{
    Display::Get().SetResolution(160, 96, false);
    const auto red = [](int r, int g, int b) { return r > 2 * g && r > 2 * b; };
    renderer->SetQuality(eRenderQuality::High);
    const Image full = Screenshot("world-full.png");
    EXPECT_EQ(renderer->lastWorldSize(), glm::ivec2(160, 96));
    renderer->SetQuality(eRenderQuality::Low);
    const Image scaled = Screenshot("world-scaled.png");
    EXPECT_EQ(renderer->lastWorldSize(), glm::ivec2(120, 72));

    ASSERT_EQ(scaled.width, 160);
    ASSERT_EQ(scaled.height, 96);
    // Scaled up to fill the frame: the box covers the same share of it, not a corner of it.
    const int fullBox = test::CountPixels(full, red);
    EXPECT_NEAR(test::CountPixels(scaled, red), fullBox, fullBox / 6);
    EXPECT_EQ(test::CountPixels(scaled, 0, 80, 0, 48, red) > 0, test::CountPixels(full, 0, 80, 0, 48, red) > 0);
    EXPECT_EQ(PixelAt(scaled, 159, 95), PixelAt(full, 159, 95)) << "the sky reaches the far corner";
}

TEST_F(GlRendererTest, NoCameraDrawsBlack)
{
    // The blue clear colour belongs to the camera, so with its object inactive not even the sky is
    // drawn.
    world.activeScene()->FindRoot("Camera")->SetActive(false);
    const Image image = Screenshot("black.png");
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(PixelAt(image, 48, 32), glm::ivec3(0, 0, 0));
}

} // namespace
} // namespace sf
