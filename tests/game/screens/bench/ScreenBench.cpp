// The cost of the settings screen once it is up: a layout pass with its draw list, the frame that runs it
// (tweens, tasks, layout, draw list), and the draw calls and quads it takes. Figures only, no limits.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreensCommand.h"
#include "tests/game/screens/ShippedUiWorld.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

namespace sf
{
namespace
{

struct SettingsScreen : testing::ShippedUiWorld
{
    SettingsScreen()
    {
        RegisterScreenFrameworkComponents(registry);
        std::ostringstream ignored;
        LoadScreenTexts(ignored);
        ScreenDefs::LoadInfos();
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
        controller->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect());
        for (int i = 0; i < 60; ++i)
            world.Tick(1.0f / 60.0f);
    }

    ScreenController* controller = nullptr;
};

// Called after the loop, so it describes the list left by the last iteration: the counters are the
// figures of one frame, not sums over the run.
void Counters(benchmark::State& state, const UIDrawList& list)
{
    state.counters["drawCalls"] = static_cast<double>(list.commands.size());
    state.counters["quads"] = static_cast<double>(list.quadCount());
}

void BM_SettingsLayoutAndDrawList(benchmark::State& state)
{
    SettingsScreen screen;
    UIDrawList list;
    for (auto _ : state)
    {
        screen.ui.BuildDrawList(list);
        // Marks the vertex pointer as used, so the optimizer cannot discard the work that produced
        // it.
        benchmark::DoNotOptimize(list.vertices.data());
    }
    Counters(state, list);
}
BENCHMARK(BM_SettingsLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_SettingsFrame(benchmark::State& state)
{
    SettingsScreen screen;
    UIDrawList list;
    for (auto _ : state)
    {
        // The step is fixed, so each iteration advances the screen by the same simulated time
        // however long it really took.
        screen.world.Tick(1.0f / 60.0f);
        screen.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    Counters(state, list);
}
BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf

BENCHMARK_MAIN();
