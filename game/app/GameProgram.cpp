#include "game/app/GameProgram.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "engine/core/LogConsole.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/IWindow.h"
#include "engine/platform/NullWindow.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/render/IRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/EventSystem.h"
#include "game/app/App.h"
#include "game/app/FrameStats.h"
#include "game/app/GameComponents.h"
#include "game/app/ScreenAppLoading.h"
#include "game/app/ScriptedPlay.h"
#include "game/input/InputController.h"
#include "game/launcher/BattleDirectStart.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/platform/PlatformController.h"
#include "game/progression/UtcClock.h"
#include "game/save/SaveDataController.h"
#include "game/save/SettingsSaveData.h"
#include "game/save/UserSaveData.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/EmbeddedBackend.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/units/WorldUnitInputSource.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace sf
{
namespace
{

constexpr float kHeadlessFrameRate = 30.0f;
constexpr std::chrono::seconds kHeadlessServerWait{30};
// Frames a battle started from the command line may take to load and fade in before it is drawn anyway.
constexpr int kBattleLoadTickLimit = 600;

void Fail(const std::string& message)
{
    LogConsole::Write(eLogEntryType::Error, "saltfire: " + message);
}

// The player's quality from the settings; the first time, what the device can afford, kept for the next.
void ApplyRenderQuality(IRenderer& renderer, SettingsSaveData* settings, bool headless)
{
    std::optional<eRenderQuality> quality =
        settings != nullptr ? RenderQualityFromName(settings->renderQuality) : std::nullopt;
    if (!quality)
    {
        const eRuntimePlatform platform = CurrentRuntimePlatform();
        quality = ChooseRenderQuality(renderer.deviceName(), std::thread::hardware_concurrency(),
                                      platform == eRuntimePlatform::Android || platform == eRuntimePlatform::IPhone);
        // Headless there is no device to judge: nothing is kept.
        if (settings != nullptr && !headless)
        {
            settings->renderQuality = std::string(RenderQualityName(*quality));
            settings->MarkForSave();
        }
    }
    renderer.SetQuality(*quality);
    DebugEx::Log(DebugLoggerChannels::kGeneral,
                 fmt::format("Render quality {} on \"{}\"", RenderQualityName(*quality), renderer.deviceName()));
}

bool AScreenIsUp(ScreenController& screens)
{
    if (screens.screens().empty())
        return false;
    const ScreenBase& top = *screens.screens().back();
    return top.status() == eScreenStatus::Active && top.transitionStatus() == eScreenTransitionStatus::None;
}

// While a script plays, stderr carries only verdicts: the script's failure line and the program's own
// "saltfire: ..." failures. The rest of the log goes to stdout in the console's format.
class ScriptLogToStdout
{
public:
    ScriptLogToStdout()
    {
        _previous = LogConsole::SetSink(
            [](eLogEntryType type, const std::string& text)
            {
                static const bool terminal = isatty(fileno(stdout)) != 0;
                const bool isVerdict = text.starts_with("saltfire: ");
                const char* prefix = type == eLogEntryType::Info      ? ""
                                     : type == eLogEntryType::Warning ? "Warning:"
                                     : type == eLogEntryType::Error   ? "Error:"
                                                                      : "Exception: ";
                const std::string body = terminal && !isVerdict ? LogConsole::RenderForTerminal(text) : text;
                std::fprintf(isVerdict ? stderr : stdout, "%s%s\n", isVerdict ? "" : prefix, body.c_str());
            });
    }
    ~ScriptLogToStdout() { LogConsole::SetSink(std::move(_previous)); }
    ScriptLogToStdout(const ScriptLogToStdout&) = delete;
    ScriptLogToStdout& operator=(const ScriptLogToStdout&) = delete;

private:
    LogConsole::Sink _previous;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// --stats: a line on stdout every kStatsPeriod of wall time, and one for the whole run at exit.
class StatsPrinter
{
public:
    static constexpr double kStatsPeriod = 5.0;

    void FrameEnded(std::size_t drawCalls)
    {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuSeconds();
        const double frameSeconds = std::chrono::duration<double>(now - _frameStart).count();
        _recent.Add(frameSeconds, cpu - _frameCpu, drawCalls);
        _run.Add(frameSeconds, cpu - _frameCpu, drawCalls);
        _frameStart = now;
        _frameCpu = cpu;
        if (_recent.seconds() >= kStatsPeriod)
        {
            Print(fmt::format("last {:.1f} s", _recent.seconds()), _recent);
            _recent.Clear();
        }
    }

    void Finish() { Print("whole run", _run); }

private:
    static void Print(const std::string& label, const FrameStats& stats)
    {
        std::fputs((FrameStats::Format(label, stats.Summarize()) + "\n").c_str(), stdout);
        std::fflush(stdout);
    }

    std::chrono::steady_clock::time_point _frameStart = std::chrono::steady_clock::now();
    double _frameCpu = ThreadCpuSeconds();
    FrameStats _recent;
    FrameStats _run;
};

// The game server in this process: loopback only, an ephemeral port, a SQLite file in the data folder.
std::unique_ptr<EmbeddedBackend> StartEmbeddedBackend(bool logToStandardOutput)
{
    EmbeddedBackend::Settings settings;
    settings.logToStandardOutput = logToStandardOutput;
    settings.titleId = ServerController::titleId();
    settings.databaseFile = PlatformPaths::persistentDataPath() / "backend.db";
    settings.contentDir = PlatformPaths::dataPath() / "backend";
    // The game's own clock, so that moving it (scripted play) moves the server's timers too.
    settings.nowMs = [] { return UtcClock::NowMs(); };
    return EmbeddedBackend::Start(settings);
}

// A failed login has already shown its popup and logged why; the run goes on.
Task<> LoginForDirectBattle(ServerController& server)
{
    try
    {
        co_await server.Login();
    }
    catch (const std::exception&)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "Login failed; the game keeps running without a server");
    }
}

} // namespace

