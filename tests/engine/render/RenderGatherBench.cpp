/*
 * Measures the CPU cost of filling a draw list: for a scene at rest, for one whose root objects
 * move each frame, and for particle systems that are simulated as well. Each benchmark builds its
 * scene before the timed loop, so only the per-frame work is counted. One DrawList is reused
 * across the iterations, as a frame loop would do.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderGather.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// A camera, a light and `count` mesh objects, every tenth a parent of the next nine (ships and their parts).
void BuildScene(World& world, int count)
{
    world.SetActiveScene(&world.CreateScene("Bench"));
    world.CreateObject("Camera")->AddComponent<Camera>();
    world.CreateObject("Sun")->AddComponent<DirectionalLight>();
    GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i)
    {
        // Indices 0, 10, 20 and so on become roots, and the nine after each become its children. A
        // count of 1000 gives 100 roots with 900 children.
        GameObject* object = world.CreateObject("Mesh" + std::to_string(i), i % 10 == 0 ? nullptr : parent);
        if (i % 10 == 0)
            parent = object;
        // The position is local, so a child's z adds to that of its parent: object 25 has local z
        // 2 under object 20, also at 2, and ends up at world z 4.
        object->transform().SetLocalPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        object->AddComponent<MeshRenderer>()->SetMesh(i % 2 == 0 ? "Box" : "Sphere");
    }
}

void BM_GatherMeshObjects(benchmark::State& state)
{
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state)
    {
        GatherDrawList(world, 16.0f / 9.0f, list);
        // Keeps the optimiser from dropping work whose result is not read.
        benchmark::DoNotOptimize(list.items.data());
    }
    // Taken from the last pass, it shows in the report whether the expected number of objects was
    // really gathered.
    state.counters["items"] = static_cast<double>(list.items.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GatherMeshObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with every parent moved each frame, so the world matrices are recomputed as in a battle.
void BM_GatherMovingMeshObjects(benchmark::State& state)
{
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    // A copy of the root list taken once, before timing. The camera and the sun are roots as well,
    // so they move along with the mesh parents.
    std::vector<GameObject*> parents = world.activeScene()->roots();
    DrawList list;
    float x = 0.0f;
    for (auto _ : state)
    {
        // Grows with each pass so that the parents get a new position each time. The children are
        // not touched and follow through the hierarchy.
        x += 0.01f;
        for (GameObject* parent : parents)
            parent->transform().SetLocalPosition({x, 0.0f, parent->transform().localPosition().z});
        GatherDrawList(world, 16.0f / 9.0f, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GatherMovingMeshObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of `range` smoke systems of about 200 live particles each: simulate, then gather the sprites.
void BM_SimulateAndGatherParticles(benchmark::State& state)
{
    World world;
    world.SetActiveScene(&world.CreateScene("Bench"));
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto* system = world.CreateObject("Smoke" + std::to_string(i))->AddComponent<ParticleSystem>();
        system->SetEmissionRate(40.0f); // 5 s lives: 200 alive once warm
        // 300 steps of 0.02 s are 6 s, longer than the 5 s lives, so births and deaths balance (40
        // × 5 = 200) before timing starts.
        for (int frame = 0; frame < 300; ++frame)
            system->Simulate(0.02f);
        systems.push_back(system);
    }
    DrawList list;
    for (auto _ : state)
    {
        // Simulated directly rather than through World::Tick, which keeps the rest of a world
        // update out of the measurement.
        for (ParticleSystem* system : systems)
            system->Simulate(0.02f);
        GatherDrawList(world, 16.0f / 9.0f, list);
        benchmark::DoNotOptimize(list.sprites.data());
    }
    state.counters["particles"] = static_cast<double>(list.sprites.size());
    // The sprite count of the last pass stands in for all passes, which is close enough once the
    // systems are warm.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.sprites.size()));
}
BENCHMARK(BM_SimulateAndGatherParticles)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf

// Defines main, so this has to be linked as a program of its own.
BENCHMARK_MAIN();
