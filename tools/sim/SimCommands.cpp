#include "tools/sim/SimCommands.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/LogConsole.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/render/MeshAssets.h"
#include "game/app/App.h"
#include "game/app/GameComponents.h"
#include "game/content/AssetLoader.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentInfoTypes.h"
#include "game/screens/framework/ScreensCommand.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitContentCheck.h"
#include "game/units/UnitsCommand.h"
#include "game/users/UserContentChecks.h"
#include "game/users/UserInfoTypes.h"
#include "game/world/arena/BattleContentCheck.h"
#include "game/world/perks/PerkContentCheck.h"
#include "game/world/units/DuelCommand.h"
#include "tools/sim/BackendContentCheck.h"
#include "tools/sim/BattleCommands.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <span>

namespace sf
{

namespace
{
constexpr const char* kUsage = R"(Usage: saltfire-sim <command> [options]

Commands:
  check-content [--assets DIR]   Read every asset of the catalog and run every content check.
                                 DIR defaults to the assets folder found from here.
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
  balance --battles N --out DIR [--max-seconds S]
                                 N seeded battles of every battle with the player's loadout drawn
                                 from the roster; writes DIR/balance.csv and DIR/balance.png (stars
                                 and win rate per battle and per loadout part; won = 1+ stars).
  sweep [--seeds A-B] [--battles ID,...] [--jobs N] [--max-seconds S] [--json]
                                 Every battle (or those named) under autopilot for seeds A to B
                                 (1-20 by default), with the battle command's time cap unless S
                                 is given; a table per battle of the end conditions reached,
                                 stars and simulated seconds (min/mean/max). --jobs N runs N
                                 battles at once in worker processes. Exit 1 when a run reached
                                 its time cap, naming it.
  help, --help                   Show this text.

Exit codes: 0 all good, 1 faults found, 2 a usage mistake.
)";

// Errors logged while content loads (a scene's Awake, say) count as faults; everything else is quiet.
class FaultLogger : public IDebugLogger
{
public:
    explicit FaultLogger(ContentCheckContext& ctx) : _ctx(&ctx) {}
    void Log(const LogValue&) override {}
    void Log(const std::string&, const LogValue&) override {}
    void LogWarning(const std::string&, const LogValue&) override {}
    void LogError(const std::string& channel, const LogValue& message) override
    {
        _ctx->Fault("log [" + channel + "]", message.text());
    }
    void LogException(const std::exception& e) override { _ctx->Fault("log", e.what()); }

private:
    ContentCheckContext* _ctx;
};

// A persistent data folder of the run's own, so loading the app's scene touches nothing of the player's.
class ScratchDataFolder
{
public:
    ScratchDataFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("saltfire-check-content-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(_path);
        PlatformPaths::SetPersistentDataPath(_path);
    }
    ~ScratchDataFolder()
    {
        PlatformPaths::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::filesystem::path _path;
};
} // namespace

int CheckContent(const std::string& assetsRoot, std::ostream& out, std::ostream& err)
{
    if (assetsRoot.empty() ||
        !std::filesystem::exists(std::filesystem::path(assetsRoot) / AssetCatalog::kCatalogFileName))
    {
        err << "check-content: no " << AssetCatalog::kCatalogFileName << " in \"" << assetsRoot
            << "\"; pass --assets DIR\n";
        return 2;
    }
    AssetCatalog catalog;
    try
    {
        catalog = AssetCatalog(assetsRoot);
    }
    catch (const ContentError& e)
    {
        err << e.what() << "\ncheck-content: the catalog cannot be read\n";
        return 1;
    }

    ScratchDataFolder dataFolder;
    PlatformPaths::SetDataPath(assetsRoot);
    MeshAssets::Shared().UseCatalog(catalog);
    World world;
    TypeRegistry components;
    RegisterGameComponents(components);
    DocumentLoader documents(world, components, catalog);
    world.SetService<DocumentLoader>(&documents);
    AssetLoader::SetUp(&documents);
    // Templates name physics layers and stat tables: give them the layers and the unit catalog the game has.
    std::unique_ptr<PhysicsWorld> physics;
    try
    {
        physics = std::make_unique<PhysicsWorld>(world, PhysicsSettings::Load(catalog));
    }
    catch (const ContentError& e)
    {
        AssetLoader::SetUp(nullptr);
        err << e.what() << "\ncheck-content: the physics settings cannot be read\n";
        return 1;
    }
    UnitAssets::SetCatalog(&catalog);
    RegisterContentInfoTypes(InfoTypeRegistry::shared());
    RegisterUserInfoTypes(InfoTypeRegistry::shared());

    ContentCheckRegistry checks;
    RegisterContentChecks(checks);
    RegisterUserContentChecks(checks);
    RegisterBackendContentChecks(checks);
    RegisterBattleContentChecks(checks);
    RegisterPerkContentChecks(checks);
    checks.AddAssetType(std::string(MeshAssets::kAssetType),
                        [](const AssetEntry& entry, ContentCheckContext& check)
                        {
                            MeshAssets::Shared().Load(entry.key);
                            check.Count("meshes");
                        });
    checks.Add("units",
               [](ContentCheckContext& check)
               {
                   std::vector<UnitContentFault> faults;
                   CheckUnitContent(check.catalog(), faults);
                   for (const UnitContentFault& fault : faults)
                   {
                       // Keys that later work authors (ship templates, effects, sprites) are counted, not failed.
                       if (fault.pending)
                           check.Count("references waiting for their content");
                       else
                           check.Fault(fault.where.empty() ? fault.file : fault.file + ": " + fault.where,
                                       fault.message);
                   }
               });

    ContentCheckContext ctx(catalog, documents);
    App::ResetSlotsForTesting();
    DebugEx::SetLoggingInterface(std::make_shared<FaultLogger>(ctx));
    const LogConsole::Sink previousSink = LogConsole::SetSink([](eLogEntryType, const std::string&) {});
    checks.Run(ctx);
    LogConsole::SetSink(previousSink);
    DebugEx::SetLoggingInterface(nullptr);
    App::ResetSlotsForTesting();
    AssetLoader::SetUp(nullptr);
    UnitAssets::SetCatalog(nullptr);

    for (const ContentFault& fault : ctx.faults())
        err << fault.where << ": " << fault.message << "\n";
    if (!ctx.faults().empty())
    {
        err << "check-content: " << ctx.faults().size() << (ctx.faults().size() == 1 ? " fault" : " faults") << " ("
            << ctx.Summary() << ")\n";
        return 1;
    }
    out << "check-content: all good (" << ctx.Summary() << ")\n";
    return 0;
}

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
    {
        err << "saltfire-sim: no command given\n\n" << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "help" || command == "--help" || command == "-h")
    {
        out << kUsage;
        return 0;
    }
    if (command == "check-content")
    {
        std::string assets;
        for (std::size_t i = 1; i < args.size(); ++i)
        {
            if (args[i] == "--help" || args[i] == "-h")
            {
                out << kUsage;
                return 0;
            }
            if (args[i] == "--assets" && i + 1 < args.size())
            {
                assets = args[++i];
                continue;
            }
            err << "saltfire-sim check-content: unknown option \"" << args[i] << "\"\n\n" << kUsage;
            return 2;
        }
        if (assets.empty())
            assets = AssetCatalog::FindDefaultRoot().string();
        return CheckContent(assets, out, err);
    }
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
    if (command == "screens")
        return RunScreensCommand(std::span<const std::string>(args).subspan(1), out);
    if (command == "units")
    {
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
