/*
 * Runs four simulator commands: a single battle, a benchmark, a balance table with a plot, and a
 * sweep over seeds. Each parses its options, quiets the log, runs battles and returns 0 for
 * success, 1 for a failed run and 2 for bad usage. The single battle is timed in this process; the
 * benchmark starts this same program again as a battle command and reads its JSON; balance plays
 * its battles here one after another; the sweep runs here with one job or forks workers that
 * answer over pipes. All but the single battle take the battle list from ReadContentIndex.
 */
#include "tools/sim/BattleCommands.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/RandomSource.h"
#include "game/launcher/BattleLauncher.h"
#include "game/launcher/BattleSimulation.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/world/battle/BattleDefs.h"

#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace sf
{

namespace
{

constexpr const char* kBattleUsage =
    "usage: saltfire-sim battle --battle ID [--seed N] [--autopilot] [--users N] [--max-seconds S] [--json]\n";
constexpr const char* kBalanceUsage = "usage: saltfire-sim balance --battles N --out DIR [--max-seconds S]\n";
constexpr const char* kBenchUsage = "usage: saltfire-sim bench [--seed N] [--runs N] [--max-seconds S]\n";

// Every battle of the list with this seed, the median of this many runs.
constexpr std::uint64_t kBenchSeed = 7;
// With an odd count the median is a true middle run: of 3 sorted runs the one at index 3 / 2 = 1
// has one slower and one faster beside it.
constexpr int kBenchRuns = 3;

using Clock = std::chrono::steady_clock;

// The whole text has to be one number. On false, an integer out may already hold the digits before
// the bad character, so callers must give up rather than go on with it.
template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so the end test refuses "12x", and
        // isfinite refuses "inf" and "nan", which strtod accepts.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
            return false;
        out = static_cast<T>(value);
        return true;
    }
    else
    {
        // from_chars takes no leading space or plus sign, refuses a minus for unsigned types, and
        // reports a number too large for the type as an error instead of wrapping it.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
}

// A --max-seconds value (seconds above 0) into `out`; otherwise a usage message naming the command.
bool ParseMaxSeconds(const char* command, const char* usage, const std::string& text, std::optional<float>& out,
                     std::ostream& err)
{
    // The value goes through a local, so out keeps its earlier state, empty if the option was not
    // given before, when the text is refused.
    float seconds = 0.0f;
    if (ParseNumber(text, seconds) && seconds > 0.0f)
    {
        out = seconds;
        return true;
    }
    err << command << ": --max-seconds takes a number of seconds above 0, not \"" << text << "\"\n" << usage;
    return false;
}

// A command's output is for pipes: the game's log keeps to stderr, errors only.
class StderrErrorLogger : public IDebugLogger
{
public:
    // The plain and warning levels are dropped; only errors and exceptions reach stderr, so they
    // cannot mix with JSON or tables on stdout.
    void Log(const LogValue&) override {}
    void Log(const std::string&, const LogValue&) override {}
    void LogWarning(const std::string&, const LogValue&) override {}
    void LogError(const std::string& channel, const LogValue& message) override
    {
        std::fputs(fmt::format("[{}] {}\n", channel, message.text()).c_str(), stderr);
    }
    void LogException(const std::exception& e) override { std::fputs((std::string(e.what()) + "\n").c_str(), stderr); }
};

// Installs the stderr logger for as long as the object lives. The destructor clears the global
// logger and does not bring back an earlier one, so two of these must not overlap: the first to
// end would take the logger from the other.
class QuietLog
{
public:
    QuietLog() { DebugEx::SetLoggingInterface(std::make_shared<StderrErrorLogger>()); }
    ~QuietLog() { DebugEx::SetLoggingInterface(nullptr); }
    // A copy would clear the logger when it was destroyed, while the first object still counted on
    // it, so copying is ruled out.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// The figure is the highest resident size of the whole process since it started, not of one
// battle. Several battles in one process would share it, which is why the benchmark gives each run
// its own.
double PeakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct TimedOutcome
{
    BattleSimulationOutcome outcome;
    double wallSeconds = 0.0;
    // Medians over the battle's frames: the whole tick, and the library's physics step inside it.
    double tickMicroseconds = 0.0;
    double libraryStepMicroseconds = 0.0;
};

// Takes its own copy because nth_element reorders the values. An even count gives the upper of the
// two middle values, so {1, 2, 3, 4} gives 3, and an empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Steps the battle frame by frame and not with one Run call, so that each frame can be timed.
// Building the simulation happens before the clock starts and is left out of the wall time.
TimedOutcome RunTimed(BattleSimulationOptions options)
{
    BattleSimulation simulation(std::move(options));
    // The physics service may be absent; the library times then come out as 0 and the battle is
    // still timed.
    const PhysicsWorld* physics = simulation.world().service<PhysicsWorld>();
    std::vector<double> ticks;
    std::vector<double> librarySteps;
    const Clock::time_point start = Clock::now();
    for (bool running = true; running;)
    {
        // libraryStepSeconds is read before and after the frame and the difference is this frame's
        // share: from 1.2500 s to 1.2503 s is 0.0003 s, stored as 300 microseconds.
        const double libraryBefore = physics ? physics->libraryStepSeconds() : 0.0;
        const Clock::time_point tickStart = Clock::now();
        // The frame that ends the battle ran too, so it counts.
        running = simulation.Step();
        ticks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - tickStart).count());
        librarySteps.push_back(((physics ? physics->libraryStepSeconds() : 0.0) - libraryBefore) * 1e6);
    }
    // The outcome is collected before the wall clock is read, so its cost counts in wallSeconds,
    // while the median calculations below do not.
    TimedOutcome timed{simulation.Outcome()};
    timed.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    timed.tickMicroseconds = Median(std::move(ticks));
    timed.libraryStepMicroseconds = Median(std::move(librarySteps));
    return timed;
}

// Builds the figures that `battle --json` prints under "performance". RunBenchBattle reads these
// keys by name, so a renamed key has to change there too.
Json PerformanceJson(const TimedOutcome& timed)
{
    // A wall time of 0 would divide by zero, so the rates use at least a nanosecond, while the
    // reported wallSeconds stays as measured. For 120 simulated seconds in 2 wall seconds speedUp
    // is 60.
    const double wall = timed.wallSeconds > 0.0 ? timed.wallSeconds : 1e-9;
    return Json{{"wallSeconds", timed.wallSeconds},
                {"physicsStepsPerWallSecond", static_cast<double>(timed.outcome.physicsSteps) / wall},
                {"speedUp", timed.outcome.simulatedSeconds / wall},
                {"tickMicroseconds", timed.tickMicroseconds},
                {"libraryStepMicroseconds", timed.libraryStepMicroseconds},
                {"peakMemoryMegabytes", PeakMemoryMegabytes()}};
}

