/*
 * Measures how fast battles simulate by running each one in a child process of this same program
 * and reading the figures from the JSON it prints. The command parses its options, walks the
 * battle ids of the content index and runs each battle several times, one run after another, so
 * that the runs do not compete with each other for the processor. It prints a row per battle as
 * soon as that battle's runs are done, then a summary over the rows. A run that gives no figures
 * throws, which ends the whole command with exit code 1.
 */
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace sf
{

namespace
{

constexpr const char* kBenchUsage = "usage: saltfire-sim bench [--seed N] [--runs N] [--max-seconds S]\n";

// Every battle of the list with this seed, the median of this many runs.
constexpr std::uint64_t kBenchSeed = 7;
constexpr int kBenchRuns = 3;

} // namespace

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

// Blocks until the child has ended. A failed pipe or spawn, or output without figures, comes back
// as an exception, so a returned BenchRun has all its fields filled from the JSON.
BenchRun RunBenchBattle(const std::string& battleId, std::uint64_t seed, std::optional<float> maxSeconds)
{
    std::vector<std::string> args = {"saltfire-sim",       "battle",      "--battle", battleId, "--seed",
                                     std::to_string(seed), "--autopilot", "--json"};
    if (maxSeconds)
    {
        args.push_back("--max-seconds");
        args.push_back(fmt::format("{}", *maxSeconds));
    }
    // These pointers lead into the strings of args, so args must not change or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error(fmt::format("cannot open a pipe to a battle: {}", std::strerror(errno)));
    // The child carries these out in order: it drops the read end, makes the write end its
    // standard output, then closes the spare copy of the write end.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t child = -1;
    std::fflush(nullptr);
    // /proc/self/exe starts the running binary whatever its name or folder. posix_spawn returns
    // the error number instead of setting errno, which is why spawned goes to strerror below.
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading: while it stays open, read would never
    // report the end of the data and the loop below would hang.
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        throw std::runtime_error(fmt::format("cannot start a battle: {}", std::strerror(spawned)));
    }
    // The pipe is drained before waitpid because it holds only a limited amount: a child with more
    // to write would block while the parent waited for it to exit.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;)
    {
        // A signal can interrupt read before any data arrives; that is no failure, so the read is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit 1 with JSON is a battle cut at its cap: still a measurement.
    const Json json = Json::parse(text, nullptr, false);
    // The parse is told not to throw, so empty or broken text arrives here as a discarded value
    // and is reported with its battle and seed. Exit -1 in the message means the child did not
    // exit normally, for example because a signal ended it.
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

int RunBenchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::uint64_t seed = kBenchSeed;
    int runs = kBenchRuns;
    std::optional<float> maxSeconds;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        // An option standing last without its value matches none of the branches below and ends up
        // in the final else as incomplete.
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
            std::sort(repeats.begin(), repeats.end(),
                      [](const BenchRun& a, const BenchRun& b) { return a.speedUp < b.speedUp; });
            // With 3 runs this is index 1, the middle one; with 4 it is index 2, the faster of the
            // two middle runs. One whole run is taken, so the times in a row belong together.
            BenchRun median = repeats[repeats.size() / 2];
            // Memory is the exception: the row shows the highest peak of all the runs, not that of
            // the median run.
            for (const BenchRun& run : repeats)
                median.peakMemoryMegabytes = std::max(median.peakMemoryMegabytes, run.peakMemoryMegabytes);
            // The floor keeps a library time of 0 from dividing by zero. A tick of 500 us beside a
            // library step of 100 us gives 5.00.
            const double ratio = median.tickMicroseconds / std::max(median.libraryStepMicroseconds, 1e-3);
            out << fmt::format("{:<40} {:>11.1f} {:>12.0f}x {:>9.1f} {:>11.1f} {:>13.2f} {:>8.1f}\n", battleId,
                               median.simulatedSeconds, median.speedUp, median.tickMicroseconds,
                               median.libraryStepMicroseconds, ratio, median.peakMemoryMegabytes)
                << std::flush;
            // Must come before the push below, so that the battle is compared with earlier ones
            // only. On a tie the earlier battle stays the slowest.
            if (speedUps.empty() || median.speedUp < *std::min_element(speedUps.begin(), speedUps.end()))
                slowest = battleId;
            speedUps.push_back(median.speedUp);
            ticks.push_back(median.tickMicroseconds);
            librarySteps.push_back(median.libraryStepMicroseconds);
            peakMemory = std::max(peakMemory, median.peakMemoryMegabytes);
        }
        if (speedUps.empty())
        {
            err << "bench: the battle list is empty\n";
            return 1;
        }
        // Every battle weighs the same, however long it lasts.
        double meanSpeedUp = 0.0;
        // Battles at 100x and 300x give 200x, even if one simulates ten times as many seconds as
        // the other.
        for (const double speedUp : speedUps)
            meanSpeedUp += speedUp / static_cast<double>(speedUps.size());
        // The two medians are taken separately and may come from different battles, so the ratio
        // in the summary need not equal the ratio of any row.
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

} // namespace sf
