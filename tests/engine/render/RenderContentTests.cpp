/*
 * Runs the project's real asset folder through the loaders, so a bad mesh or template shows up
 * here and not in play. The tests walk the catalog, pick entries by type and key prefix, and build
 * or instantiate them. Some go on to look at the outcome: where the buoy lands in the picture, how
 * ships are proportioned, whether effects finish. Results depend on the content as well as the
 * code, so a failure may call for a change to an asset.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// The authored default view must load and show something: a camera, the sun, and the buoy in the picture.
TEST(RenderContentTest, SeaViewShowsTheBuoyUnderTheSun)
{
    const std::filesystem::path root = AssetCatalog::FindDefaultRoot();
    ASSERT_FALSE(root.empty()) << "no assets folder (SALTFIRE_ASSETS)";
    AssetCatalog catalog(root);
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    World world;
    // InstantiateTemplate is given no scene, so one is made active beforehand.
    world.SetActiveScene(&world.CreateScene("Test"));
    DocumentLoader loader(world, registry, catalog);
    GameObject* view = loader.InstantiateTemplate("Render/SeaView", nullptr);
    ASSERT_NE(view, nullptr);

    DrawList list;
    GatherDrawList(world, 16.0f / 9.0f, list);
    ASSERT_EQ(list.cameras.size(), 1u);
    EXPECT_GT(glm::length(list.light.color), 0.0f);
    // The direction is the way the light travels, so a sun overhead has a negative y.
    EXPECT_LT(list.light.direction.y, 0.0f) << "the sun shines down";
    // An exact count: adding or removing a visible mesh in the SeaView template means changing
    // this number.
    EXPECT_EQ(list.items.size(), 3u);

    const glm::vec3 buoy = view->FindDescendant("Buoy")->transform().position();
    const glm::vec4 clip = list.cameras[0].projection * list.cameras[0].view * glm::vec4(buoy, 1.0f);
    // Has to come before the division. With a negative w the point is behind the camera, yet
    // dividing could still give coordinates that look on screen.
    ASSERT_GT(clip.w, 0.0f);
    // After dividing by w the picture spans -1 to 1 in x and y, and a z below 1 is nearer than the
    // far plane.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_LT(glm::abs(ndc.x), 1.0f);
    EXPECT_LT(glm::abs(ndc.y), 1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

// Every mesh file of the catalog builds into a mesh the renderers accept.
TEST(RenderContentTest, EveryMeshAssetBuilds)
{
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    MeshAssets assets(catalog);
    // Counted so that a catalog without mesh entries fails the test instead of passing with
    // nothing checked.
    std::size_t count = 0;
    for (const AssetEntry& entry : catalog.entries())
    {
        if (entry.type != MeshAssets::kAssetType)
            continue;
        ++count;
        std::shared_ptr<const Mesh> mesh;
        try
        {
            mesh = assets.Load(entry.key);
        }
        catch (const ContentError& e)
        {
            // Recorded without stopping, so one run reports every mesh that fails to load this
            // way.
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_FALSE(mesh->empty()) << entry.key;
        // Problem() returns text describing what is wrong, so comparing it with an empty string
        // puts the reason into the failure output.
        EXPECT_EQ(mesh->Problem(), "") << entry.key;
    }
    EXPECT_GT(count, 0u);
}

// Hulls and NPC ships must read as ships from the battle camera: longer than wide, floating at the waterline
// (y 0), with masts or a superstructure standing well above the deck.
TEST(RenderContentTest, ShipMeshesAreShapedLikeShips)
{
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    MeshAssets assets(catalog);
    std::size_t ships = 0;
    for (const AssetEntry& entry : catalog.entries())
    {
        // Searching backwards from position 0 can match at the very start only, which makes rfind
        // a prefix test.
        if (entry.type != MeshAssets::kAssetType ||
            (entry.key.rfind("Meshes/Hulls/", 0) != 0 && entry.key.rfind("Meshes/Npcs/", 0) != 0))
            continue;
        ++ships;
        // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
        // would keep a low.y of 1e9 and fail the waterline check.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : assets.Load(entry.key)->positions)
        {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 size = high - low;
        // A ship 4 wide, for example, has to be more than 7.2 long.
        EXPECT_GT(size.z, 1.8f * size.x) << entry.key << ": bow to stern along +z, longer than wide";
        EXPECT_LT(low.y, 0.0f) << entry.key << ": the hull reaches below the waterline";
        EXPECT_GT(low.y, -1.5f) << entry.key << ": but not far below it";
        EXPECT_GT(high.y, 2.0f) << entry.key << ": a mast or superstructure rises above the deck";
        // With the stern at z -10, the bow has to reach beyond 8.
        EXPECT_GT(high.z, -low.z * 0.8f) << entry.key << ": centred fore and aft on the origin";
    }
    EXPECT_GE(ships, 14u) << "six or more hulls and eight or more NPC kinds";
}

// Every render template loads, and renderers name meshes by asset key the way content does.
TEST(RenderContentTest, EveryRenderTemplateLoads)
{
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    World world;
    world.SetActiveScene(&world.CreateScene("Test"));
    DocumentLoader loader(world, registry, catalog);
    for (const AssetEntry& entry : catalog.entries())
    {
        if (entry.type != "Template" || entry.key.rfind("Render/", 0) != 0)
            continue;
        EXPECT_NO_THROW(loader.InstantiateTemplate(entry.key, nullptr)) << entry.key;
    }
    GameObject* arena = loader.InstantiateTemplate("Render/TestArenaView", nullptr);
    const auto* ship = arena->FindDescendant("PlayerShip")->GetComponent<MeshRenderer>();
    EXPECT_EQ(ship->mesh(), "Meshes/Hulls/VikingLongship");
    // Equal pointers: the renderer and this direct request get the same mesh from the world's
    // MeshAssets.
    EXPECT_EQ(ship->meshData(), MeshAssets::Of(world).Load("Meshes/Hulls/VikingLongship")) << "built once, shared";
    EXPECT_NE(arena->FindDescendant("EnemyShip")->GetComponentInChildren<ParticleSystem>(), nullptr) << "it burns";
}

// Effects that end must end: every particle system of the effect templates that does not loop stops, and
// raises its stopped event, within a few seconds, so the effect can be given back.
TEST(RenderContentTest, OneShotEffectsStop)
{
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    for (const AssetEntry& entry : catalog.entries())
    {
        if (entry.type != "Template" || entry.key.rfind("Render/Effects/", 0) != 0)
            continue;
        // A fresh world for each template keeps the effects apart, so the counts below belong to a
        // single one.
        World world;
        world.SetActiveScene(&world.CreateScene("Test"));
        DocumentLoader loader(world, registry, catalog);
        GameObject* effect = loader.InstantiateTemplate(entry.key, nullptr);
        std::vector<ParticleSystem*> systems;
        effect->GetComponentsInChildren(systems);
        int oneShots = 0;
        int stops = 0;
        // Keeps the subscriptions for the whole run. Declared after the counter that the callbacks
        // write to, so it is destroyed first.
        std::vector<ScopedConnection> connections;
        for (ParticleSystem* system : systems)
            if (!system->looping())
            {
                ++oneShots;
                connections.push_back(system->stoppedEvent().Subscribe([&stops] { ++stops; }));
            }
        // 300 ticks of 0.02 make 6 seconds of world time, without any real waiting.
        for (int frame = 0; frame < 300; ++frame)
            world.Tick(0.02f);
        // A system that runs on leaves the count short, and one that reports its stop twice pushes
        // it over. A template with looping systems alone passes with 0 on both sides.
        EXPECT_EQ(stops, oneShots) << entry.key;
    }
}

} // namespace
} // namespace sf
