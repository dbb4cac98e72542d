/*
 * Draws authored content through the GL renderer and checks it by comparing pictures. Each test
 * captures a scene, deactivates one object, captures again and counts the pixels that changed, so
 * an object that draws nothing fails without any stored reference picture. One test does this for
 * the catalogue's mesh assets and collects the pictures on a sheet, the other for a loaded arena
 * after some simulated seconds. Both set the display resolution before capturing, because their
 * pixel arithmetic relies on that size.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render_gl/GlRenderer.h"
#include "tests/engine/render_gl/GlTestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// The pictures land in the build folder, where CI keeps them and people look at them.
std::filesystem::path OutputFolder()
{
    std::filesystem::path folder(SALTFIRE_SCREENSHOT_DIR);
    // An existing folder is no error here, so each test can call this before writing.
    std::filesystem::create_directories(folder);
    return folder;
}

using test::PixelAt;

// Pixels whose colour differs between two pictures of the same size, within a square of `radius` around
// (x, y), or over the whole picture when radius < 0.
int ChangedPixels(const Image& a, const Image& b, int x = 0, int y = 0, int radius = -1)
{
    int changed = 0;
    // The loops follow the size of a, so b must be at least as large. A square that reaches past
    // the edge is simply cut off there.
    for (int py = 0; py < a.height; ++py)
        for (int px = 0; px < a.width; ++px)
        {
            if (radius >= 0 && (std::abs(px - x) > radius || std::abs(py - y) > radius))
                continue;
            const glm::ivec3 d = glm::abs(PixelAt(a, px, py) - PixelAt(b, px, py));
            // The sum over three channels has to exceed 24: a change of 8 in each is still
            // ignored, 9 in each counts.
            if (d.r + d.g + d.b > 24)
                ++changed;
        }
    return changed;
}

// The render content seen through the GL renderer under a (virtual) display.
class GlContentTest : public test::GlTestWindow
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        RegisterRenderComponents(registry);
        catalog = AssetCatalog(AssetCatalog::FindDefaultRoot());
    }

    TypeRegistry registry;
    AssetCatalog catalog;
};

// Every mesh asset, each framed from above and behind as the battle camera sees ships, on one contact sheet
// ("mesh-gallery.png", in the order printed).
TEST_F(GlContentTest, EveryMeshAssetDrawsAndTheGalleryIsSaved)
{
    constexpr glm::ivec2 kCell{240, 180};
    constexpr int kColumns = 8;
    // Pointers into the catalogue's own entries, so the catalogue must not be replaced while this
    // list is in use.
    std::vector<const AssetEntry*> meshes;
    for (const AssetEntry& entry : catalog.entries())
        if (entry.type == MeshAssets::kAssetType)
            meshes.push_back(&entry);
    ASSERT_FALSE(meshes.empty());
    // One capture is then exactly one cell, which the row copy below depends on.
    Display::Get().SetResolution(kCell.x, kCell.y, false);

    // Rounds up, so a part-filled last row still gets its space: 17 meshes give (17 + 7) / 8 = 3
    // rows.
    const int rows = (static_cast<int>(meshes.size()) + kColumns - 1) / kColumns;
    Image gallery;
    gallery.width = kCell.x * kColumns;
    gallery.height = kCell.y * rows;
    // Filled with opaque white, which is what unused cells in the last row keep. The cast comes
    // first so that the product is computed as size_t.
    gallery.rgba.assign(static_cast<std::size_t>(gallery.width) * gallery.height * 4, 255);
    for (std::size_t i = 0; i < meshes.size(); ++i)
    {
        // A new world for each mesh, so no object from the previous cell can appear in this one.
        World world;
        world.SetActiveScene(&world.CreateScene("Gallery"));
        auto* model = world.CreateObject("Model")->AddComponent<MeshRenderer>();
        model->SetMesh(meshes[i]->key);
        // Starts inside out, so the first vertex replaces both bounds.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : model->meshData()->positions)
        {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 centre = (low + high) * 0.5f;
        // Half the diagonal of the bounds: a 2 m cube gives about 1.73, which puts the camera
        // about 3.6 m from its centre. The floor of 0.1 keeps the camera at a distance from a tiny
        // mesh.
        const float radius = std::max(glm::length(high - low) * 0.5f, 0.1f);
        const glm::vec3 forward = glm::normalize(glm::vec3(-0.35f, -0.55f, 0.75f));
        GameObject* cameraObject = world.CreateObject("Camera");
        cameraObject->transform().SetPositionAndRotation(centre - forward * radius * 2.1f, math::LookRotation(forward));
        cameraObject->AddComponent<Camera>()->SetClearColor({0.55f, 0.76f, 0.92f, 1});
        GameObject* sun = world.CreateObject("Sun");
        sun->transform().SetRotation(math::FromEuler({55, -35, 0}));
        sun->AddComponent<DirectionalLight>()->SetAmbient({0.4f, 0.44f, 0.5f});
        GameObject* sea = world.CreateObject("Sea");
        sea->transform().SetLocalScale({500, 1, 500});
        auto* seaRenderer = sea->AddComponent<MeshRenderer>();
        seaRenderer->SetMesh("Plane");
        seaRenderer->SetColor({0.11f, 0.36f, 0.55f, 1});

        const Image withModel = Capture(world, "gallery-cell.png");
        // Sea, sun and camera stay as they were, so what differs between the two pictures is due
        // to the model.
        model->gameObject().SetActive(false);
        const Image without = Capture(world, "gallery-empty.png");
        ASSERT_FALSE(withModel.empty());
        // 240 × 180 / 200 = 216, so more than 216 pixels of the cell must change.
        EXPECT_GT(ChangedPixels(withModel, without), kCell.x * kCell.y / 200)
            << meshes[i]->key << " draws (almost) nothing";

        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        std::cout << "gallery " << row << "," << column << ": " << meshes[i]->key << "\n";
        // Copies row by row because a cell's rows are not adjacent in the wider gallery. Mesh 9
        // lands in row 1, column 1, so its first row starts 180 gallery rows down and 240 pixels
        // in.
        for (int y = 0; y < kCell.y; ++y)
            std::copy_n(withModel.rgba.begin() + static_cast<std::ptrdiff_t>(y) * kCell.x * 4, kCell.x * 4,
                        gallery.rgba.begin() +
                            ((static_cast<std::ptrdiff_t>(row) * kCell.y + y) * gallery.width + column * kCell.x) * 4);
    }
    std::string error;
    EXPECT_TRUE(WritePng(OutputFolder() / "mesh-gallery.png", gallery, error)) << error;
}

// The authored test arena: two ships facing each other across the sea by an island, one burning, and a
// cannonball in flight between them trailing smoke.
TEST_F(GlContentTest, TheTestArenaShowsTwoShipsAndAShotInFlight)
{
    World world;
    // The fixed seed makes the random sequence the same on each run.
    Random random(11);
    world.SetService(&random);
    world.SetActiveScene(&world.CreateScene("Arena"));
    DocumentLoader loader(world, registry, catalog);
    GameObject* arena = loader.InstantiateTemplate("Render/TestArenaView", nullptr);
    ASSERT_NE(arena, nullptr);
    Display::Get().SetResolution(960, 540, false);

    GameObject* player = arena->FindDescendant("PlayerShip");
    GameObject* enemy = arena->FindDescendant("EnemyShip");
    GameObject* ball = arena->FindDescendant("Cannonball");
    ASSERT_TRUE(player && enemy && ball);

    // Let the smoke build up, then fire: the ball flies from the player's cannon toward the enemy on an arc.
    constexpr float kFrame = 0.02f;
    // 100 frames of 0.02 s are two seconds.
    for (int frame = 0; frame < 100; ++frame)
        world.Tick(kFrame);
    const glm::vec3 from = player->FindDescendant("Weapon")->transform().position() + glm::vec3(0, 0.6f, 0);
    const glm::vec3 to = enemy->transform().position() + glm::vec3(0, 1.0f, 0);
    constexpr int kFlightFrames = 50;
    // Runs frames 0 to 20 of 50, so the ball stops with t at 0.4, still in the air between the
    // ships.
    for (int frame = 0; frame <= kFlightFrames * 2 / 5; ++frame)
    {
        const float t = static_cast<float>(frame) / kFlightFrames;
        // 4t(1 - t) is 0 at both ends and 1 halfway, so the arc rises up to 1.5 m above the
        // straight line. At t = 0.4 it is 0.96 × 1.5 = 1.44 m.
        ball->transform().SetPosition(glm::mix(from, to, t) + glm::vec3(0, 4.0f * t * (1 - t) * 1.5f, 0));
        world.Tick(kFrame);
    }

    DrawList list;
    // The aspect must match the 960 by 540 picture, as this list's camera is used below to find
    // pixels in it.
    GatherDrawList(world, 960.0f / 540.0f, list);
    EXPECT_EQ(list.trails.size(), 1u) << "the ball's trail";
    EXPECT_GE(list.particleSystems.size(), 1u) << "the smoke";
    EXPECT_GT(ball->GetComponentInChildren<TrailRenderer>()->Length(), 3.0f);

    const Image picture = Capture(world, "arena.png");
    std::string error;
    EXPECT_TRUE(WritePng(OutputFolder() / "test-arena.png", picture, error)) << error;
    EXPECT_GE(renderer->lastEffectDrawCalls(), 1);
    // At most one draw call for each trail and particle system gathered.
    EXPECT_LE(renderer->lastEffectDrawCalls(), static_cast<int>(list.trails.size() + list.particleSystems.size()));

    // Each of them shows where the camera says it is: hiding it changes the picture there.
    const CameraView& camera = list.cameras.at(0);
    for (GameObject* thing : {player, enemy, ball})
    {
        const glm::vec4 clip = camera.projection * camera.view * glm::vec4(thing->transform().position(), 1.0f);
        // A point behind the eye has no valid place in the picture, so this is checked before
        // dividing by w.
        ASSERT_GT(clip.w, 0.0f) << thing->name();
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // The limit of 0.9 leaves at least 48 pixels to the sides and 27 to the top and bottom, so
        // the square of radius 12 compared below lies wholly inside the picture.
        ASSERT_LT(glm::abs(ndc.x), 0.9f) << thing->name() << " is in the picture";
        ASSERT_LT(glm::abs(ndc.y), 0.9f) << thing->name() << " is in the picture";
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * 960);
        // Flipped, since picture rows run downward while y in clip space points up: 0.5 becomes
        // row 135.
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * 540);
        thing->SetActive(false);
        const Image hidden = Capture(world, "arena-hidden.png");
        // Shown again before the next turn, so each comparison lacks just one of the three.
        thing->SetActive(true);
        // The square is 25 by 25, so more than 40 of its 625 pixels must change.
        EXPECT_GT(ChangedPixels(picture, hidden, x, y, 12), 40)
            << thing->name() << " is not visible at " << x << ", " << y;
    }
}

} // namespace
} // namespace sf