// Prints the readable form of an outcome. Each line ends itself, and the score block depends on
// isRead, so a battle without a score record says so instead of showing zeros.
void PrintSummary(const TimedOutcome& timed, std::ostream& out)
{
    const BattleSimulationOutcome& o = timed.outcome;
    out << fmt::format("battle {} (seed {}{}, {} users; player {} / {} / {})\n", o.battleId, o.seed,
                       o.isAutopilot ? ", autopilot" : "", o.userCount, o.playerLoadout.hullId(),
                       o.playerLoadout.weaponId(), o.playerLoadout.captainId());
    if (o.isTimeCapReached)
        out << fmt::format("outcome: the time cap of {:.0f} s was reached before the battle ended\n", o.maxSeconds);
    else
        out << fmt::format("outcome: {} after {:.2f} s\n", o.EndConditionText(), o.simulatedSeconds);
    out << fmt::format("time: {:.2f} s simulated, {} frames, {} physics steps; status {}\n", o.simulatedSeconds,
                       o.frames, o.physicsSteps, o.worldStatus);
    out << fmt::format("ships: {} user ships spawned, {} sunk; {} NPC ships spawned, {} sunk\n", o.userShipsSpawned,
                       o.userShipsKilled, o.npcShipsSpawned, o.npcShipsKilled);
    // The deaths here are the same userShipsKilled that the ships line reports as sunk.
    out << fmt::format("items: {} spawned, {} collected; user deaths {}, respawns {}, revives {}\n", o.itemsSpawned,
                       o.itemsCollected, o.userShipsKilled, o.respawns, o.revives);
    if (o.plunder.isRead)
    {
        out << fmt::format("plunder: team score {}, {} of {} stars\n", o.plunder.teamScore, o.plunder.stars,
                           o.starCount);
        for (const BattleUserOutcome& user : o.plunder.users)
            out << fmt::format("  #{} {}{}: score {}, deaths {}, perks {}\n", user.position, user.name,
                               user.isPlayer ? " (player)" : "", user.score, user.deaths, user.perksPicked);
    }
    else
        out << "plunder: no score record to read\n";
    out << fmt::format("event trace hash: {:016x}\n", o.eventTraceHash);
    // Taking the rates from PerformanceJson keeps the zero guard and the formulas in one place for
    // both output forms.
    const Json performance = PerformanceJson(timed);
    out << fmt::format("performance: {:.2f} s wall, {:.0f} physics steps per second, {:.1f}x real time, peak "
                       "memory {:.1f} MB\n",
                       timed.wallSeconds, performance["physicsStepsPerWallSecond"].get<double>(),
                       performance["speedUp"].get<double>(), performance["peakMemoryMegabytes"].get<double>());
}

// The unit definitions and battle list, for commands that walk the content before running battles.
struct ContentIndex
{
    std::vector<std::string> battleIds;
    std::vector<std::string> hulls, weapons, captains;
};

// Loads the unit definitions and the battle list from the default assets root. The ids keep the
// order of the definitions and of BattleIds, and the balance command's loadout draw depends on
// that order.
ContentIndex ReadContentIndex()
{
    const AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    ContentIndex index;
    // LoadInfos runs with the catalog set, and the pointer is cleared straight after because the
    // catalog is a local that is gone when this function returns.
    UnitAssets::SetCatalog(&catalog);
    UnitDefs::LoadInfos();
    UnitAssets::SetCatalog(nullptr);
    const UnitDefsInfo& units = *UnitDefs::info();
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

} // namespace

// The JSON line and the exit codes are also what RunBenchBattle relies on when it starts this
// command in a child process, so both have to stay in step with it.
int RunBattleCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    BattleSimulationOptions options;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        // A value option at the end of the line matches none of the value branches and lands in
        // the last one as incomplete.
        const bool hasValue = i + 1 < args.size();
        if (flag == "--autopilot")
            options.isAutopilot = true;
        else if (flag == "--json")
            json = true;
        else if (flag == "--battle" && hasValue)
            options.battleId = args[++i];
        else if (flag == "--seed" && hasValue)
        {
            // After the increment args[i] is the value while flag still names the option, so the
            // message can quote the bad text.
            if (!ParseNumber(args[++i], options.seed))
            {
                err << "battle: --seed takes a whole number 0 or more, not \"" << args[i] << "\"\n" << kBattleUsage;
                return 2;
            }
        }
        else if (flag == "--users" && hasValue)
        {
            // Zero and negative counts are refused here, before the number is stored in the
            // options.
            int users = 0;
            if (!ParseNumber(args[++i], users) || users < 1)
            {
                err << "battle: --users takes a whole number 1 or more, not \"" << args[i] << "\"\n" << kBattleUsage;
                return 2;
            }
            options.userCount = users;
        }
        else if (flag == "--max-seconds" && hasValue)
        {
            if (!ParseMaxSeconds("battle", kBattleUsage, args[++i], options.maxSeconds, err))
                return 2;
        }
        else
        {
            err << "battle: unknown or incomplete option \"" << flag << "\"\n" << kBattleUsage;
            return 2;
        }
    }
    if (options.battleId.empty())
    {
        err << "battle: --battle ID is required\n" << kBattleUsage;
        return 2;
    }
    QuietLog quiet;
    TimedOutcome timed;
    try
    {
        // Launch errors have a handler of their own and print their message as it is; other
        // exceptions get a prefix saying the setup failed.
        timed = RunTimed(options);
    }
    catch (const BattleLaunchError& e)
    {
        err << "battle: " << e.what() << "\n";
        return 1;
    }
    catch (const std::exception& e)
    {
        err << "battle: the battle could not be set up: " << e.what() << "\n";
        return 1;
    }
    if (json)
    {
        // The performance figures are added to the outcome's own object and dumped without
        // indentation, so the result is one line that a pipe reader can parse.
        Json result = timed.outcome.ToJson();
        result["performance"] = PerformanceJson(timed);
        out << result.dump() << "\n";
    }
    else
        PrintSummary(timed, out);
    // Checked after printing, so a capped battle gives its full output and exit code 1. The
    // benchmark counts such a run as a measurement because the JSON is there.
    if (timed.outcome.isTimeCapReached)
    {
        err << fmt::format("battle: {} reached its time cap of {:.0f} s without ending\n", options.battleId,
                           timed.outcome.maxSeconds);
        return 1;
    }
    return 0;
}

