#pragma once
// The `saltfire` command line: what a run does and where it keeps its files.

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sf
{

struct GameOptions
{
    bool headless = false;
    std::optional<std::int64_t> frames;   // run this many frames, then exit; forever when empty
    std::string screenshotPath;           // a PNG of the last frame
    std::string dataDir;                  // replaces the user's preference folder
    std::optional<std::uint64_t> seed;    // the game's random source; from the clock when empty
    std::string backendUrl;               // the game server; empty starts the embedded one
    std::string battleId;                 // start straight into this battle (developers, screenshots)
    bool autopilot = false;               // with battleId: the player's ship sails under the AI
    bool login = false;                   // with battleId: log in to the game server too, as a full start does
    std::optional<glm::ivec2> windowSize; // the window's size in screen points (headless: the null screen's); the
                                          // platform's default when empty
    std::string safeArea;   // a simulated phone's insets ("notch" or L,T,R,B); SALTFIRE_SAFE_AREA when empty
    bool stats = false;     // frame time, CPU and draw calls every 5 s and at exit
    std::string scriptPath; // play these steps, then exit (0 passed, 3 a step failed)
    bool help = false;
};

struct GameOptionsResult
{
    GameOptions options;
    std::string error; // empty when the command line was good
};

GameOptionsResult ParseGameOptions(std::span<const std::string_view> args);
std::string GameUsage();

} // namespace sf
