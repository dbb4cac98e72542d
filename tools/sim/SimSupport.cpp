/*
 * Supplies the battle commands with option checks, a log that stays off standard output, a thread
 * pool, battle timing and a progress line. RunOnThreads hands out task numbers from one shared
 * counter and serialises the callbacks that follow the tasks, which is what lets a ProgressBar
 * count without a lock of its own. RunTimed steps a battle frame by frame and reduces the frame
 * times to medians, which PerformanceJson then turns into rates.
 */
#include "tools/sim/SimSupport.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/launcher/BattleLauncher.h"
#include "game/services/GameServices.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/world/battle/BattleDefs.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace sf
{

namespace
{

// Builds each message whole, newline included, and writes it with one fputs call, so messages from
// battles on different threads do not mix within a line.
class StderrErrorLogger : public IDebugLogger
{
public:
    void Log(const LogValue&) override {}
    void Log(const std::string&, const LogValue&) override {}
    void LogWarning(const std::string&, const LogValue&) override {}
    void LogError(const std::string& channel, const LogValue& message) override
    {
        std::fputs(fmt::format("[{}] {}\n", channel, message.text()).c_str(), stderr);
    }
    void LogException(const std::exception& e) override { std::fputs((std::string(e.what()) + "\n").c_str(), stderr); }
};

} // namespace

bool ParseMaxSeconds(const char* command, const char* usage, const std::string& text, std::optional<float>& out,
                     std::ostream& err)
{
    float seconds = 0.0f;
    // `out` is written only on success, so an optional that was never set keeps meaning that no
    // cap was given. "90" is taken, "90s" fails to parse, and "0" parses but fails the range
    // check.
    if (ParseNumber(text, seconds) && seconds > 0.0f)
    {
        out = seconds;
        return true;
    }
    err << command << ": --max-seconds takes a number of seconds above 0, not \"" << text << "\"\n" << usage;
    return false;
}

bool ParseJobs(const char* command, const char* usage, const std::string& text, int& out, std::ostream& err)
{
    // ParseNumber writes to `out` before the range is checked: "0" leaves 0 there and still
    // returns false. Callers must stop on false and not go on with the value.
    if (ParseNumber(text, out) && out >= 1)
        return true;
    err << command << ": --jobs takes a whole number 1 or more, not \"" << text << "\"\n" << usage;
    return false;
}

QuietLog::QuietLog()
{
    DebugEx::SetLoggingInterface(std::make_shared<StderrErrorLogger>());
}

QuietLog::~QuietLog()
{
    // Sets no logger at all rather than the one from before, so the lifetimes of two QuietLogs
    // must not overlap.
    DebugEx::SetLoggingInterface(nullptr);
}

void RunOnThreads(std::size_t count, int jobs, const std::function<void(std::size_t)>& task,
                  const std::function<void(std::size_t)>& done)
{
    // Every record kind is registered before the threads start; afterwards the registry is only read.
    RegisterGameInfoTypes();
    // Never more threads than tasks and never fewer than one: 8 jobs for 3 tasks give 3 threads,
    // and 0 jobs give 1. The inner max keeps the upper bound of clamp from falling below its lower
    // bound when count is 0.
    const std::size_t threads =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, std::max<std::size_t>(count, 1));
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> isStopping = false;
    std::mutex doneMutex;
    std::exception_ptr failure;
    const auto work = [&]
    {
        // The stop flag is read before a number is taken, so after a failure no new task starts,
        // while tasks already running finish. The atomic increment gives each number to one thread
        // only.
        for (std::size_t i; !isStopping && (i = next++) < count;)
        {
            try
            {
                task(i);
                // Locked only after the task, so tasks overlap and done calls do not. If done
                // throws, leaving the try block releases the lock before the handler takes it
                // again.
                const std::lock_guard lock(doneMutex);
                done(i);
            }
            catch (...)
            {
                const std::lock_guard lock(doneMutex);
                // Keeps the first failure. Later ones from tasks that were still running are
                // dropped.
                if (!failure)
                    failure = std::current_exception();
                isStopping = true;
            }
        }
    };
    // A single job runs on the calling thread.
    if (threads == 1)
        work();
    else
    {
        // jthread joins when the pool is destroyed at the end of this block, so `failure` can be
        // read below without the lock.
        std::vector<std::jthread> pool;
        pool.reserve(threads);
        for (std::size_t k = 0; k < threads; ++k)
            pool.emplace_back(work);
    }
    if (failure)
        std::rethrow_exception(failure);
}

double PeakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The high-water mark of the whole process: it never falls, so a battle run after a larger one
    // in the same process reports the larger one's peak.
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // Puts only the middle element in its sorted place, which is cheaper than a full sort. For {4,
    // 1, 3, 2} the index is 2 and the result 3. The vector is the function's own copy, so
    // reordering it does not affect the caller.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

TimedOutcome RunTimed(BattleSimulationOptions options)
{
    BattleSimulation simulation(std::move(options));
    const PhysicsWorld* physics = simulation.world().service<PhysicsWorld>();
    std::vector<double> ticks;
    std::vector<double> librarySteps;
    // Started after the simulation is built, so loading the battle is not part of the wall time.
    const Clock::time_point start = Clock::now();
    for (bool running = true; running;)
    {
        // libraryStepSeconds is read before and after the frame, and the difference is this
        // frame's share. Without a physics world both readings are 0.
        const double libraryBefore = physics ? physics->libraryStepSeconds() : 0.0;
        const Clock::time_point tickStart = Clock::now();
        // The frame that ends the battle ran too, so it counts.
        running = simulation.Step();
        ticks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - tickStart).count());
        librarySteps.push_back(((physics ? physics->libraryStepSeconds() : 0.0) - libraryBefore) * 1e6);
    }
    TimedOutcome timed{simulation.Outcome()};
    timed.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    timed.tickMicroseconds = Median(std::move(ticks));
    timed.libraryStepMicroseconds = Median(std::move(librarySteps));
    return timed;
}

Json PerformanceJson(const TimedOutcome& timed)
{
    // Guards the divisions only; the wallSeconds reported is still the measured value. A battle of
    // 60 simulated seconds in 0.5 s of wall time gives a speedUp of 120.
    const double wall = timed.wallSeconds > 0.0 ? timed.wallSeconds : 1e-9;
    return Json{{"wallSeconds", timed.wallSeconds},
                {"physicsStepsPerWallSecond", static_cast<double>(timed.outcome.physicsSteps) / wall},
                {"speedUp", timed.outcome.simulatedSeconds / wall},
                {"tickMicroseconds", timed.tickMicroseconds},
                {"libraryStepMicroseconds", timed.libraryStepMicroseconds},
                {"peakMemoryMegabytes", PeakMemoryMegabytes()}};
}

ContentIndex ReadContentIndex()
{
    const AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    ContentIndex index;
    // Declared outside the block so that the definitions outlive the catalog scope, which is
    // needed only while they load.
    std::shared_ptr<const UnitDefsInfo> loaded;
    {
        UnitCatalogScope scope(catalog);
        loaded = UnitDefs::Load();
    }
    const UnitDefsInfo& units = *loaded;
    for (const auto& info : units.user().hull().infos())
        index.hulls.push_back(info->id());
    for (const auto& info : units.user().weapon().infos())
        index.weapons.push_back(info->id());
    for (const auto& info : units.user().captain().infos())
        index.captains.push_back(info->id());
    const auto defs = BattleDefs::Load(catalog);
    index.battleIds = BattleLauncher(catalog, defs).BattleIds();
    return index;
}

// Whether to draw a bar is decided from the process's own stderr, whichever stream is passed in.
// The stream is held by reference and must outlive the bar.
ProgressBar::ProgressBar(std::string command, int total, std::ostream& err)
    : _command(std::move(command)), _total(total), _err(err), _isTerminal(isatty(STDERR_FILENO) != 0)
{
}

void ProgressBar::Advance(const std::string& what)

{
    ++_done;
    if (_isTerminal)
    {
        constexpr int kWidth = 30;
        // Whole-number division rounds down: 5 of 20 fills 7 of the 30 places. A total of 0 counts
        // as full, which avoids dividing by zero.
        const int filled = _total > 0 ? kWidth * _done / _total : kWidth;
        // The carriage return redraws over the same line, and the escape sequence clears what a
        // longer previous text left behind. The flush is needed because no newline is written
        // until the last step.
        _err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << _done << "/" << _total << " "
             << what << "\x1b[K" << std::flush;
        if (_done == _total)
            _err << "\n";
    }
    else
        _err << _command << ": " << _done << "/" << _total << " " << what << "\n";
}

} // namespace sf
