/*
 * Runs every chosen battle under autopilot once for each seed of a range and reports how the runs
 * ended. The options become a flat list of battle and seed pairs, which RunSweep plays on one or
 * more threads into a result vector of the same order. Only after all threads have finished are
 * the results added to one summary per battle, printed as a table or as JSON. Runs that failed or
 * reached their time cap are then named on the error stream and make the exit code 1.
 */
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace sf
{

namespace
{

constexpr const char* kSweepUsage =
    "usage: saltfire-sim sweep [--seeds A-B] [--battles ID,...] [--jobs N] [--max-seconds S] [--json]\n";
constexpr std::uint64_t kSweepFirstSeed = 1;
constexpr std::uint64_t kSweepLastSeed = 20;

// One autopilot battle of a sweep, as much of it as the table needs.
struct SweepRun
{
    std::string battleId;
    std::uint64_t seed = 0;
    // Stays empty when the battle failed, in which case `error` is set instead.
    std::string endCondition;
    bool isTimeCapReached = false;
    // The cap the simulation really used, taken from its outcome, so the closing message can name
    // it even when none was given on the command line.
    float maxSeconds = 0.0f;
    int stars = 0;
    int teamScore = 0;
    double simulatedSeconds = 0.0;
    // Set when the battle could not be run at all.
    std::string error;
};

SweepRun RunSweepBattle(const std::string& battleId, std::uint64_t seed, std::optional<float> maxSeconds)
{
    SweepRun run;
    run.battleId = battleId;
    run.seed = seed;
    // A failure is turned into a result here. If it left this function, RunOnThreads would stop
    // handing out the remaining battles because of one bad run.
    try
    {
        BattleSimulationOptions options;
        options.battleId = battleId;
        options.seed = seed;
        options.isAutopilot = true;
        // An empty optional leaves the choice of the cap to the simulation.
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

// Runs every (battle, seed) pair, on `jobs` threads when more than one; each run plays as it would alone.
std::vector<SweepRun> RunSweep(const std::vector<std::pair<std::string, std::uint64_t>>& tasks, int jobs,
                               std::optional<float> maxSeconds, ProgressBar& progress)
{
    // Sized up front so that each task writes to its own element and the vector never grows while
    // threads use it. It also keeps the results in task order, whichever battle finishes first.
    std::vector<SweepRun> runs(tasks.size());
    // The first callback runs in parallel and touches only its own element. The second runs one
    // call at a time, so the progress line needs no lock.
    RunOnThreads(
        tasks.size(), jobs,
        [&](std::size_t i) { runs[i] = RunSweepBattle(tasks[i].first, tasks[i].second, maxSeconds); },
        [&](std::size_t i) { progress.Advance(fmt::format("{} seed {}", tasks[i].first, tasks[i].second)); });
    return runs;
}

// Running smallest, largest and total of one figure. The mean is left to the reader, who divides
// `sum` by the number of runs.
struct SweepRange
{
    double min = 0.0;
    double max = 0.0;
    double sum = 0.0;

    // The first value has to replace the zeros the range starts with: for stars of 2 and 3, min
    // would otherwise stay at 0.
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
    // Counts only battles that could be run, and so is the divisor for both means. Failed ones
    // appear in failedSeeds and under "Failed" in endConditions.
    int runs = 0;
    // A vector searched from the front rather than a map, since a map would lose the order in
    // which the endings were first seen.
    std::vector<std::pair<std::string, int>> endConditions;
    SweepRange stars;
    SweepRange seconds;
    std::vector<std::uint64_t> timeCapSeeds;
    std::vector<std::uint64_t> failedSeeds;

    void Add(const SweepRun& run)
    {
        const std::string end = run.error.empty() ? run.endCondition : "Failed";
        auto found = std::find_if(endConditions.begin(), endConditions.end(),
                                  [&](const auto& entry) { return entry.first == end; });
        // insert returns the position of the new entry. The old iterator could not be used after
        // the vector has grown.
        if (found == endConditions.end())
            found = endConditions.insert(endConditions.end(), {end, 0});
        ++found->second;
        // Leaves before the ranges are touched, so the zero stars and seconds of a failed run do
        // not pull down the minimum or the mean.
        if (!run.error.empty())
        {
            failedSeeds.push_back(run.seed);
            return;
        }
        // A run that reached its cap is noted but still counts in the stars and seconds below.
        if (run.isTimeCapReached)
            timeCapSeeds.push_back(run.seed);
        // Read before `runs` goes up. Failed runs do not raise it, so the first battle that really
        // ran still counts as first.
        const bool isFirst = runs == 0;
        stars.Add(run.stars, isFirst);
        seconds.Add(run.simulatedSeconds, isFirst);
        ++runs;
    }

    // Joins the endings with commas, each name followed by its count, as in "A 17, B 3".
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
        const auto range = [this](const SweepRange& r) {
            // With no finished run there is no range to report, so the value is null; this also
            // avoids dividing by zero.
            return runs > 0 ? Json{{"min", r.min}, {"mean", r.sum / runs}, {"max", r.max}} : Json();
        };
        return Json{{"battle", battleId},        {"runs", runs},
                    {"endConditions", ends},     {"stars", range(stars)},
                    {"seconds", range(seconds)}, {"timeCapSeeds", timeCapSeeds},
                    {"failedSeeds", failedSeeds}};
    }
};

// Reads "1-20" as 1 to 20 and "5" as 5 to 5. On false, `first` and `last` may already have been
// changed, so the caller must not go on with them.
bool ParseSeedRange(const std::string& text, std::uint64_t& first, std::uint64_t& last)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        return ParseNumber(text, first) && ParseNumber(text, last);
    // Split at the first dash, and both sides must be whole numbers: "3-" and "-5" fail on their
    // empty side, and "9-2" fails the final comparison, which is reached only when both have
    // parsed.
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) && first <= last;
}

} // namespace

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
        // Every option that takes a value asks for this, so one given as the last word ends in the
        // final branch, whose message therefore says "unknown or incomplete".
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
            // Empty pieces are skipped, so "a,,b" gives two ids. A second --battles adds to the
            // list instead of replacing it.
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
            if (!ParseJobs("sweep", kSweepUsage, args[++i], jobs, err))
                return 2;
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

    // Lives until the function returns, so it covers loading the content as well as the battles.
    QuietLog quiet;
    // Started before the content is read, so the wall time reported includes loading it.
    const Clock::time_point start = Clock::now();
    std::vector<SweepRun> runs;
    try
    {
        const ContentIndex content = ReadContentIndex();
        if (battleIds.empty())
            battleIds = content.battleIds;
        // Every id is checked before the first battle starts, so a mistyped name is reported at
        // once and not after a long run.
        for (const std::string& id : battleIds)
            if (std::find(content.battleIds.begin(), content.battleIds.end(), id) == content.battleIds.end())
            {
                err << "sweep: no battle \"" << id << "\" in the battle list\n";
                return 1;
            }
        // All seeds of one battle, then the next battle: two battles with seeds 1 to 20 make 40
        // tasks. Both ends of the range are included.
        std::vector<std::pair<std::string, std::uint64_t>> tasks;
        for (const std::string& id : battleIds)
            for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed)
                tasks.emplace_back(id, seed);
        // Progress goes to the error stream, which keeps the table or JSON on the output stream
        // fit for a pipe.
        ProgressBar progress("sweep", static_cast<int>(tasks.size()), err);
        runs = RunSweep(tasks, jobs, maxSeconds, progress);
    }
    catch (const std::exception& e)
    {
        err << "sweep: " << e.what() << "\n";
        return 1;
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // One summary per battle, made before any result is added, so the rows follow the order of
    // battleIds.
    std::vector<SweepSummary> summaries;
    for (const std::string& id : battleIds)
        summaries.push_back(SweepSummary{.battleId = id});
    // The search needs no check for a miss, because every run's id came from battleIds. Results
    // are added on this thread in task order, so the endings are listed in the same order for any
    // number of jobs.
    for (const SweepRun& run : runs)
        std::find_if(summaries.begin(), summaries.end(),
                     [&](const SweepSummary& s) { return s.battleId == run.battleId; })
            ->Add(run);

    if (json)
    {
        Json battles = Json::array();
        for (const SweepSummary& summary : summaries)
            battles.push_back(summary.ToJson());
        // "runs" counts every task here, failed ones included, while the "runs" of each battle
        // leaves those out.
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
            // means as 0.
            const int n = std::max(s.runs, 1);
            out << fmt::format("{:<40} {:>4}  {:<52} {:>3.0f} / {:4.2f} / {:<3.0f}  {:5.1f} / {:5.1f} / {:5.1f}\n",
                               s.battleId, s.runs, s.EndConditionsText(), s.stars.min, s.stars.sum / n, s.stars.max,
                               s.seconds.min, s.seconds.sum / n, s.seconds.max);
        }
        out << fmt::format("sweep: {} runs, seeds {}-{}, {:.1f} s wall ({} {})\n", runs.size(), firstSeed, lastSeed,
                           wallSeconds, jobs, jobs == 1 ? "job" : "jobs");
    }

    // Counted from the runs themselves, after the report is out, so the output is complete even
    // when the exit code is 1.
    int faults = 0;
    for (const SweepRun& run : runs)
    {
        // A failed run is reported by its error alone. Its other fields still hold their defaults.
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
