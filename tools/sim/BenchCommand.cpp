#include "engine/core/World.h"
#include "tools/sim/BulletBaseline.h"
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace sf
{

namespace
{

constexpr const char* kBenchUsage = "usage: saltfire-sim bench [--max-seconds S]\n";

// The bench's battles: every battle of the list with these seeds, each cut at the same simulated time so
// the figure does not move with how long a battle happens to last.
constexpr std::uint64_t kBenchSeeds[] = {1, 2};
constexpr float kBenchMaxSeconds = 60.0f;
// The tick beside the bare solver step: this battle, this far in, measured over this many ticks.
constexpr const char* kBenchTickBattle = "BattlePlunderJorosRestOnboarding2Info";
constexpr float kBenchTickWarmUpSeconds = 10.0f;
constexpr int kBenchTickCount = 500;

} // namespace

int RunBenchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    float maxSeconds = kBenchMaxSeconds;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--max-seconds" && i + 1 < args.size() && ParseNumber(args[i + 1], maxSeconds) &&
            maxSeconds > 0.0f)
        {
            ++i;
            continue;
        }
        err << "bench: unknown or incomplete option \"" << args[i] << "\"\n" << kBenchUsage;
        return 2;
    }
    QuietLog quiet;
    try
    {
        const ContentIndex content = ReadContentIndex();
        double simulated = 0.0, wall = 0.0;
        std::uint64_t steps = 0;
        int battles = 0;
        for (const std::string& battleId : content.battleIds)
            for (const std::uint64_t seed : kBenchSeeds)
            {
                BattleSimulationOptions options;
                options.battleId = battleId;
                options.seed = seed;
                options.isAutopilot = true;
                options.maxSeconds = maxSeconds;
                const TimedOutcome timed = RunTimed(options);
                out << fmt::format("{:<48} seed {}  {:7.1f} s simulated  {:6.3f} s wall  {:7.1f}x real time\n",
                                   battleId, seed, timed.outcome.simulatedSeconds, timed.wallSeconds,
                                   timed.outcome.simulatedSeconds / std::max(timed.wallSeconds, 1e-9));
                simulated += timed.outcome.simulatedSeconds;
                wall += timed.wallSeconds;
                steps += timed.outcome.physicsSteps;
                ++battles;
            }
        out << fmt::format("battles {}  simulated {:.1f} s  wall {:.2f} s  speed-up {:.1f}x real time  {:.0f} physics "
                           "steps per second\n",
                           battles, simulated, wall, simulated / std::max(wall, 1e-9),
                           static_cast<double>(steps) / std::max(wall, 1e-9));

        // One tick of a running battle beside a bare solver step over the same bodies.
        BattleSimulationOptions options;
        options.battleId = kBenchTickBattle;
        options.seed = kBenchSeeds[0];
        options.isAutopilot = true;
        options.maxSeconds = kBenchTickWarmUpSeconds + 2.0f * kBenchTickCount * BattleSimulation::kFrameSeconds;
        BattleSimulation simulation(options);
        while (simulation.world().time().time < kBenchTickWarmUpSeconds && simulation.Step())
        {
        }
        BulletBaseline bare(simulation.world());
        const std::size_t objects = simulation.world().objectCount();
        Clock::time_point start = Clock::now();
        int ticks = 0;
        for (; ticks < kBenchTickCount && simulation.Step(); ++ticks)
        {
        }
        const double tickMicros =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(ticks, 1);
        start = Clock::now();
        for (int i = 0; i < kBenchTickCount; ++i)
            bare.Step(BattleSimulation::kFrameSeconds);
        const double bareMicros =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBenchTickCount;
        out << fmt::format("battle tick {:9.1f} us  ({} objects, {} ticks of {} from {:.0f} s)\n", tickMicros, objects,
                           ticks, kBenchTickBattle, kBenchTickWarmUpSeconds);
        out << fmt::format("bare solver step {:4.1f} us  ({} bodies)\n", bareMicros, bare.bodyCount());
        out << fmt::format("tick / bare step {:.1f}\n", tickMicros / std::max(bareMicros, 1e-3));
        out << fmt::format("peak memory {:.1f} MB\n", PeakMemoryMegabytes());
        return 0;
    }
    catch (const std::exception& e)
    {
        err << "bench: " << e.what() << "\n";
        return 1;
    }
}

} // namespace sf