namespace
{

// One bench run: a battle's "performance" figures, read from a `battle --json` of its own process, so
// each battle's peak memory is its own and no battle's statics meet another's.
struct BenchRun
{
    double simulatedSeconds = 0.0;
    double speedUp = 0.0;
    double tickMicroseconds = 0.0;
    double libraryStepMicroseconds = 0.0;
    double peakMemoryMegabytes = 0.0;
};

// Starts this program again on one battle, reads its stdout to the end and picks the figures out
// of the JSON. It throws when the pipe or process cannot be made or when the output holds no
// figures, and the command then stops.
BenchRun RunBenchBattle(const std::string& battleId, std::uint64_t seed, std::optional<float> maxSeconds)
{
    std::vector<std::string> args = {"saltfire-sim",       "battle",      "--battle", battleId, "--seed",
                                     std::to_string(seed), "--autopilot", "--json"};
    if (maxSeconds)
    {
        args.push_back("--max-seconds");
        args.push_back(fmt::format("{}", *maxSeconds));
    }
    // The pointers lead into the strings of args, so args must not change or go away before the
    // spawn. The list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error(fmt::format("cannot open a pipe to a battle: {}", std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    // In the child the read end is closed, the write end becomes stdout, and the spare write
    // descriptor is closed. The duplication has to come before that last close, or there would be
    // nothing left to duplicate.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t child = -1;
    std::fflush(nullptr);
    // The /proc/self/exe link starts the very binary that is running, wherever it lies and
    // whatever argv[0] says. Stderr is not redirected, so the child's errors appear with this
    // command's own.
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end: while any copy is open the read loop below never sees
    // the end of the output.
    close(fds[1]);
    // posix_spawn returns the error number itself, so the message is made from that value and not
    // from errno.
    if (spawned != 0)
    {
        close(fds[0]);
        throw std::runtime_error(fmt::format("cannot start a battle: {}", std::strerror(spawned)));
    }
    std::string text;
    char buffer[4096];
    // A read returns at most 4096 bytes and often fewer, so pieces are appended until a read of 0
    // marks the end. An interrupted read is tried again; another error ends the loop with the text
    // so far.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;)
    {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // The child is waited for only after its output is drained. Waiting first could hang both
    // sides, with the child blocked on a full pipe.
    waitpid(child, &status, 0);
    // Exit 1 with JSON is a battle cut at its cap: still a measurement.
    const Json json = Json::parse(text, nullptr, false);
    // The parse was told not to throw, so broken or empty output arrives as a discarded value and
    // is reported with the battle, seed and exit code, or -1 if a signal ended the child.
    if (json.is_discarded() || !json.contains("performance"))
        throw std::runtime_error(fmt::format("{} seed {} gave no figures (exit {})", battleId, seed,
                                             WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    const Json& performance = json["performance"];
    BenchRun run;
    run.simulatedSeconds = json.at("simulatedSeconds").get<double>();
    run.speedUp = performance.at("speedUp").get<double>();
    run.tickMicroseconds = performance.at("tickMicroseconds").get<double>();
    run.libraryStepMicroseconds = performance.at("libraryStepMicroseconds").get<double>();
    run.peakMemoryMegabytes = performance.at("peakMemoryMegabytes").get<double>();
    return run;
}

} // namespace

// Each battle is run several times in processes of its own, one after another so that runs do not
// compete for the processor, and gets one table row. A closing line sums up the rows. One failed
// run ends the command with 1.
int RunBenchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::uint64_t seed = kBenchSeed;
    int runs = kBenchRuns;
    std::optional<float> maxSeconds;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seed" && hasValue)
        {
            if (!ParseNumber(args[++i], seed))
            {
                err << "bench: --seed takes a whole number 0 or more, not \"" << args[i] << "\"\n" << kBenchUsage;
                return 2;
            }
        }
        else if (args[i] == "--runs" && hasValue)
        {
            if (!ParseNumber(args[++i], runs) || runs < 1)
            {
                err << "bench: --runs takes a whole number 1 or more, not \"" << args[i] << "\"\n" << kBenchUsage;
                return 2;
            }
        }
        else if (args[i] == "--max-seconds" && hasValue)
        {
            if (!ParseMaxSeconds("bench", kBenchUsage, args[++i], maxSeconds, err))
                return 2;
        }
        else
        {
            err << "bench: unknown or incomplete option \"" << args[i] << "\"\n" << kBenchUsage;
            return 2;
        }
    }
    QuietLog quiet;
    try
    {
        const ContentIndex content = ReadContentIndex();
        out << fmt::format("{:<40} {:>11} {:>13} {:>9} {:>11} {:>13} {:>8}\n", "battle", "simulated s", "sim s/wall s",
                           "tick us", "library us", "tick/library", "peak MB");
        std::vector<double> speedUps, ticks, librarySteps;
        double peakMemory = 0.0;
        std::string slowest;
        for (const std::string& battleId : content.battleIds)
        {
            std::vector<BenchRun> repeats;
            for (int r = 0; r < runs; ++r)
                repeats.push_back(RunBenchBattle(battleId, seed, maxSeconds));
            // Sorting by speed and taking the middle run keeps a row's times from one and the same
            // run. With 2 runs the index is 1, the faster of the pair.
            std::sort(repeats.begin(), repeats.end(),
                      [](const BenchRun& a, const BenchRun& b) { return a.speedUp < b.speedUp; });
            BenchRun median = repeats[repeats.size() / 2];
            // Peak memory is the exception: the row shows the highest value of the repeats, since
            // a median would hide the largest need.
            for (const BenchRun& run : repeats)
                median.peakMemoryMegabytes = std::max(median.peakMemoryMegabytes, run.peakMemoryMegabytes);
            // A library time of 0 is raised to 0.001 microseconds to avoid dividing by zero. A
            // tick of 300 us beside a library step of 200 us gives 1.50.
            const double ratio = median.tickMicroseconds / std::max(median.libraryStepMicroseconds, 1e-3);
            out << fmt::format("{:<40} {:>11.1f} {:>12.0f}x {:>9.1f} {:>11.1f} {:>13.2f} {:>8.1f}\n", battleId,
                               median.simulatedSeconds, median.speedUp, median.tickMicroseconds,
                               median.libraryStepMicroseconds, ratio, median.peakMemoryMegabytes)
                << std::flush;
            // The test has to come before this battle's speed is stored, or it would be compared
            // with itself and a new slowest battle would be missed. On a tie the earlier battle
            // keeps the name.
            if (speedUps.empty() || median.speedUp < *std::min_element(speedUps.begin(), speedUps.end()))
                slowest = battleId;
            speedUps.push_back(median.speedUp);
            ticks.push_back(median.tickMicroseconds);
            librarySteps.push_back(median.libraryStepMicroseconds);
            peakMemory = std::max(peakMemory, median.peakMemoryMegabytes);
        }
        // An empty list would leave min_element with nothing to point at in the summary below.
        if (speedUps.empty())
        {
            err << "bench: the battle list is empty\n";
            return 1;
        }
        // Every battle weighs the same, however long it lasts.
        double meanSpeedUp = 0.0;
        // This is the plain mean of the row values: battles at 100x and 300x give 200x, even if
        // one of them lasts ten times longer.
        for (const double speedUp : speedUps)
            meanSpeedUp += speedUp / static_cast<double>(speedUps.size());
        const double tick = Median(ticks);
        const double library = Median(librarySteps);
        out << fmt::format("bench: {} battles, seed {}, median of {} run{}: slowest {:.0f}x ({}), mean {:.0f}x real "
                           "time; median tick {:.1f} us beside a library step of {:.1f} us ({:.2f}x); peak memory "
                           "{:.1f} MB\n",
                           speedUps.size(), seed, runs, runs == 1 ? "" : "s",
                           *std::min_element(speedUps.begin(), speedUps.end()), slowest, meanSpeedUp, tick, library,
                           tick / std::max(library, 1e-3), peakMemory);
        return 0;
    }
    catch (const std::exception& e)
    {
        err << "bench: " << e.what() << "\n";
        return 1;
    }
}

namespace
{

// One battle played with one drawn loadout. The rows are kept until the end because the CSV, both
// tallies and the note in the plot title are all made from them.
struct BalanceRow
{
    std::string battleId;
    UnitLoadoutComponents loadout;
    std::uint64_t seed = 0;
    BattleSimulationOutcome outcome;
};

// Sums for one bar pair. The stars and wins grow only along with read, so a run without a score
// record adds to runs and leaves the averages alone.
struct Tally
{
    int runs = 0;
    int read = 0;
    int stars = 0;
    int wins = 0;
};

// gnuplot on the script, started without a shell so that no folder name is ever read as a command.
bool RunGnuplot(const std::filesystem::path& script)
{
    std::string program = "gnuplot";
    std::string path = script.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    // A return other than 0 means no child exists, so there is nothing to wait for. Some systems
    // report a missing program only through the child's exit code, which the last line covers.
    if (posix_spawnp(&child, "gnuplot", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // Waiting here means the picture is finished, or has failed, before the command reports on it.
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Short enough to read under a bar ("JorosRest1", "Hull Caravel"); quoted for gnuplot, so a quote in an
// id would end the label early.
std::string PlotLabel(std::string text)
{
    // The prefixes are tried in turn and cut only at the start of the text:
    // BattlePlunderJorosRest1Info loses its prefix here and its ending below, leaving
    // "JorosRest1".
    for (const auto& [prefix, replacement] :
         {std::pair{"BattlePlunder", ""}, std::pair{"UnitUserHull", "Hull "}, std::pair{"UnitUserWeapon", "Weapon "},
          std::pair{"UnitUserCaptain", "Captain "}})
        if (text.rfind(prefix, 0) == 0)
            text = replacement + text.substr(std::string_view(prefix).size());
    if (text.size() > 4 && text.ends_with("Info"))
        text.resize(text.size() - 4);
    // A backslash is replaced as well as a quote, because inside gnuplot's double quotes it would
    // start an escape.
    for (char& c : text)
        if (c == '"' || c == '\\')
            c = '_';
    return text;
}

// Writes one line per entry in the order given, which is also the order of the bars. The file is
// closed when the function returns, so gnuplot later reads it complete.
void WriteTallies(const std::filesystem::path& file, const std::vector<std::pair<std::string, Tally>>& tallies)
{
    std::ofstream data(file);
    for (const auto& [label, tally] : tallies)
    {
        // With no score record read both figures are written as 0 to avoid dividing by zero; the
        // run count in the label still shows that battles were played.
        const double stars = tally.read > 0 ? static_cast<double>(tally.stars) / tally.read : 0.0;
        const double winRate = tally.read > 0 ? 100.0 * tally.wins / tally.read : 0.0;
        data << '"' << PlotLabel(label) << " (" << tally.runs << ")\" " << stars << ' ' << winRate << ' ' << tally.runs
             << "\n";
    }
}

// Reports progress on a terminal as one line redrawn in place, and elsewhere as a line per step,
// so a log file gets no control codes. The terminal test looks at the process's stderr, so err is
// expected to be the stream for it.
class ProgressBar
{
public:
    ProgressBar(std::string command, int total, std::ostream& err)
        : _command(std::move(command)), _total(total), _err(err), _isTerminal(isatty(STDERR_FILENO) != 0)
    {
    }
    // Call it once per finished item and no more than total times: past the total, kWidth - filled
    // would turn negative and wrap into a huge string length.
    void Advance(const std::string& what)
    {
        ++_done;
        if (_isTerminal)
        {
            constexpr int kWidth = 30;
            // Integer division rounds down, so 7 of 20 fills 30 * 7 / 20 = 10 marks, and the bar
            // is full only at the last item. A total of 0 would divide by zero and is shown as
            // full.
            const int filled = _total > 0 ? kWidth * _done / _total : kWidth;
            // The carriage return goes back to the start of the line, and the closing escape code
            // clears what a longer earlier text left behind.
            _err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                 << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << _done << "/" << _total << " "
                 << what << "\x1b[K" << std::flush;
            if (_done == _total)
                _err << "\n";
        }
        else
            _err << _command << ": " << _done << "/" << _total << " " << what << "\n";
    }

private:
    std::string _command;
    int _total;
    int _done = 0;
    // Held by reference, so the stream has to outlive the bar.
    std::ostream& _err;
    bool _isTerminal;
};

} // namespace

// Plays each battle of the list N times with drawn loadouts, then writes the CSV, the tallies and
// the plot in that order. Battles are all played before the first file is written, so an exception
// among them leaves no tables behind.
int RunBalanceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    int battlesEach = 0;
    std::filesystem::path outDir;
    std::optional<float> maxSeconds;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        if (flag == "--battles" && hasValue)
        {
            if (!ParseNumber(args[++i], battlesEach) || battlesEach < 1)
            {
                err << "balance: --battles takes a whole number 1 or more, not \"" << args[i] << "\"\n"
                    << kBalanceUsage;
                return 2;
            }
        }
        else if (flag == "--out" && hasValue)
            outDir = args[++i];
        else if (flag == "--max-seconds" && hasValue)
        {
            if (!ParseMaxSeconds("balance", kBalanceUsage, args[++i], maxSeconds, err))
                return 2;
        }
        else
        {
            err << "balance: unknown or incomplete option \"" << flag << "\"\n" << kBalanceUsage;
            return 2;
        }
    }
    // Both required options start out with values that cannot be given validly, 0 and an empty
    // path, so one test finds either missing.
    if (battlesEach < 1 || outDir.empty())
    {
        err << "balance: --battles N and --out DIR are required\n" << kBalanceUsage;
        return 2;
    }
    // An existing folder is no error here, so results can be written into the same folder again;
    // the files in it are replaced.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec)
    {
        err << "balance: cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }

    QuietLog quiet;
    std::vector<BalanceRow> rows;
    try
    {
        const ContentIndex content = ReadContentIndex();
        // Each draw needs at least one id to choose from, since the last index is worked out as
        // size - 1 on an unsigned type.
        if (content.hulls.empty() || content.weapons.empty() || content.captains.empty())
        {
            err << "balance: the roster needs at least one hull, weapon and captain\n";
            return 1;
        }
        ProgressBar progress("balance", static_cast<int>(content.battleIds.size()) * battlesEach, err);
        for (std::size_t b = 0; b < content.battleIds.size(); ++b)
            for (int run = 0; run < battlesEach; ++run)
            {
                BalanceRow row;
                row.battleId = content.battleIds[b];
                // The seed depends on the run alone: with N = 3 each battle is played with seeds
                // 1, 2 and 3.
                row.seed = static_cast<std::uint64_t>(run + 1);
                // The loadout draw has its own engine, so a battle's seed plays the same with any loadout.
                std::seed_seq sequence{static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(run)};
                // A fresh engine for every row, seeded by battle position and run, makes a row's
                // loadout independent of how many rows came before it.
                RandomSource::Engine draw(sequence);
                const auto pick = [&draw](const std::vector<std::string>& ids)
                { return ids[RandomSource::Index(draw, ids.size() - 1)]; };
                // Three separate draws on one engine have to happen in a fixed order. The captain
                // is the only draw left inside the call below, so argument order cannot change the
                // result.
                const std::string hull = pick(content.hulls);
                const std::string weapon = pick(content.weapons);
                row.loadout = UnitLoadoutComponents(hull, weapon, pick(content.captains));
                BattleSimulationOptions options;
                options.battleId = row.battleId;
                options.seed = row.seed;
                options.isAutopilot = true;
                options.playerLoadout = row.loadout;
                options.maxSeconds = maxSeconds;
                row.outcome = BattleSimulation(options).Run();
                // The progress text is built from the row before the move below, which may leave
                // its strings empty.
                progress.Advance(fmt::format("{} seed {}", row.battleId, row.seed));
                rows.push_back(std::move(row));
            }
    }
    catch (const std::exception& e)
    {
        err << "balance: " << e.what() << "\n";
        return 1;
    }

    const std::filesystem::path csvPath = outDir / "balance.csv";
    {
        std::ofstream csv(csvPath);
        // Without a score record the score columns stay empty rather than claiming a loss.
        csv << "battle,hull,weapon,captain,seed,endCondition,stars,teamScore,wonAtLeastOneStar,simulatedSeconds\n";
        for (const BalanceRow& row : rows)
        {
            const BattlePlunderOutcome& p = row.outcome.plunder;
            csv << row.battleId << ',' << row.loadout.hullId() << ',' << row.loadout.weaponId() << ','
                << row.loadout.captainId() << ',' << row.seed << ',' << row.outcome.EndConditionText() << ','
                << (p.isRead ? std::to_string(p.stars) : "") << ',' << (p.isRead ? std::to_string(p.teamScore) : "")
                << ',' << (p.isRead ? (p.stars >= 1 ? "1" : "0") : "") << ','
                << fmt::format("{:.2f}", row.outcome.simulatedSeconds) << "\n";
        }
        // Failure sticks to a stream, so a file that could not be opened or a write that failed
        // earlier is still visible here.
        if (!csv)
        {
            err << "balance: cannot write " << csvPath.string() << "\n";
            return 1;
        }
    }

    std::vector<std::pair<std::string, Tally>> byBattle, byPart;
    const auto tally = [](std::vector<std::pair<std::string, Tally>>& tallies, const std::string& key,
                          const BattleSimulationOutcome& outcome)
    {
        // Entries are appended on first sight and never moved, so byBattle follows the battle list
        // without a sort. A row feeds four entries: its battle, hull, weapon and captain.
        auto found =
            std::find_if(tallies.begin(), tallies.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == tallies.end())
            found = tallies.insert(tallies.end(), {key, Tally{}});
        // The reference is used only within this call, because a later insert may move the
        // vector's elements.
        Tally& t = found->second;
        ++t.runs;
        if (outcome.plunder.isRead)
        {
            ++t.read;
            t.stars += outcome.plunder.stars;
            t.wins += outcome.plunder.stars >= 1 ? 1 : 0;
        }
    };
    for (const BalanceRow& row : rows)
    {
        tally(byBattle, row.battleId, row.outcome);
        tally(byPart, row.loadout.hullId(), row.outcome);
        tally(byPart, row.loadout.weaponId(), row.outcome);
        tally(byPart, row.loadout.captainId(), row.outcome);
    }
    // Hulls, then weapons, then captains, each group in name order.
    std::stable_sort(
        byPart.begin(), byPart.end(),
        [](const auto& a, const auto& b)
        {
            // The group number is compared first and the id second, so "UnitUserWeaponA" (1) comes
            // after "UnitUserHullZ" (0) despite its name.
            const auto group = [](const std::string& id) {
                return id.find("Hull") != std::string::npos ? 0 : id.find("Weapon") != std::string::npos ? 1 : 2;
            };
            return std::pair(group(a.first), a.first) < std::pair(group(b.first), b.first);
        });
    // Both files must exist before gnuplot runs, because the script written below names them as
    // its data.
    WriteTallies(outDir / "balance-battles.dat", byBattle);
    WriteTallies(outDir / "balance-loadouts.dat", byPart);

    int read = 0;
    for (const BalanceRow& row : rows)
        read += row.outcome.plunder.isRead ? 1 : 0;
    const std::string note = read > 0
                                 ? fmt::format("{} battles, won = at least one star", rows.size())
                                 : fmt::format("{} battles; no score record was read, so no stars yet", rows.size());
    const std::filesystem::path plotPath = outDir / "balance.gp";
    {
        // The stream lives in its own block, so the script is flushed and closed before the
        // process that reads it starts.
        std::ofstream plot(plotPath);
        // The script draws two charts, one above the other, from columns 2 (stars) and 3 (win
        // rate) of the tally files. $0 is the line number from 0, and the 0.2 shift either way
        // puts the two bars side by side. The invisible points at the end exist to put column 1
        // under each pair as its label.
        plot
            << "set terminal pngcairo size 1400,1100 font 'DejaVu Sans,11'\n"
            << "set output '" << (outDir / "balance.png").string() << "'\n"
            << "set multiplot layout 2,1 title \"Saltfire balance: stars and win rate (" << note << ")\" font ',15'\n"
            << "set style fill solid 0.8 border -1\n"
            << "set boxwidth 0.38\n"
            << "set grid ytics\n"
            << "set key top right\n"
            << "set ylabel 'mean stars per battle'\n"
            << "set yrange [0:3.2]\n"
            << "set y2label 'win rate (%)'\n"
            << "set y2range [0:105]\n"
            << "set y2tics\n"
            << "set ytics nomirror\n"
            << "set xtics rotate by 30 right noenhanced\n"
            << "set offsets 0.6,0.6,0,0\n"
            << "set bmargin 7\n"
            << "set title 'Per battle'\n"
            << "set xlabel 'battle (runs)'\n"
            << "plot '" << (outDir / "balance-battles.dat").string()
            << "' using ($0-0.2):2 with boxes lc rgb '#e0a020' title 'mean stars', '' using ($0+0.2):3 axes x1y2 "
               "with boxes lc rgb '#3070c0' title 'win rate %', '' using 0:(0):xticlabels(1) with points ps 0 notitle\n"
            << "set title 'Per loadout part (hulls, weapons, captains)'\n"
            << "set xlabel 'loadout part (runs)'\n"
            << "plot '" << (outDir / "balance-loadouts.dat").string()
            << "' using ($0-0.2):2 with boxes lc rgb '#e0a020' title 'mean stars', '' using ($0+0.2):3 axes x1y2 "
               "with boxes lc rgb '#3070c0' title 'win rate %', '' using 0:(0):xticlabels(1) with points ps 0 notitle\n"
            << "unset multiplot\n";
    }
    // The script names its data files in gnuplot's quotes, which a quote in the folder's name would end.
    if (plotPath.string().find('\'') != std::string::npos)
    {
        err << "balance: the output folder's name has a quote; the plot is not drawn\n";
        return 1;
    }
    // Exit code 1 stands for the missing picture alone; the message points to the CSV, which is
    // complete by now.
    if (!RunGnuplot(plotPath))
    {
        err << "balance: gnuplot failed or is missing (scripts/setup installs gnuplot-nox); " << csvPath.string()
            << " is written\n";
        return 1;
    }
    out << "balance: " << rows.size() << " battles; wrote " << csvPath.string() << " and "
        << (outDir / "balance.png").string() << " (won = at least one star)\n";
    return 0;
}

namespace
{

constexpr const char* kSweepUsage =
    "usage: saltfire-sim sweep [--seeds A-B] [--battles ID,...] [--jobs N] [--max-seconds S] [--json]\n";
// Used when --seeds is not given: 20 seeds, both ends included, for each battle.
constexpr std::uint64_t kSweepFirstSeed = 1;
constexpr std::uint64_t kSweepLastSeed = 20;

// One autopilot battle of a sweep, as much of it as the table needs; also what a worker hands back.
struct SweepRun
{
    std::string battleId;
    std::uint64_t seed = 0;
    std::string endCondition;
    bool isTimeCapReached = false;
    float maxSeconds = 0.0f;
    int stars = 0;
    int teamScore = 0;
    double simulatedSeconds = 0.0;
    // Set when the battle could not be run at all.
    std::string error;
};

// The form in which a worker sends a run to the parent. The keys must match those SweepRunFromJson
// reads; the worker adds "index" itself, since a run does not know its place in the task list.
Json SweepRunJson(const SweepRun& run)
{
    return Json{{"battle", run.battleId},
                {"seed", run.seed},
                {"endCondition", run.endCondition},
                {"timeCapReached", run.isTimeCapReached},
                {"maxSeconds", run.maxSeconds},
                {"stars", run.stars},
                {"teamScore", run.teamScore},
                {"simulatedSeconds", run.simulatedSeconds},
                {"error", run.error}};
}

// A missing key or a wrong type throws, so a field added to one side only stops the sweep instead
// of passing a default value along.
SweepRun SweepRunFromJson(const Json& json)
{
    SweepRun run;
    run.battleId = json.at("battle").get<std::string>();
    run.seed = json.at("seed").get<std::uint64_t>();
    run.endCondition = json.at("endCondition").get<std::string>();
    run.isTimeCapReached = json.at("timeCapReached").get<bool>();
    run.maxSeconds = json.at("maxSeconds").get<float>();
    run.stars = json.at("stars").get<int>();
    run.teamScore = json.at("teamScore").get<int>();
    run.simulatedSeconds = json.at("simulatedSeconds").get<double>();
    run.error = json.at("error").get<std::string>();
    return run;
}

// Failures are turned into the run's error text and not thrown, so one battle that cannot start
// does not end the sweep. The id and seed are set first so that a failed run can still be told
// apart.
SweepRun RunSweepBattle(const std::string& battleId, std::uint64_t seed, std::optional<float> maxSeconds)
{
    SweepRun run;
    run.battleId = battleId;
    run.seed = seed;
    try
    {
        BattleSimulationOptions options;
        options.battleId = battleId;
        options.seed = seed;
        options.isAutopilot = true;
        options.maxSeconds = maxSeconds;
        const BattleSimulationOutcome outcome = BattleSimulation(options).Run();
        run.endCondition = outcome.EndConditionText();
        run.isTimeCapReached = outcome.isTimeCapReached;
        run.maxSeconds = outcome.maxSeconds;
        run.stars = outcome.plunder.stars;
        run.teamScore = outcome.plunder.teamScore;
        run.simulatedSeconds = outcome.simulatedSeconds;
    }
    catch (const std::exception& e)
    {
        run.error = e.what();
    }
    return run;
}

// One write may take only part of the text, so the loop goes on from where it stopped. An
// interrupted call is repeated; any other failure returns false, with part of the text perhaps
// already sent.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size())
    {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs every (battle, seed) pair; with more than one job, forked workers share them round-robin and send
// each result back as one JSON line, so a battle's statics never meet another battle's in one process.
std::vector<SweepRun> RunSweep(const std::vector<std::pair<std::string, std::uint64_t>>& tasks, int jobs,
                               std::optional<float> maxSeconds, ProgressBar& progress)
{
    // Results are stored by task index, so their order follows the tasks and not the order in
    // which workers finish.
    std::vector<SweepRun> runs(tasks.size());
    // More jobs than tasks would only make idle workers: 8 jobs for 3 tasks become 3. With no
    // tasks the inner max keeps the upper bound at 1, as clamp needs a range that is not reversed.
    jobs = std::clamp(jobs, 1, std::max(1, static_cast<int>(tasks.size())));
    if (jobs == 1)
    {
        for (std::size_t i = 0; i < tasks.size(); ++i)
        {
            runs[i] = RunSweepBattle(tasks[i].first, tasks[i].second, maxSeconds);
            progress.Advance(fmt::format("{} seed {}", tasks[i].first, tasks[i].second));
        }
        return runs;
    }

    // The parent's side of one worker. An fd of -1 marks a closed pipe, and pending holds the
    // start of a line whose end has not arrived yet.
    struct Worker
    {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    std::vector<bool> isDone(tasks.size(), false);
    // A fork copies unwritten stdio buffers, so they are emptied first, or the same text could be
    // printed by more than one process.
    std::fflush(nullptr);
    for (int k = 0; k < jobs; ++k)
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error(fmt::format("cannot open a pipe to a worker: {}", std::strerror(errno)));
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error(fmt::format("cannot start a worker: {}", std::strerror(errno)));
        if (pid == 0)
        {
            close(fds[0]);
            // Worker k takes every jobs-th task starting at k. With 5 tasks and 2 jobs, worker 0
            // plays 0, 2 and 4 and worker 1 plays 1 and 3, so no task is shared and no locking is
            // needed.
            for (std::size_t i = static_cast<std::size_t>(k); i < tasks.size(); i += static_cast<std::size_t>(jobs))
            {
                Json line = SweepRunJson(RunSweepBattle(tasks[i].first, tasks[i].second, maxSeconds));
                // The index tells the parent which task the line answers, since lines from
                // different workers arrive in no fixed order.
                line["index"] = i;
                if (!WriteAll(fds[1], line.dump() + "\n"))
                    _exit(1);
            }
            // _exit ends the child on the spot. A normal return would carry on with the parent's
            // code, and exit would run cleanup that belongs to the parent.
            _exit(0);
        }
        // Only the child may hold the write end. A copy kept here would hide the end of the pipe
        // when the worker finishes, and later workers would inherit it too.
        close(fds[1]);
        workers[static_cast<std::size_t>(k)] = Worker{pid, fds[0], {}};
    }

    for (;;)
    {
        // The list is rebuilt each round from the pipes still open, so finished workers drop out
        // and the loop ends when none is left.
        std::vector<pollfd> polls;
        for (const Worker& worker : workers)
            if (worker.fd >= 0)
                polls.push_back(pollfd{worker.fd, POLLIN, 0});
        if (polls.empty())
            break;
        // The -1 means wait without limit. A signal can cut the wait short, and then the round
        // simply starts again.
        if (poll(polls.data(), polls.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(fmt::format("cannot wait for the workers: {}", std::strerror(errno)));
        }
        for (const pollfd& p : polls)
        {
            // A hang-up is read like data, because a worker that has ended may still have lines in
            // its pipe; only a read of 0 shows that they are used up.
            if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            // The search always finds its worker: the polled descriptors come from this list, open
            // ones are distinct, and each is handled once per round.
            Worker& worker =
                *std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.fd == p.fd; });
            char buffer[4096];
            const ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // The end of the output and a read error are treated alike. Tasks still unanswered are
            // picked up after the loop.
            if (n <= 0)
            {
                close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            // One read may bring half a line or several, so complete lines are taken off the front
            // of pending and the rest waits for the next read.
            for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;)
            {
                const Json line = Json::parse(worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
                const std::size_t index = line.at("index").get<std::size_t>();
                // An index outside the task list is skipped, which keeps the write below within
                // the vector.
                if (index >= runs.size())
                    continue;
                runs[index] = SweepRunFromJson(line);
                isDone[index] = true;
                progress.Advance(fmt::format("{} seed {}", runs[index].battleId, runs[index].seed));
            }
        }
    }
    // Waiting collects the ended children so that none stays behind as a zombie. Their exit codes
    // are not needed, because isDone shows which answers are missing.
    for (const Worker& worker : workers)
        waitpid(worker.pid, nullptr, 0);
    // A worker that died (a crash in a battle) leaves its remaining runs unanswered: say so per run.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!isDone[i])
        {
            // The slot was never filled, so the id and seed are copied from the task; the summary
            // looks runs up by battle id.
            runs[i].battleId = tasks[i].first;
            runs[i].seed = tasks[i].second;
            runs[i].error = "its worker stopped before answering (a crash?)";
        }
    return runs;
}

struct SweepRange
{
    double min = 0.0;
    double max = 0.0;
    double sum = 0.0;

    // isFirst makes the first value both ends of the range. Without it the starting 0 would stay
    // as the minimum of 3, 1, 2, which should give min 1, max 3 and sum 6.
    void Add(double value, bool isFirst)
    {
        min = isFirst ? value : std::min(min, value);
        max = isFirst ? value : std::max(max, value);
        sum += value;
    }
};

// One battle's row: how it ended (in the order first seen), its stars and its length.
struct SweepSummary
{
    std::string battleId;
    int runs = 0;
    std::vector<std::pair<std::string, int>> endConditions;
    SweepRange stars;
    SweepRange seconds;
    std::vector<std::uint64_t> timeCapSeeds;
    std::vector<std::uint64_t> failedSeeds;

    // A failed run is counted under "Failed" and listed by seed, but stays out of runs and both
    // ranges. With 3 runs of which 1 failed, the end conditions add up to 3 while runs is 2.
    void Add(const SweepRun& run)
    {
        const std::string end = run.error.empty() ? run.endCondition : "Failed";
        auto found = std::find_if(endConditions.begin(), endConditions.end(),
                                  [&](const auto& entry) { return entry.first == end; });
        if (found == endConditions.end())
            found = endConditions.insert(endConditions.end(), {end, 0});
        ++found->second;
        if (!run.error.empty())
        {
            failedSeeds.push_back(run.seed);
            return;
        }
        if (run.isTimeCapReached)
            timeCapSeeds.push_back(run.seed);
        // Read before runs is raised. Since failed runs do not raise it, the first run that worked
        // still starts the ranges, even after failures.
        const bool isFirst = runs == 0;
        stars.Add(run.stars, isFirst);
        seconds.Add(run.simulatedSeconds, isFirst);
        ++runs;
    }

    // Joins the counts in the order first seen, in the form "Name 12, Other 3".
    std::string EndConditionsText() const
    {
        std::string text;
        for (const auto& [name, count] : endConditions)
            text += fmt::format("{}{} {}", text.empty() ? "" : ", ", name, count);
        return text;
    }

    Json ToJson() const
    {
        Json ends = Json::object();
        for (const auto& [name, count] : endConditions)
            ends[name] = count;
        // With no finished run there is no mean to give, so the range becomes null, which a reader
        // can tell from a true 0.
        const auto range = [this](const SweepRange& r) {
            return runs > 0 ? Json{{"min", r.min}, {"mean", r.sum / runs}, {"max", r.max}} : Json();
        };
        return Json{{"battle", battleId},        {"runs", runs},
                    {"endConditions", ends},     {"stars", range(stars)},
                    {"seconds", range(seconds)}, {"timeCapSeeds", timeCapSeeds},
                    {"failedSeeds", failedSeeds}};
    }
};

// A single number serves as both ends, so "5" is 5 to 5 and "3-9" is 3 to 9. "9-3" is refused for
// its order, and "3-" and "-5" because one side is empty. The outputs may be partly changed when
// it returns false.
bool ParseSeedRange(const std::string& text, std::uint64_t& first, std::uint64_t& last)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        return ParseNumber(text, first) && ParseNumber(text, last);
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) && first <= last;
}

} // namespace

// Plays every chosen battle with every seed of the range and prints one summary per battle as a
// table or as JSON. Results go to out and runs that failed or hit their cap to err, so the exit
// code of 1 can go with complete output.
int RunSweepCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::uint64_t firstSeed = kSweepFirstSeed;
    std::uint64_t lastSeed = kSweepLastSeed;
    std::vector<std::string> battleIds;
    int jobs = 1;
    std::optional<float> maxSeconds;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        if (flag == "--json")
            json = true;
        else if (flag == "--seeds" && hasValue)
        {
            if (!ParseSeedRange(args[++i], firstSeed, lastSeed))
            {
                err << "sweep: --seeds takes A-B (whole numbers, A no more than B) or one seed, not \"" << args[i]
                    << "\"\n"
                    << kSweepUsage;
                return 2;
            }
        }
        else if (flag == "--battles" && hasValue)
        {
            std::stringstream list(args[++i]);
            // Empty pieces are skipped, so "A,,B" gives two ids, and a list of nothing but commas
            // is refused below. Giving the option twice adds to the list.
            for (std::string id; std::getline(list, id, ',');)
                if (!id.empty())
                    battleIds.push_back(id);
            if (battleIds.empty())
            {
                err << "sweep: --battles takes a comma-separated list of battle ids\n" << kSweepUsage;
                return 2;
            }
        }
        else if (flag == "--jobs" && hasValue)
        {
            if (!ParseNumber(args[++i], jobs) || jobs < 1)
            {
                err << "sweep: --jobs takes a whole number 1 or more, not \"" << args[i] << "\"\n" << kSweepUsage;
                return 2;
            }
        }
        else if (flag == "--max-seconds" && hasValue)
        {
            if (!ParseMaxSeconds("sweep", kSweepUsage, args[++i], maxSeconds, err))
                return 2;
        }
        else
        {
            err << "sweep: unknown or incomplete option \"" << flag << "\"\n" << kSweepUsage;
            return 2;
        }
    }

