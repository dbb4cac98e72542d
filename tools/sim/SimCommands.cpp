/*
 * Turns the words of a command line into one command run and returns its exit code. The first word
 * picks the command. check-content and bake-nav have their options parsed here because they share
 * them, while every other command gets the words after its name and reads them itself. Text that
 * was asked for goes to the output stream, and complaints go to the error stream, followed by the
 * usage text when the command line itself was wrong.
 */
#include "tools/sim/SimCommands.h"

#include "engine/assets/AssetCatalog.h"
#include "game/screens/framework/ScreensCommand.h"
#include "game/units/UnitsCommand.h"

#include <ostream>
#include <span>

namespace sf
{

namespace
{
// A raw string, printed exactly as laid out, so its line breaks and columns are the user's. It
// repeats facts that live in code elsewhere, such as the sweep's default seeds 1-20 from
// kSweepFirstSeed and kSweepLastSeed, and has to be changed by hand together with them.
constexpr const char* kUsage = R"(Usage: saltfire-sim <command> [options]

Commands:
  check-content [--assets DIR]   Read every asset of the catalog and run every content check.
                                 DIR defaults to the assets folder found from here.
  bake-nav [--assets DIR]        Bake each arena's navigation mesh into the asset it names;
                                 check-content fails while a stored mesh is out of date.
  units [--json]                 Each hull's health and speed, each weapon's damage per second and
                                 each captain's ability damage at levels 1, 5 and 10.
  duel --seed N                  Two ships in the test arena, one scripted to fire, headless; prints
                                 {"seed", "hits", "killTime"} as JSON (killTime null when none sank).
  screens --out DIR              Shows the policy screen, a generic popup and the settings screen in
                                 turn and writes DIR/policy.png, DIR/popup.png and DIR/settings.png.
  battle --battle ID [--seed N] [--autopilot] [--users N] [--max-seconds S] [--json]
                                 One battle of the battle list, headless, every frame one physics
                                 step of 0.02 s, until it ends or the time cap (the countdown + 60 s,
                                 or 600 s without one); --autopilot puts the player's ship under AI.
                                 Prints a summary, or JSON with a "performance" object; the same
                                 seed prints the same apart from "performance". Exit 1 at the cap.
  bench [--seed N] [--runs N] [--max-seconds S]
                                 Every battle of the list under autopilot (seed 7 by default), each
                                 in its own process and weighted equally, the median of N runs (3):
                                 per battle the simulated seconds per wall second on one thread, the
                                 median tick, the library's physics step inside it, their ratio and
                                 peak memory; then one summary line.
  balance --battles N --out DIR [--jobs N] [--max-seconds S]
                                 N seeded battles of every battle with the player's loadout drawn
                                 from the roster; writes DIR/balance.csv and DIR/balance.png (stars
                                 and win rate per battle and per loadout part; won = 1+ stars).
                                 --jobs N runs N battles at once on threads.
  sweep [--seeds A-B] [--battles ID,...] [--jobs N] [--max-seconds S] [--json]
                                 Every battle (or those named) under autopilot for seeds A to B
                                 (1-20 by default), with the battle command's time cap unless S
                                 is given; a table per battle of the end conditions reached,
                                 stars and simulated seconds (min/mean/max). --jobs N runs N
                                 battles at once on threads. Exit 1 when a run reached
                                 its time cap, naming it.
  sprites --out FILE [--atlas KEY]... [--canvas-size N]
                                 Every sprite of the catalog's atlases (or of those named) at its
                                 own size on one contact sheet; lists each sprite with its place.
                                 With --canvas-size, drawn as the UI draws them instead: each
                                 fitted into N canvas units on a 1280-pixel-wide window.
  help, --help                   Show this text.

Exit codes: 0 all good, 1 faults found, 2 a usage mistake.
)";

} // namespace

// Runs exactly one command per call. Each branch returns, so reaching the last lines means that no
// name matched.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Has to come first: args[0] below and every subspan(1) need at least one word.
    if (args.empty())
    {
        err << "saltfire-sim: no command given\n\n" << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    // Help that was asked for is a success on the output stream, unlike the same text after a
    // mistake, which goes to the error stream with code 2.
    if (command == "help" || command == "--help" || command == "-h")
    {
        out << kUsage;
        return 0;
    }
    // Both commands take the same single option, so one loop serves them and the name is looked at
    // again only to choose the call.
    if (command == "check-content" || command == "bake-nav")
    {
        std::string assets;
        // Words are judged from left to right and the first decisive one wins: --help after a
        // valid --assets DIR prints the usage with code 0, but after an unknown word it is never
        // reached.
        for (std::size_t i = 1; i < args.size(); ++i)
        {
            if (args[i] == "--help" || args[i] == "-h")
            {
                out << kUsage;
                return 0;
            }
            // The bound check makes a trailing --assets fall through to the error below. With the
            // two words "check-content --assets", i is 1 and i + 1 is 2, which is not less than
            // the size.
            if (args[i] == "--assets" && i + 1 < args.size())
            {
                // Steps over the folder so that the loop does not read it as an option. A repeated
                // --assets replaces the earlier one.
                assets = args[++i];
                continue;
            }
            err << "saltfire-sim " << command << ": unknown option \"" << args[i] << "\"\n\n" << kUsage;
            return 2;
        }
        // The default root is looked up only when no folder was given, so an explicit --assets
        // does not depend on where the tool is started.
        if (assets.empty())
            assets = AssetCatalog::FindDefaultRoot().string();
        return command == "bake-nav" ? BakeNavMeshes(assets, out, err) : CheckContent(assets, out, err);
    }
    // subspan(1) drops the command's name without copying. The span looks into `args`, which
    // therefore has to outlive the call, and it is empty when nothing follows the name.
    if (command == "battle")
        return RunBattleCommand(std::span<const std::string>(args).subspan(1), out, err);
    if (command == "bench")
        return RunBenchCommand(std::span<const std::string>(args).subspan(1), out, err);
    if (command == "balance")
        return RunBalanceCommand(std::span<const std::string>(args).subspan(1), out, err);
    if (command == "sweep")
        return RunSweepCommand(std::span<const std::string>(args).subspan(1), out, err);
    if (command == "duel")
        return RunDuelCommand(std::span<const std::string>(args).subspan(1), out, err);
    // The only command here that gets no error stream.
    if (command == "screens")
        return RunScreensCommand(std::span<const std::string>(args).subspan(1), out);
    if (command == "sprites")
        return RunSpriteSheetCommand(std::span<const std::string>(args).subspan(1), out, err);
    if (command == "units")
    {
        // The catalog is opened here, and not inside the command, so content errors from opening
        // it and from running the command end in the same message and code 1. It has to stay alive
        // until RunUnitsCommand returns.
        try
        {
            const AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
            return RunUnitsCommand(catalog, std::span<const std::string>(args).subspan(1), out, err);
        }
        catch (const ContentError& e)
        {
            err << "saltfire-sim units: " << e.what() << "\n";
            return 1;
        }
    }
    err << "saltfire-sim: unknown command \"" << command << "\"\n\n" << kUsage;
    return 2;
}

} // namespace sf