GameDrivers GameProgram::HeadlessDrivers(glm::ivec2 screenSize)
{
    GameDrivers drivers;
    drivers.window = std::make_unique<NullWindow>(screenSize);
    drivers.renderer = std::make_unique<NullRenderer>();
    drivers.clock = FrameClock::Stepped(1.0f / kHeadlessFrameRate);
    drivers.paced = false;
    return drivers;
}

int GameProgram::Run()
{
    try
    {
        if (!_options.dataDir.empty())
            PlatformPaths::SetPersistentDataPath(_options.dataDir);
        PlatformPaths::persistentDataPath(); // fail now, clearly, rather than at the first save
    }
    catch (const std::exception& e)
    {
        Fail(e.what());
        return 1;
    }
    const std::uint64_t seed =
        _options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    if (PlatformPaths::dataPath().empty())
    {
        Fail("cannot find the assets folder; run from the repository or set SALTFIRE_ASSETS");
        return 1;
    }
    // A script is checked whole before the game starts, so a typo costs no run.
    std::optional<ScriptLoad> script;
    std::optional<ScriptLogToStdout> scriptLog;
    if (!_options.scriptPath.empty())
    {
        scriptLog.emplace();
        script = LoadScript(_options.scriptPath);
        if (script->error.empty())
            script->error = CheckScriptRunnable(script->steps, !_options.headless, _options.backendUrl.empty());
        if (!script->error.empty())
        {
            std::fputs((script->error + "\n").c_str(), stderr);
            return ScriptedPlay::kFailedExitCode;
        }
    }

    GameDrivers drivers;
    try
    {
        if (_options.headless)
            drivers = HeadlessDrivers(_options.windowSize.value_or(NullWindow::kDefaultSize));
        else if (_windowed)
            drivers = _windowed();
        else
        {
            Fail("this build has no window: run with --headless");
            return 1;
        }
    }
    catch (const std::exception& e)
    {
        Fail(e.what());
        return 1;
    }
    // The platform controller caps the render size by the screen it sees when the App is created.
    Display::Get().SetScreenSize(drivers.window->size());
    std::string safeArea = _options.safeArea;
    if (const char* fromEnvironment = std::getenv("SALTFIRE_SAFE_AREA"); safeArea.empty() && fromEnvironment)
        safeArea = fromEnvironment;
    if (!safeArea.empty())
    {
        std::string error;
        const std::optional<SafeAreaInsets> insets = ParseSafeAreaInsets(safeArea, Display::Get().screenSize(), error);
        if (!insets)
        {
            Fail((_options.safeArea.empty() ? "SALTFIRE_SAFE_AREA: " : "--safe-area: ") + error);
            return 1;
        }
        Display::Get().SetSafeAreaInsets(*insets);
    }
    return RunLoop(drivers, seed, script ? &*script : nullptr);
}

