/*
 * Runs one battle from command-line options and prints either a readable summary or one JSON line.
 * Options are parsed into BattleSimulationOptions, RunTimed plays the battle and measures it, and
 * the outcome goes to out while errors go to err. The result is 2 for bad usage, 1 for a battle
 * that could not start or hit its time cap, and 0 for one that ended.
 */
#include "game/launcher/BattleLauncher.h"
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <fmt/format.h>

#include <ostream>

namespace sf
{

namespace
{

constexpr const char* kBattleUsage =
    "usage: saltfire-sim battle --battle ID [--seed N] [--autopilot] [--users N] [--max-seconds S] [--json]\n";

// The speed and memory figures are taken from PerformanceJson, so the text and JSON forms share
// one calculation.
void PrintSummary(const TimedOutcome& timed, std::ostream& out)
{
    const BattleSimulationOutcome& o = timed.outcome;
    out << fmt::format("battle {} (seed {}{}, {} users; player {} / {} / {})\n", o.battleId, o.seed,
                       o.isAutopilot ? ", autopilot" : "", o.userCount, o.playerLoadout.hullId(),
                       o.playerLoadout.weaponId(), o.playerLoadout.captainId());
    // A capped battle is described by its cap in place of an end condition.
    if (o.isTimeCapReached)
        out << fmt::format("outcome: the time cap of {:.0f} s was reached before the battle ended\n", o.maxSeconds);
    else
        out << fmt::format("outcome: {} after {:.2f} s\n", o.EndConditionText(), o.simulatedSeconds);
    out << fmt::format("time: {:.2f} s simulated, {} frames, {} physics steps; status {}\n", o.simulatedSeconds,
                       o.frames, o.physicsSteps, o.worldStatus);
    out << fmt::format("ships: {} user ships spawned, {} sunk; {} NPC ships spawned, {} sunk\n", o.userShipsSpawned,
                       o.userShipsKilled, o.npcShipsSpawned, o.npcShipsKilled);
    // User deaths are userShipsKilled again, the number the line above calls sunk.
    out << fmt::format("items: {} spawned, {} collected; user deaths {}, respawns {}, revives {}\n", o.itemsSpawned,
                       o.itemsCollected, o.userShipsKilled, o.respawns, o.revives);
    // Without isRead the score is reported as absent, so a missing record does not read as zero
    // stars.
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
    const Json performance = PerformanceJson(timed);
    out << fmt::format("performance: {:.2f} s wall, {:.0f} physics steps per second, {:.1f}x real time, peak "
                       "memory {:.1f} MB\n",
                       timed.wallSeconds, performance["physicsStepsPerWallSecond"].get<double>(),
                       performance["speedUp"].get<double>(), performance["peakMemoryMegabytes"].get<double>());
}

} // namespace

int RunBattleCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    BattleSimulationOptions options;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        // An option that comes last without its value falls through to the final branch, which
        // calls it incomplete.
        const bool hasValue = i + 1 < args.size();
        if (flag == "--autopilot")
            options.isAutopilot = true;
        else if (flag == "--json")
            json = true;
        else if (flag == "--battle" && hasValue)
            options.battleId = args[++i];
        else if (flag == "--seed" && hasValue)
        {
            // The increment moves i onto the value, so the message below quotes what was typed and
            // the loop then steps past it.
            if (!ParseNumber(args[++i], options.seed))
            {
                err << "battle: --seed takes a whole number 0 or more, not \"" << args[i] << "\"\n" << kBattleUsage;
                return 2;
            }
        }
        else if (flag == "--users" && hasValue)
        {
            // The number is checked in a local first, so a rejected one never reaches the options.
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
        // RunTimed both builds and plays the battle, so a failure in either lands in the handlers
        // below.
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
        Json result = timed.outcome.ToJson();
        result["performance"] = PerformanceJson(timed);
        out << result.dump() << "\n";
    }
    else
        PrintSummary(timed, out);
    // This comes after the output, so a capped battle still prints its full result before the exit
    // code of 1.
    if (timed.outcome.isTimeCapReached)
    {
        err << fmt::format("battle: {} reached its time cap of {:.0f} s without ending\n", options.battleId,
                           timed.outcome.maxSeconds);
        return 1;
    }
    return 0;
}

} // namespace sf
