// Frame cost of the engine core: how much the world loop itself costs before any game work.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace
{

// Spinner, Drifter and Watcher each override a different update phase, so one object exercises all
// three.
struct Spinner : sf::Component
{
    void Update() override { angle += time().deltaTime; }
    float angle = 0.0f;
};

struct Drifter : sf::Component
{
    void FixedUpdate() override
    {
        transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
    }
};

struct Watcher : sf::Component
{
    // Reads the world position that Drifter keeps changing, and counts so that the read has a
    // visible result.
    void LateUpdate() override { seen += transform().position().z > 100.0f ? 1 : 0; }
    int seen = 0;
};

void FrameWithObjects(benchmark::State& state)
{
    sf::World world;
    for (int i = 0; i < state.range(0); ++i)
    {
        sf::GameObject* object = world.CreateObject("Ship");
        object->AddComponent<Spinner>();
        object->AddComponent<Drifter>();
        object->AddComponent<Watcher>();
    }
    // A tick of zero length lets the components start before timing begins.
    world.Tick(0.0f); // starts
    for (auto _ : state)
        world.Tick(1.0f / 30.0f);
    // An item is one component in one frame: 1000 objects with three components make 3000 items an
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
