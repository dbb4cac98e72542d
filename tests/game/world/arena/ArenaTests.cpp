/*
 * Loads a real arena through the document loader and checks the navigation data that comes with
 * it. The fixture builds the world, registers component types and services, loads the scene and
 * then keeps the world's current nav mesh for the tests to query. Path queries, random points and
 * patrol paths are all judged against that one mesh. The random point generator and the asset
 * loader are static, so state set by one test has to be cleared before the next, which the
 * destructor does by unloading.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "game/content/AssetLoader.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

namespace sf
{
namespace
{

// The "LandJorosRest" arena as the world screen loads it.
class LandJorosRestTest : public ::testing::Test
{
protected:
    LandJorosRestTest()
        : catalog(AssetCatalog::FindDefaultRoot()), settings(PhysicsSettings::Load(catalog)),
          documents(world, registry, catalog)
    {
        RegisterBattleWorldComponents(registry);
        // The world is given a pointer into settings, not a copy, and gets it before the scene
        // load so that it can be looked up during loading.
        world.SetService<LayerNames>(&settings.layers);
        AssetLoader::SetUp(&documents);
        const auto started = std::chrono::steady_clock::now();
        scene = &documents.LoadScene("World/Arenas/LandJorosRest/Art");
        std::cout << "arena load with bake: "
                  << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()
                  << " ms\n";
        // Read after the load, since the world has a current mesh only while the arena is loaded.
        // It is not refreshed later, so a test that unloads the scene must not go on using it.
        mesh = WorldNavMesh::Current(world);
    }
    // Dereferences scene, so a loaded scene must be in place when a test ends. The static loader
    // pointer is cleared last, before documents itself is destroyed.
    ~LandJorosRestTest() override
    {
        world.UnloadScene(*scene);
        world.RunDestructionPass();
        AssetLoader::SetUp(nullptr);
    }

    // Declaration order is construction order: settings reads the catalog, and documents takes the
    // world, registry and catalog, so those must stand above them.
    World world;
    TypeRegistry registry;
    AssetCatalog catalog;
    PhysicsSettings settings;
    DocumentLoader documents;
    Scene* scene = nullptr;
    const NavMesh* mesh = nullptr;
};

TEST_F(LandJorosRestTest, PathsAcrossTheArenaAreCompletePartialOrInvalid)
{
    ASSERT_NE(mesh, nullptr);
    struct Case
    {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
        eNavPathStatus expected;
    };
    // Both northern goals lie straight ahead of the start. The one 95 units away is reached and
    // the one 75 units away is not, so distance is not what makes a path partial.
    const Case cases[] = {
        {"user spawn to the north, round the islands", {0, 0, -30}, {0, 0, 65}, eNavPathStatus::Complete},
        {"onto the north island", {0, 0, -30}, {0, 0, 45}, eNavPathStatus::Partial},
        {"beyond the edge of the world", {0, 0, -30}, {400, 0, 400}, eNavPathStatus::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mesh->CalculatePath(c.from, c.to).status, c.expected) << c.what;
    // Only complete answers become paths a ship is handed.
    EXPECT_NE(PlottedPathInfo::CreateOnNavMesh(mesh, {0, 0, -30}, {0, 0, 65}), nullptr);
    EXPECT_EQ(PlottedPathInfo::CreateOnNavMesh(mesh, {0, 0, -30}, {0, 0, 45}), nullptr);
}

TEST_F(LandJorosRestTest, RandomPointsFallOnTheSeaAndThePatrolPathsAreUsable)
{
    ASSERT_GT(NavMeshRandomPointGenerator::nav().triangleCount(), 0u);
    // A fixed seed makes the engine give the same number sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i)
    {
        const auto point = NavMeshRandomPointGenerator::GetRandomPointOnNavMesh(random);
        ASSERT_TRUE(point.has_value());
        const auto nearest = mesh->NearestPoint(*point, {0.5f, 2.0f, 0.5f});
        ASSERT_TRUE(nearest.has_value());
        // Tighter than the 0.5 passed to the query above: a nearest point 0.4 away would be found
        // and still fail here.
        EXPECT_LT(glm::distance(*nearest, *point), 0.3f) << "a random point lies on the mesh";
    }
    // One vector is handed to every root, so the count of 3 is for the whole scene.
    std::vector<WorldPath*> paths;
    for (GameObject* root : scene->roots())
        root->GetComponentsInChildren(paths, true);
    ASSERT_EQ(paths.size(), 3u);
    for (WorldPath* path : paths)
    {
        EXPECT_TRUE(path->IsPathValid()) << path->gameObject().name();
        EXPECT_GT(path->path()->totalLength(), 0.0f) << path->gameObject().name();
        for (const glm::vec3& point : path->path()->points())
            EXPECT_TRUE(mesh->NearestPoint(point, {1.0f, 2.0f, 1.0f}).has_value())
                << path->gameObject().name() << " has a point off the sea";
    }
}

TEST_F(LandJorosRestTest, UnloadingTheArenaEmptiesTheSharedRandomPoints)
{
    world.UnloadScene(*scene);
    world.RunDestructionPass();
    EXPECT_EQ(NavMeshRandomPointGenerator::nav().triangleCount(), 0u);
    EXPECT_EQ(WorldNavMesh::Current(world), nullptr);
    // Loads the arena again because the destructor unloads whatever scene points to, and the first
    // scene is already gone.
    scene = &documents.LoadScene("World/Arenas/LandJorosRest/Art");
}

} // namespace
} // namespace sf
