/*
 * Checks a content folder by loading its catalog, building a world with the game's services around
 * it and running a registry of content checks over both. The checks report into one shared
 * context, which gathers faults and counts, and errors logged during the run are turned into
 * faults there too. Faults do not stop the command at the first one: they are printed together at
 * the end. The result is 0 for no faults, 1 for faults or unreadable content, and 2 when the
 * folder has no catalog.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/LogConsole.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/render/MeshAssets.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UITextureStore.h"
#include "game/app/GameComponents.h"
#include "game/app/GameProgram.h"
#include "game/audio/AudioContentCheck.h"
#include "game/content/ContentCheck.h"
#include "game/cutscenes/DialogueContentChecks.h"
#include "game/cutscenes/TimelineContentChecks.h"
#include "game/screens/framework/ScreenContentChecks.h"
#include "game/screens/shipyard/ScreenShipyardComponentContentChecks.h"
#include "game/services/GameServices.h"
#include "game/units/UnitContentCheck.h"
#include "game/users/UserContentChecks.h"
#include "game/world/arena/BattleContentCheck.h"
#include "game/world/perks/PerkContentCheck.h"
#include "game/world/units/UnitDisplayContentCheck.h"
#include "tools/sim/BackendContentCheck.h"
#include "tools/sim/SimCommands.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <span>

namespace sf
{

namespace
{

// Errors logged while content loads (a scene's Awake, say) count as faults; everything else is quiet.
class FaultLogger : public IDebugLogger
{
public:
    // Only a plain pointer is kept, so the context has to outlive the time this logger is
    // installed.
    explicit FaultLogger(ContentCheckContext& ctx) : _ctx(&ctx) {}
    void Log(const LogValue&) override {}
    void Log(const std::string&, const LogValue&) override {}
    void LogWarning(const std::string&, const LogValue&) override {}
    // The channel becomes the place of the fault: an error on channel "Audio" is listed under "log
    // [Audio]".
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
    // The random number in the name keeps runs going on at the same time from sharing, and then
    // deleting, one folder.
    ScratchDataFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("saltfire-check-content-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(_path);
        PlatformPaths::SetPersistentDataPath(_path);
    }
    // The path is reset before the folder goes, so nothing is pointed at a deleted place. Removal
    // uses the overload with an error code, because an exception leaving a destructor would end
    // the program.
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
    // A missing catalog counts as wrong usage and gives 2, while a catalog that exists but cannot
    // be read gives 1 below.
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

    // Declared before the world and the services, and so destroyed after them: the folder is still
    // there while they shut down.
    ScratchDataFolder dataFolder;
    PlatformPaths::SetDataPath(assetsRoot);
    World world;
    TypeRegistry components;
    RegisterGameComponents(components);
    // Templates name physics layers and stat tables: give them the layers and the unit catalog the game
    // has. The checks read the definitions themselves, so that a bad one is a fault rather than the end.
    std::unique_ptr<GameServices> services;
    // The pointer is declared outside the try because the context and the checks below use the
    // services until the function ends.
    try
    {
        services = std::make_unique<GameServices>(world, catalog, components, 0, eGameDefinitions::None);
    }
    catch (const ContentError& e)
    {
        err << e.what() << "\ncheck-content: the physics settings cannot be read\n";
        return 1;
    }

    // These calls only fill the registry; the checks run later, in checks.Run.
    ContentCheckRegistry checks;
    RegisterContentChecks(checks);
    RegisterUserContentChecks(checks);
    RegisterBackendContentChecks(checks);
    RegisterBattleContentChecks(checks);
    RegisterPerkContentChecks(checks);
    RegisterUnitDisplayContentChecks(checks);
    RegisterAudioContentChecks(checks);
    RegisterScreenContentChecks(checks, GameProgram::kFirstSceneKey);
    RegisterShipyardComponentContentChecks(checks);
    RegisterDialogueContentChecks(checks);
    RegisterTimelineContentChecks(checks);
    // The mesh is counted after Load returns, so one whose load throws is not in the count. The
    // world is captured by reference and outlives the run.
    checks.AddAssetType(std::string(MeshAssets::kAssetType),
                        [&world](const AssetEntry& entry, ContentCheckContext& check)
                        {
                            MeshAssets::Of(world).Load(entry.key);
                            check.Count("meshes");
                        });
    // CheckUnitContent collects its findings in a list, and each is then sorted into a count or a
    // fault. A fault with a place inside its file is shown as "file: place", otherwise by the file
    // alone.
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

    checks.Add("sprite atlases",
               [](ContentCheckContext& check)
               {
                   // Reading an atlas checks every sprite's shapes without drawing them.
                   UITextureStore textures;
                   SpriteLibrary library(textures, &check.catalog());
                   // The try sits inside both loops, so an atlas that cannot be read becomes one
                   // fault and the remaining ones are still checked.
                   for (const char* label : {SpriteLibrary::kAtlasLabel, SpriteLibrary::kByNameAtlasLabel})
                       for (const AssetEntry* entry : check.catalog().WithLabel(label))
                           try
                           {
                               const auto file = check.catalog().PathOf(*entry);
                               const std::string key = label == SpriteLibrary::kAtlasLabel ? entry->key : "";
                               library.AddAtlas(key, ReadJsonFile(file), file.parent_path().string());
                               check.Count("sprite atlases");
                           }
                           catch (const ContentError& e)
                           {
                               check.Fault(entry->path, e.what());
                           }
                   // This number comes from the catalog's sprite keys, not from the atlases added
                   // above, so an atlas that failed does not by itself lower it.
                   check.Count("sprites", static_cast<int>(CatalogSpriteKeys(check.catalog()).size()));
               });

    ContentCheckContext ctx(catalog, services->documents());
    // Installed only now, so errors logged while the services were being built do not become
    // faults. Content loaded by the checks does report here.
    DebugEx::SetLoggingInterface(std::make_shared<FaultLogger>(ctx));
    // The console is silenced during the run, and its former sink is kept to be put back
    // afterwards.
    const LogConsole::Sink previousSink = LogConsole::SetSink([](eLogEntryType, const std::string&) {});
    checks.Run(ctx);
    LogConsole::SetSink(previousSink);
    // The logger points at ctx, a local of this function, so it has to be taken out before ctx
    // goes away.
    DebugEx::SetLoggingInterface(nullptr);

    for (const ContentFault& fault : ctx.faults())
        err << fault.where << ": " << fault.message << "\n";
    // Faults go to err one per line, with the total last. The summary of counts is printed either
    // way, so a run can be compared with an earlier one.
    if (!ctx.faults().empty())
    {
        err << "check-content: " << ctx.faults().size() << (ctx.faults().size() == 1 ? " fault" : " faults") << " ("
            << ctx.Summary() << ")\n";
        return 1;
    }
    out << "check-content: all good (" << ctx.Summary() << ")\n";
    return 0;
}

} // namespace sf
