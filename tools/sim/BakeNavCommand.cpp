/*
 * Bakes the navigation meshes of the arenas and stores each in the mesh asset its arena names,
 * returning 0 on success and 1 on failure. It builds a world with the game's services from the
 * assets folder, bakes the arenas, groups the results by asset key, and then writes only the files
 * whose stored data differs. Grouping finishes before the first write, so a disagreement between
 * arenas leaves the files as they were.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "game/app/GameComponents.h"
#include "game/services/GameServices.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/arena/BattleContentCheck.h"
#include "tools/sim/SimCommands.h"
#include "tools/sim/SimSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

namespace sf
{

int BakeNavMeshes(const std::string& assetsRoot, std::ostream& out, std::ostream& err)
{
    try
    {
        const QuietLog quiet;
        const AssetCatalog catalog(assetsRoot);
        PlatformPaths::SetDataPath(assetsRoot);
        World world;
        TypeRegistry components;
        RegisterGameComponents(components);
        GameServices services(world, catalog, components, 0, eGameDefinitions::None);

        // Arenas that share a mesh asset must bake to the same bytes, or one of them sails on the wrong sea.
        std::map<std::string, ArenaNavMeshBake> byAsset;
        for (ArenaNavMeshBake& bake : BakeArenaNavMeshes(services.documents(), catalog))
        {
            // try_emplace keeps the first bake of an asset with its arena name, so a later arena
            // is compared with that one and the message can name both.
            const auto [it, added] = byAsset.try_emplace(bake.asset, bake);
            if (!added && it->second.data != bake.data)
            {
                err << "bake-nav: " << it->second.arena << " and " << bake.arena << " share \"" << bake.asset
                    << "\" but their land bakes to different meshes\n";
                return 1;
            }
        }
        for (const auto& [key, bake] : byAsset)
        {
            const AssetEntry* entry = catalog.Find(key);
            if (entry == nullptr)
            {
                err << "bake-nav: no asset has the key \"" << key << "\" (named in " << bake.arena << ")\n";
                return 1;
            }
            const std::filesystem::path file = catalog.PathOf(*entry);
            if (std::filesystem::exists(file))
            {
                const Json stored = ReadJsonFile(file);
                // An unchanged mesh is not rewritten, so repeat runs leave the file alone; a file
                // that is not a JSON object counts as out of date.
                if (stored.is_object() && stored.value("data", "") == bake.data)
                {
                    out << key << ": up to date\n";
                    continue;
                }
            }
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
            stream << Json{{"data", bake.data}}.dump() << "\n";
            // The flush pushes buffered bytes out before the test, so a failed open or write shows
            // here, before success is reported.
            if (!stream.flush())
            {
                err << "bake-nav: " << file.string() << " could not be written\n";
                return 1;
            }
            out << key << ": baked into " << entry->path << "\n";
        }
        return 0;
    }
    catch (const std::exception& e)
    {
        err << "bake-nav: " << e.what() << "\n";
        return 1;
    }
}

} // namespace sf
