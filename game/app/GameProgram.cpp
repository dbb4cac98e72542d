#include "game/app/GameProgram.h"

#include "game/app/App.h"
#include "game/log/DebugLoggerChannels.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "engine/core/LogConsole.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformPaths.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace sf
{
namespace
{

constexpr const char* kFirstSceneKey = "Scenes/App";
// A headless run steps the clock by a whole frame at the target rate, so a run is reproducible.
constexpr float kHeadlessFallbackFrameRate = 30.0f;

void Fail(const std::string& message)
{
    LogConsole::Write(eLogEntryType::Error, "saltfire: " + message);
}

float HeadlessDelta()
{
    const int rate = Display::Get().targetFrameRate();
    return 1.0f / (rate > 0 ? static_cast<float>(rate) : kHeadlessFallbackFrameRate);
}

} // namespace

int GameProgram::Run()
{
    if (!_options.headless)
    {
        Fail("this build has no window yet: run with --headless");
        return 1;
    }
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
    Random::SeedShared(_options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

    const std::filesystem::path assetsRoot = PlatformPaths::dataPath();
    if (assetsRoot.empty())
    {
        Fail("cannot find the assets folder; run from the repository or set SALTFIRE_ASSETS");
        return 1;
    }

    TypeRegistry registry;
    RegisterAppComponents(registry);

    World world;
    try
    {
        AssetCatalog catalog(assetsRoot);
        DocumentLoader loader(world, registry, catalog);
        world.SetService(&loader);
        world.SetActiveScene(&loader.LoadScene(kFirstSceneKey));
        if (App::platform() == nullptr)
        {
            Fail(fmt::format("the first scene '{}' has no App", kFirstSceneKey));
            return 1;
        }

        bool quit = false;
        ScopedConnection quitConnection = AppEvents::quitRequestedEvent().Subscribe([&quit] { quit = true; });
        std::int64_t frame = 0;
        while (!quit && (!_options.frames || frame < *_options.frames))
        {
            world.Tick(HeadlessDelta());
            ++frame;
        }
        DebugEx::Log(DebugLoggerChannels::kGeneral, fmt::format("Ran {} frames", frame));
        world.SetService<DocumentLoader>(nullptr);
    }
    catch (const ContentError& e)
    {
        Fail(e.what());
        return 1;
    }
    return 0;
}

} // namespace sf