int GameProgram::RunLoop(GameDrivers& drivers, std::uint64_t seed, ScriptLoad* script)
{
    int exitCode = 0;
    TypeRegistry registry;
    RegisterGameComponents(registry);

    // Outlives the world, so calls still in flight at the end meet a running server.
    std::unique_ptr<EmbeddedBackend> embeddedBackend;
    World world;
    try
    {
        AssetCatalog catalog(PlatformPaths::dataPath());
        // The sound output is the program's driver, not a world's: it is installed beside the bundle and
        // outlives the scenes whose voices play through it.
        if (!drivers.audio)
            drivers.audio = std::make_shared<NullAudioOutput>();
        ServiceInstalls driverServices(world);
        driverServices.Install<IAudioOutput>(drivers.audio.get());
        // `--battle`: outlives the scenes, whose ships read its input source.
        std::unique_ptr<BattleDirectStart> directBattle;
        const bool isDirectBattle = !_options.battleId.empty();
        // The scenes go before the services they lean on, and those before the world. The start-up sequence
        // loads the definitions; a battle started on its own needs them before the first frame.
        GameServices services(world, catalog, registry, seed,
                              isDirectBattle ? eGameDefinitions::All : eGameDefinitions::None);
        // The ships' named axes and buttons, for every battle of the run.
        std::optional<WorldUnitInputSource> shipInput;
        if (WorldUnitInputSource::Of(world) == nullptr)
            shipInput.emplace(world);
        world.SetActiveScene(&services.documents().LoadScene(kFirstSceneKey));
        if (App::platform() == nullptr)
        {
            Fail(fmt::format("the first scene '{}' has no App", kFirstSceneKey));
            return 1;
        }
        if (InputController* input = App::input())
            input->SetUp(drivers.window->screenDpi(), drivers.window->touchSupported(), &services.ui().events());

        ServerController& server = *App::server();
        server.SetClientIdentity(App::platform()->GetClientVersion(),
                                 std::string(RuntimePlatformName(CurrentRuntimePlatform())));
        // `--battle` starts straight into the battle: no start-up screens, the battle list from the title data.
        if (isDirectBattle)
        {
            // Its own path: the saves load here, as the start-up sequence would load them.
            try
            {
                ScreenAppLoading::LoadSaves(*App::saveData(), world);
            }
            catch (const std::exception& e)
            {
                Fail(std::string("the saves cannot be loaded: ") + e.what());
                return 1;
            }
            // A battle the server offers must be one the game can show.
            server.SetBattleClientDefinitions(services.battleDefs());
            BattleLaunchOptions battle;
            battle.battleId = _options.battleId;
            battle.seed = services.random().seed();
            battle.isAutopilot = _options.autopilot;
            if (const UserSaveData* user = App::saveData()->user(); user != nullptr && !user->id.empty())
                battle.localUserId = user->id;
            // The battle replaces the start-up screen rather than opening under it.
            App::screen()->SetStartingScreenType(eScreenType::None);
            try
            {
                directBattle =
                    std::make_unique<BattleDirectStart>(world, catalog, services.battleDefs(), *App::screen(), battle);
            }
            catch (const std::exception& e)
            {
                Fail(std::string("the battle cannot start: ") + e.what());
                return 1;
            }
        }
        // The player's render quality once the settings are in; until then, what the device affords.
        bool renderQualityApplied = false;
        bool renderQualityKept = false;
        auto applyRenderQuality = [&]
        {
            SettingsSaveData* settings = App::saveData()->settings();
            if (renderQualityKept || (renderQualityApplied && settings == nullptr))
                return;
            ApplyRenderQuality(*drivers.renderer, settings, _options.headless);
            renderQualityApplied = true;
            renderQualityKept = settings != nullptr;
        };
        applyRenderQuality();

        std::string backendUrl = _options.backendUrl;
        const bool logsIn = !isDirectBattle || _options.login;
        if (backendUrl.empty() && logsIn)
        {
            try
            {
                embeddedBackend = StartEmbeddedBackend(script != nullptr);
                backendUrl = embeddedBackend->url();
                DebugEx::Log(DebugLoggerChannels::kGeneral, "Embedded game server listening on " + backendUrl);
            }
            catch (const std::exception& e)
            {
                // Without a server the login fails and says so; the game itself still runs.
                DebugEx::LogError(DebugLoggerChannels::kGeneral,
                                  std::string("the embedded game server cannot start: ") + e.what());
            }
        }
        if (!backendUrl.empty())
            server.Connect(backendUrl);
        // The start-up sequence logs in once the policy is accepted. A battle started on its own with
        // `--login` logs in here instead, and again whenever an error popup asks for a restart.
        ScopedConnection restartConnection;
        if (isDirectBattle && _options.login)
        {
            server.StartTask(LoginForDirectBattle(server), "Login for the battle");
            restartConnection = server.restartRequestedEvent().Subscribe(
                [&server] { server.StartTask(LoginForDirectBattle(server), "Login after restart"); });
        }

        // The battle's first frame is its arena under a HUD that is set up, not a scene still loading or its
        // fade from black: those ticks are not drawn, in steps of a frame whatever the clock.
        if (isDirectBattle)
            for (int tick = 0; tick < kBattleLoadTickLimit && !AScreenIsUp(*App::screen()); ++tick)
                world.Tick(1.0f / kHeadlessFrameRate);

        std::optional<ScriptedPlay> play;
        if (script != nullptr)
            play.emplace(std::move(script->steps), world, *App::screen(), App::input());
        const auto wallStart = std::chrono::steady_clock::now();

        bool quit = false;
        ScopedConnection quitConnection = AppEvents::quitRequestedEvent().Subscribe([&quit] { quit = true; });
        FramePacer pacer(drivers.paced);
        std::optional<StatsPrinter> stats;
        if (_options.stats)
            stats.emplace();
        std::vector<PlatformEvent> events;
        std::int64_t frame = 0;
        // A game that ends itself (a battle started on its own) draws one more frame for its screenshot.
        bool quitFrame = false;
        while ((!quit || quitFrame) && (!_options.frames || frame < *_options.frames))
        {
            const bool lastFrame = quitFrame || (_options.frames && frame + 1 == *_options.frames);
            if (lastFrame && !_options.screenshotPath.empty())
                Display::Get().RequestScreenshot(_options.screenshotPath);
            quitFrame = false;
            if (play)
                play->BeforeFrame();
            drivers.window->PollEvents(events);
            // Touches, keys and controllers reach the game, and pointers the UI, through the input controller.
            if (InputController* input = App::input())
                input->ReadEvents(events, drivers.window->size());
            // A headless run is stepped, not paced: it waits for the server's answers instead, so they
            // arrive on the same frames in every run.
            if (_options.headless)
                server.mainThreadQueue().WaitForCallsInFlight(kHeadlessServerWait);
            const float delta = drivers.clock.NextDelta();
            world.Tick(delta);
            applyRenderQuality();
            drivers.renderer->Render(world);
            drivers.window->Present();
            pacer.Pace();
            if (stats)
                stats->FrameEnded(drivers.renderer->lastDrawCallCount());
            ++frame;
            if (play && play->AfterFrame(delta) != ScriptedPlay::eState::Running)
                break;
            if (quit && !lastFrame && !_options.screenshotPath.empty())
                quitFrame = true;
        }
        if (stats)
            stats->Finish();
        DebugEx::Log(DebugLoggerChannels::kGeneral, fmt::format("Ran {} frames", frame));
        if (play)
        {
            play->Abandon("the game quit before the script ended");
            if (play->state() == ScriptedPlay::eState::Failed)
            {
                std::fputs((play->failure() + "\n").c_str(), stderr);
                std::fflush(stderr);
                exitCode = ScriptedPlay::kFailedExitCode;
            }
            else
                std::fputs(
                    fmt::format("script: {} steps passed in {:.1f} game seconds ({} frames, {:.1f} s wall)\n",
                                play->stepCount(), play->gameSeconds(), frame,
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count())
                        .c_str(),
                    stdout);
        }
    }
    catch (const ContentError& e)
    {
        Fail(e.what());
        return 1;
    }
    if (!_options.screenshotPath.empty() && !std::filesystem::exists(_options.screenshotPath))
    {
        Fail("no screenshot was written to '" + _options.screenshotPath + "'");
        return 1;
    }
    return exitCode;
}

} // namespace sf
