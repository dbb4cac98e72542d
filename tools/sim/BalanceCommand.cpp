/*
 * Plays many autopilot battles with random loadouts and reports stars and win rate per battle and
 * per loadout part. The command parses its options, draws the rows in one thread, lets
 * RunOnThreads fill in the outcomes, and then works from the finished rows: a CSV with one line
 * per battle played, two tally files for gnuplot, and a script that plots them. The order is
 * fixed, since the script reads the tally files and gnuplot reads the script. It returns 2 for bad
 * options and 1 for later failures.
 */
#include "game/content/RandomSource.h"
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

namespace sf
{

namespace
{

constexpr const char* kBalanceUsage =
    "usage: saltfire-sim balance --battles N --out DIR [--jobs N] [--max-seconds S]\n";

// The battle, loadout and seed are set before the threads start; the outcome is filled in by the
// work that plays the row.
struct BalanceRow
{
    std::string battleId;
    UnitLoadoutComponents loadout;
    std::uint64_t seed = 0;
    BattleSimulationOutcome outcome;
};

// The read field counts the runs that had a score record, so wins <= read <= runs, and means are
// taken over read rather than runs.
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
    // The program is searched for through PATH. A missing one shows either as an error here or as
    // a child that exits non-zero, and both return false.
    if (posix_spawnp(&child, "gnuplot", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    // A child killed by a signal has no exit code, so WIFEXITED is asked first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Short enough to read under a bar ("JorosRest1", "Hull Caravel"); quoted for gnuplot, so a quote in an
// id would end the label early.
std::string PlotLabel(std::string text)
{
    // For example, UnitUserHullCaravelInfo becomes "Hull CaravelInfo" here and "Hull Caravel" once
    // the ending is cut below.
    for (const auto& [prefix, replacement] :
         {std::pair{"BattlePlunder", ""}, std::pair{"UnitUserHull", "Hull "}, std::pair{"UnitUserWeapon", "Weapon "},
          std::pair{"UnitUserCaptain", "Captain "}})
        if (text.rfind(prefix, 0) == 0)
            text = replacement + text.substr(std::string_view(prefix).size());
    // The length test keeps a label that is just "Info" from becoming empty.
    if (text.size() > 4 && text.ends_with("Info"))
        text.resize(text.size() - 4);
    for (char& c : text)
        if (c == '"' || c == '\\')
            c = '_';
    return text;
}

// Each line holds the quoted label with its run count, then mean stars, win rate in percent and
// runs; the plot script picks columns by this order. Three runs with two score records of 2 and 0
// stars give a mean of 1 star and 50 percent.
void WriteTallies(const std::filesystem::path& file, const std::vector<std::pair<std::string, Tally>>& tallies)
{
    std::ofstream data(file);
    for (const auto& [label, tally] : tallies)
    {
        const double stars = tally.read > 0 ? static_cast<double>(tally.stars) / tally.read : 0.0;
        const double winRate = tally.read > 0 ? 100.0 * tally.wins / tally.read : 0.0;
        data << '"' << PlotLabel(label) << " (" << tally.runs << ")\" " << stars << ' ' << winRate << ' ' << tally.runs
             << "\n";
    }
}

} // namespace

// The --battles value is a count per battle id, so 10 ids with --battles 5 make 50 rows.
int RunBalanceCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    int battlesEach = 0;
    std::filesystem::path outDir;
    std::optional<float> maxSeconds;
    int jobs = 1;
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
        else if (flag == "--jobs" && hasValue)
        {
            if (!ParseJobs("balance", kBalanceUsage, args[++i], jobs, err))
                return 2;
        }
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
    // battlesEach starts at 0 and outDir starts empty, so an option that was never given is caught
    // here.
    if (battlesEach < 1 || outDir.empty())
    {
        err << "balance: --battles N and --out DIR are required\n" << kBalanceUsage;
        return 2;
    }
    // The error_code form reports failure without throwing and accepts a folder that already
    // exists.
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
        // The draw below passes ids.size() - 1 as the last index, which would wrap round on an
        // empty list.
        if (content.hulls.empty() || content.weapons.empty() || content.captains.empty())
        {
            err << "balance: the roster needs at least one hull, weapon and captain\n";
            return 1;
        }
        ProgressBar progress("balance", static_cast<int>(content.battleIds.size()) * battlesEach, err);
        // The rows and their loadouts are drawn first, in order, so the threads only play them.
        for (std::size_t b = 0; b < content.battleIds.size(); ++b)
            for (int run = 0; run < battlesEach; ++run)
            {
                BalanceRow row;
                row.battleId = content.battleIds[b];
                // Seeds run from 1 to N within each battle, so the first run of every battle plays
                // seed 1.
                row.seed = static_cast<std::uint64_t>(run + 1);
                // The loadout draw has its own engine, so a battle's seed plays the same with any loadout.
                std::seed_seq sequence{static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(run)};
                // The engine is seeded from the battle's position and the run number, so repeating
                // the command over the same content draws the same loadouts.
                RandomSource::Engine draw(sequence);
                const auto pick = [&draw](const std::vector<std::string>& ids)
                { return ids[RandomSource::Index(draw, ids.size() - 1)]; };
                // Hull and weapon are drawn in statements of their own because C++ does not fix
                // the order in which arguments are evaluated, and another order would change the
                // loadouts.
                const std::string hull = pick(content.hulls);
                const std::string weapon = pick(content.weapons);
                row.loadout = UnitLoadoutComponents(hull, weapon, pick(content.captains));
                rows.push_back(std::move(row));
            }
        RunOnThreads(
            rows.size(), jobs,
            [&](std::size_t i)
            {
                // The vector no longer grows, and the work for i touches rows[i] alone, so the
                // threads need no lock on it.
                BalanceRow& row = rows[i];
                BattleSimulationOptions options;
                options.battleId = row.battleId;
                options.seed = row.seed;
                options.isAutopilot = true;
                options.playerLoadout = row.loadout;
                options.maxSeconds = maxSeconds;
                row.outcome = BattleSimulation(options).Run();
            },
            [&](std::size_t i) { progress.Advance(fmt::format("{} seed {}", rows[i].battleId, rows[i].seed)); });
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
        // A stream keeps its failed state, so one test after the loop also catches a file that did
        // not open.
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
        // A linear search keeps entries in the order first seen, which leaves byBattle in the
        // order of the battle list.
        auto found =
            std::find_if(tallies.begin(), tallies.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == tallies.end())
            found = tallies.insert(tallies.end(), {key, Tally{}});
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
            // Ids with neither "Hull" nor "Weapon" in them fall into the last group, which is
            // where captains land.
            const auto group = [](const std::string& id) {
                return id.find("Hull") != std::string::npos ? 0 : id.find("Weapon") != std::string::npos ? 1 : 2;
            };
            return std::pair(group(a.first), a.first) < std::pair(group(b.first), b.first);
        });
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
        // The inner block closes the script before gnuplot is started, so gnuplot reads the whole
        // text.
        std::ofstream plot(plotPath);
        // Labels sit at whole numbers x, with stars drawn at x - 0.2 and win rate at x + 0.2. With
        // a width of 0.38 the bars at 0 cover -0.39 to -0.01 and 0.01 to 0.39, so they do not
        // touch. Win rate is scaled on the right-hand axis, and noenhanced keeps underscores in
        // labels literal.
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
    // The CSV, the tallies and the script are written by now, so a failed plot costs only the
    // picture.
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

} // namespace sf