    QuietLog quiet;
    // The clock starts before the content is read, so the reported wall time covers loading as
    // well as the battles.
    const Clock::time_point start = Clock::now();
    std::vector<SweepRun> runs;
    try
    {
        const ContentIndex content = ReadContentIndex();
        if (battleIds.empty())
            battleIds = content.battleIds;
        // The ids are checked before any battle runs, so a mistyped one fails at once and not
        // after a long sweep.
        for (const std::string& id : battleIds)
            if (std::find(content.battleIds.begin(), content.battleIds.end(), id) == content.battleIds.end())
            {
                err << "sweep: no battle \"" << id << "\" in the battle list\n";
                return 1;
            }
        std::vector<std::pair<std::string, std::uint64_t>> tasks;
        // Tasks are grouped by battle with seeds rising, so 2 battles with seeds 1-20 make 40
        // tasks and the first battle fills indexes 0 to 19.
        for (const std::string& id : battleIds)
            for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed)
                tasks.emplace_back(id, seed);
        ProgressBar progress("sweep", static_cast<int>(tasks.size()), err);
        runs = RunSweep(tasks, jobs, maxSeconds, progress);
    }
    catch (const std::exception& e)
    {
        err << "sweep: " << e.what() << "\n";
        return 1;
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<SweepSummary> summaries;
    for (const std::string& id : battleIds)
        summaries.push_back(SweepSummary{.battleId = id});
    // The lookup has no fallback, so each run's battleId must be one of battleIds. RunSweep keeps
    // to this, filling in the id even for runs that failed or were never answered.
    for (const SweepRun& run : runs)
        std::find_if(summaries.begin(), summaries.end(),
                     [&](const SweepSummary& s) { return s.battleId == run.battleId; })
            ->Add(run);

    if (json)
    {
        Json battles = Json::array();
        for (const SweepSummary& summary : summaries)
            battles.push_back(summary.ToJson());
        // The "seeds" entry becomes a two-element array, such as [1,20], and "runs" counts the
        // failed ones too, unlike the count inside each battle's summary.
        out << Json{{"seeds", {firstSeed, lastSeed}},
                    {"runs", runs.size()},
                    {"wallSeconds", wallSeconds},
                    {"battles", battles}}
                   .dump()
            << "\n";
    }
    else
    {
        out << fmt::format("{:<40} {:>4}  {:<52} {:>16}  {:>21}\n", "battle", "runs", "end conditions",
                           "stars min/mean/max", "seconds min/mean/max");
        for (const SweepSummary& s : summaries)
        {
            // A battle whose runs all failed has a count of 0; dividing by 1 instead prints its
            // sums as 0.
            const int n = std::max(s.runs, 1);
            out << fmt::format("{:<40} {:>4}  {:<52} {:>3.0f} / {:4.2f} / {:<3.0f}  {:5.1f} / {:5.1f} / {:5.1f}\n",
                               s.battleId, s.runs, s.EndConditionsText(), s.stars.min, s.stars.sum / n, s.stars.max,
                               s.seconds.min, s.seconds.sum / n, s.seconds.max);
        }
        out << fmt::format("sweep: {} runs, seeds {}-{}, {:.1f} s wall ({} {})\n", runs.size(), firstSeed, lastSeed,
                           wallSeconds, jobs, jobs == 1 ? "job" : "jobs");
    }

    // A failure takes precedence over a time cap, so each run gives at most one message and counts
    // once.
    int faults = 0;
    for (const SweepRun& run : runs)
    {
        if (!run.error.empty())
            err << fmt::format("sweep: {} seed {} could not run: {}\n", run.battleId, run.seed, run.error);
        else if (run.isTimeCapReached)
            err << fmt::format("sweep: {} seed {} reached its time cap of {:.0f} s without ending\n", run.battleId,
                               run.seed, run.maxSeconds);
        else
            continue;
        ++faults;
    }
    return faults > 0 ? 1 : 0;
}

} // namespace sf
