// The cost of one fixed step of a busy battle: 200 moving bodies and 50 trigger volumes, figures only.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace sf
{
namespace
{

// The scene that both benchmarks run on. The world is declared before the physics service that is
// built on it, so it is constructed first and destroyed last.
struct Arena
{
    explicit Arena(int bodies, int triggers) : physics(world)
    {
        physics.SetGravity({0, 0, 0});
        for (int i = 0; i < bodies; ++i)
        {
            GameObject* ship = world.CreateObject("Ship");
            const float angle = static_cast<float>(i) * 0.7f;
            // Ships stand on a circle of radius 60, 0.7 radians apart, and set off toward the
            // centre at 4 units a second, so they converge as the run goes on.
            ship->transform().SetPosition({std::cos(angle) * 60.0f, 0.0f, std::sin(angle) * 60.0f});
            ship->AddComponent<BoxCollider>()->SetSize({1, 1, 3});
            auto* body = ship->AddComponent<Rigidbody>();
            body->SetVelocity({-std::cos(angle) * 4.0f, 0.0f, -std::sin(angle) * 4.0f});
            body->SetDrag(0.1f);
            ships.push_back(body);
        }
        for (int i = 0; i < triggers; ++i)
        {
            GameObject* area = world.CreateObject("Area");
            // Ten areas to a row: x runs from -54 to 54 in steps of 12, and each further row adds
            // 24 on z. Fifty areas fill five rows, from z -48 to 48.
            area->transform().SetPosition(
                {static_cast<float>(i % 10) * 12.0f - 54.0f, 0.0f, static_cast<float>(i / 10) * 24.0f - 48.0f});
            auto* sphere = area->AddComponent<SphereCollider>();
            sphere->SetRadius(6.0f);
            sphere->SetIsTrigger(true);
        }
        // Takes the first step after building here, outside the timed loops.
        physics.Step(0.02f);
    }

    World world;
    PhysicsWorld physics;
    std::vector<Rigidbody*> ships;
};

void BM_FixedStep(benchmark::State& state)
{
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        // Thrust along each ship's own forward axis works against the drag. This loop is timed
        // together with the step.
        for (Rigidbody* ship : arena.ships)
            ship->AddForce(ship->rotation() * glm::vec3(0, 0, 2));
        arena.physics.Step(0.02f);
    }
    state.counters["bodies"] = static_cast<double>(state.range(0));
    state.counters["triggers"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_FixedStep)->Args({200, 50})->Args({30, 0})->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state)
{
    Arena arena(200, 50);
    float x = -50.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(arena.physics.OverlapSphere({x, 0, 0}, 8.0f));
        // Moves the query centre by one unit each time and wraps after passing 50, so the queries
        // meet varying surroundings.
        x = x > 50.0f ? -50.0f : x + 1.0f;
    }
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf

BENCHMARK_MAIN();
