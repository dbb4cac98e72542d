#pragma once
// One run of the game: the window and renderer, the world, its content and the first scene, then the
// frame loop until the player quits or the requested number of frames has run.

#include "engine/audio/AudioOutput.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/NullWindow.h"
#include "game/app/GameOptions.h"

#include <functional>
#include <memory>

namespace sf
{

class IRenderer;
class IWindow;
struct ScriptLoad;

// What the loop runs on: a window and the GL renderer, or the headless stand-ins.
struct GameDrivers
{
    std::unique_ptr<IWindow> window;
    std::unique_ptr<IRenderer> renderer;
    FrameClock clock = FrameClock::Stepped(1.0f / 30.0f);
    bool paced = false;
    // The sound device; the null output (stepped with the frames) when empty.
    std::shared_ptr<IAudioOutput> audio;
};

// Makes the windowed drivers; throws std::runtime_error saying why when there is no display. The program
// passes one in only when it was built with a window, so this library never links GL.
using WindowedDriversFactory = std::function<GameDrivers()>;

class GameProgram
{
public:
    // The scene every run opens with: the App, its services and the screen controller.
    static constexpr const char* kFirstSceneKey = "Scenes/App";

    GameProgram(GameOptions options, WindowedDriversFactory windowed)
        : _options(std::move(options)), _windowed(std::move(windowed))
    {
    }

    // The process exit code: 0 after a clean run, 1 when the game could not start or finish its work, 3 when
    // a script was refused or one of its steps failed.
    int Run();

    // A headless run steps the clock by one frame at the platform's frame rate: reproducible, and as many
    // game seconds as a windowed run of the same number of frames.
    static GameDrivers HeadlessDrivers(glm::ivec2 screenSize = NullWindow::kDefaultSize);

private:
    // `script`: the steps to play, or null.
    int RunLoop(GameDrivers& drivers, std::uint64_t seed, ScriptLoad* script);

    GameOptions _options;
    WindowedDriversFactory _windowed;
};

} // namespace sf
