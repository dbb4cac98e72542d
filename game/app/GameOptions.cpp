/*
 * Turns the command line into a GameOptions, or into one error message that says what to correct.
 * ParseGameOptions walks the arguments once, checking each value as it is read, and stops at the
 * first bad one. Rules that involve two options wait until the walk is over, so the order in which
 * options are typed does not matter. The help text is kept here as well and has to be edited
 * together with the parser.
 */
#include "game/app/GameOptions.h"

#include "engine/platform/Display.h"

#include <fmt/format.h>

#include <charconv>

namespace sf
{
namespace
{

// True only if the whole text is a number that fits T. Empty text, a leading space or plus sign,
// trailing characters as in "12x" and overflow all fail, and an unsigned T also refuses a minus
// sign.
template <typename T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

} // namespace

// Both limits are inclusive and apply to width and height alike; the error message prints them
// from here.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// Figures in this text are typed by hand: the 5 s of --stats, for one, repeats kStatsPeriod in
// GameProgram.cpp, so a change there needs one here.
std::string GameUsage()
{
    return "usage: saltfire [options]\n"
           "  --headless         run without a window (no video, no sound device)\n"
           "  --frames N         run N frames, then exit 0\n"
           "  --screenshot FILE  write a PNG of the last frame (needs a window)\n"
           "  --data-dir DIR     keep saves and caches in DIR instead of the user's folder\n"
           "  --seed N           seed the game's random source, for a reproducible run\n"
           "  --backend URL      play against the game server at URL (http://host:port) instead of the\n"
           "                     one the game starts itself\n"
           "  --battle ID        start straight into the battle ID of the battle list (no login, no\n"
           "                     start-up screens): for developers and screenshots\n"
           "  --autopilot        with --battle: the player's ship sails under the AI\n"
           "  --login            with --battle: log in to the game server as well (the embedded one\n"
           "                     unless --backend), so the battle completes and reports to it\n"
           "  --window WxH       open the window W by H points (it stays resizable), e.g. 2400x1080;\n"
           "                     with --headless, the size of screen the frames are laid out for\n"
           "  --safe-area SPEC   simulate a phone's notch and home bar: 'notch' (both long sides and the\n"
           "                     bottom, in proportion to the window) or pixel insets LEFT,TOP,RIGHT,BOTTOM\n"
           "                     (e.g. 132,0,132,63); screens keep their buttons and text inside the rest.\n"
           "                     The environment's SALTFIRE_SAFE_AREA does the same when this is not given\n"
           "  --stats            print the frame time (p50, p95, p99), the main thread's CPU per frame\n"
           "                     and the draw calls every 5 s and at exit\n"
           "  --script FILE      play FILE, a JSON array of steps (waitScreen, tap, wait, autopilot,\n"
           "                     expectText, dump, screenshot, hold, drag, text, advanceClock,\n"
           "                     tapOnboarding, onboarding, readDialogues; see\n"
           "                     docs/SCRIPTED-PLAY.md), then exit 0; a step that fails exits 3 with\n"
           "                     'script: step N (verb): reason'.\n"
           "                     Headless, frames run as fast as they can and steps wait in game seconds\n"
           "  --help             show this text\n";
}

// Expects the arguments without the program's name, since element 0 is already read as an option.
// On an error, the options read before it stay set, so callers must look at the error first. A
// repeated option overwrites its earlier value.
GameOptionsResult ParseGameOptions(std::span<const std::string_view> args)
{
    GameOptionsResult result;
    GameOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        // Fetches the value after the current option and moves i onto it, so the loop does not
        // read it again as an option. On failure the error is already set and the caller only has
        // to break.
        auto value = [&](std::string_view& out)
        {
            // In "--frames --headless" the second word is taken as an option, so --frames is
            // reported as lacking its value. A single dash passes: "--frames -5" gets through here
            // and is refused by the range check instead.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
            {
                result.error = std::string(arg) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--frames")
        {
            std::int64_t frames = 0;
            if (!value(text))
                break;
            if (!ParseNumber(text, frames) || frames < 1)
            {
                result.error = "--frames needs a whole number of at least 1, not '" + std::string(text) + "'";
                break;
            }
            options.frames = frames;
        }
        else if (arg == "--seed")
        {
            std::uint64_t seed = 0;
            if (!value(text))
                break;
            // The unsigned type is what refuses "-1" here; no separate range check is needed.
            if (!ParseNumber(text, seed))
            {
                result.error = "--seed needs a whole number of 0 or more, not '" + std::string(text) + "'";
                break;
            }
            options.seed = seed;
        }
        else if (arg == "--screenshot")
        {
            if (!value(text))
                break;
            // The string fields copy the text, so the result does not depend on the argument
            // storage staying alive.
            options.screenshotPath = text;
        }
        else if (arg == "--backend")
        {
            if (!value(text))
                break;
            // Only the scheme is checked, in lower case; the rest of the address is first used
            // when the game connects.
            if (!text.starts_with("http://") && !text.starts_with("https://"))
            {
                result.error = "--backend needs an http:// or https:// address, not '" + std::string(text) + "'";
                break;
            }
            options.backendUrl = text;
        }
        else if (arg == "--battle")
        {
            if (!value(text))
                break;
            options.battleId = text;
        }
        else if (arg == "--autopilot")
            options.autopilot = true;
        else if (arg == "--login")
            options.login = true;
        else if (arg == "--window")
        {
            if (!value(text))
                break;
            const std::size_t x = text.find('x');
            int width = 0;
            int height = 0;
            // "2400x1080" splits at the first x into 2400 and 1080, while "2400x1080x2" fails
            // because "1080x2" is not a number. The npos test must come first: npos + 1 wraps to
            // 0, so a plain "800" would otherwise be accepted as 800 by 800.
            if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), width) ||
                !ParseNumber(text.substr(x + 1), height) || width < kMinWindowSide || height < kMinWindowSide ||
                width > kMaxWindowSide || height > kMaxWindowSide)
            {
                result.error = fmt::format("--window needs a size WxH, each from {} to {}, not '{}'", kMinWindowSide,
                                           kMaxWindowSide, text);
                break;
            }
            options.windowSize = glm::ivec2(width, height);
        }
        else if (arg == "--safe-area")
        {
            if (!value(text))
                break;
            std::string error;
            // Parsed only to catch a bad value early, against a stand-by size of 1280 by 720; the
            // insets are thrown away. The text itself is kept, and GameProgram::Run parses it
            // again with the real screen size, on which the proportional 'notch' depends.
            if (!ParseSafeAreaInsets(text, glm::ivec2(1280, 720), error))
            {
                result.error = "--safe-area: " + error;
                break;
            }
            options.safeArea = text;
        }
        else if (arg == "--stats")
            options.stats = true;
        else if (arg == "--script")
        {
            if (!value(text))
                break;
            options.scriptPath = text;
        }
        else if (arg == "--data-dir")
        {
            if (!value(text))
                break;
            options.dataDir = text;
        }
        else
        {
            // Words without dashes end up here too, as there are no positional arguments.
            result.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
    }
    // Each of these checks runs only while no error is set, so the first message found is the one
    // reported.
    if (result.error.empty() && options.autopilot && options.battleId.empty())
        result.error = "--autopilot steers the player's ship in a battle: give the battle with --battle ID";
    if (result.error.empty() && options.login && options.battleId.empty())
        result.error = "--login is for a battle started with --battle ID; a full start always logs in";
    if (result.error.empty() && options.frames && !options.scriptPath.empty())
        result.error = "--frames and --script both say when the run ends: give one (a script's steps have timeouts)";
    if (result.error.empty() && !options.screenshotPath.empty() && !options.scriptPath.empty())
        result.error = "--screenshot is for a run of --frames; a script takes its pictures with screenshot steps";
    // Comes after the script check, so --headless with both --script and --screenshot is told
    // about the script's own screenshot steps rather than about the window.
    if (result.error.empty() && options.headless && !options.screenshotPath.empty())
        result.error = "--screenshot needs a window: a headless run draws no picture (run under xvfb-run instead)";
    return result;
}

} // namespace sf
