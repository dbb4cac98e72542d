#include "game/app/GameOptions.h"

#include <charconv>

namespace sf
{
namespace
{

template <typename T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

} // namespace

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
           "  --stats            print the frame time (p50, p95, p99), the main thread's CPU per frame\n"
           "                     and the draw calls every 5 s and at exit\n"
           "  --help             show this text\n";
}

GameOptionsResult ParseGameOptions(std::span<const std::string_view> args)
{
    GameOptionsResult result;
    GameOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        auto value = [&](std::string_view& out)
        {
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
            options.screenshotPath = text;
        }
        else if (arg == "--backend")
        {
            if (!value(text))
                break;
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
        else if (arg == "--stats")
            options.stats = true;
        else if (arg == "--data-dir")
        {
            if (!value(text))
                break;
            options.dataDir = text;
        }
        else
        {
            result.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
    }
    if (result.error.empty() && options.autopilot && options.battleId.empty())
        result.error = "--autopilot steers the player's ship in a battle: give the battle with --battle ID";
    if (result.error.empty() && options.headless && !options.screenshotPath.empty())
        result.error = "--screenshot needs a window: a headless run draws no picture (run under xvfb-run instead)";
    return result;
}

} // namespace sf
