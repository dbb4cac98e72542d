/*
 * Checks the battle content for faults and bakes the navigation meshes that arenas store.
 * RegisterBattleContentChecks adds two checks: one compares battle definitions with the backend's
 * list and loads each arena they use, the other follows plunder loot from drop tables to the ships
 * that drop it. BakeArenaNavMeshes loads the same arenas but returns freshly baked text. Both
 * sides encode a bake in the same way, which lets CheckArena compare stored text with a new bake
 * directly. Arenas are loaded one at a time into the document loader's world and unloaded again.
 */
#include "game/world/arena/BattleContentCheck.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/content/ContentCheck.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/arena/ScreenWorldActivatorCheck.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattleItemDropTables.h"
#include "game/world/battle/ScreenWorldUnitController.h"

#include <map>
#include <set>

namespace sf
{

namespace
{

constexpr const char* kBackendBattleList = "backend/server/BattleInfo.json";

// Loads one arena, reports what is wrong with it and unloads it. A fault does not end the check,
// so one run can report several for the same arena.
void CheckArena(ContentCheckContext& ctx, const std::string& key, int neededUserSpawnPoints)
{
    World& world = ctx.documents().world();
    Scene& scene = ctx.documents().LoadScene(key, "check " + key);
    const std::string where = key;
    std::vector<WorldNavMesh*> meshes;
    std::vector<WorldPath*> paths;
    std::vector<ScreenWorldUnitController*> unitControllers;
    for (GameObject* root : scene.roots())
    {
        // The lists gather over all roots, because the counts below are for the whole scene and
        // not for one root.
        root->GetComponentsInChildren(meshes, true);
        root->GetComponentsInChildren(paths, true);
        root->GetComponentsInChildren(unitControllers, true);
    }
    if (unitControllers.size() != 1)
        ctx.Fault(where, "an arena needs exactly one ScreenWorldUnitController, found " +
                             std::to_string(unitControllers.size()));
    // Summed over every controller found, so the count still means something when the check above
    // has reported more than one.
    int userSpawnPoints = 0;
    for (ScreenWorldUnitController* controller : unitControllers)
        userSpawnPoints += static_cast<int>(controller->userSpawnPoints().size());
    if (meshes.size() != 1)
        ctx.Fault(where, "an arena needs exactly one WorldNavMesh, found " + std::to_string(meshes.size()));
    for (WorldNavMesh* mesh : meshes)
    {
        const std::size_t triangles = mesh->mesh().CalculateTriangulation().triangleCount();
        if (triangles == 0)
            ctx.Fault(where + ": " + mesh->gameObject().Path(), "the navigation mesh has no triangle");
        ctx.Count("navigation triangles", static_cast<int>(triangles));
        // An arena need not store its mesh; without a stored one there is nothing to compare.
        if (mesh->bakedNavMesh().empty())
            continue;
        // A stored mesh skips the bake at load, so it must be what the land bakes to today.
        try
        {
            // The comparison is on the encoded text, so any difference at all between the stored
            // asset and a new bake is a fault.
            if (WorldNavMesh::ReadBakedAssetText(mesh->bakedNavMesh().key) != EncodeNavMeshData(mesh->Bake()))
                ctx.Fault(where + ": " + mesh->gameObject().Path(),
                          "the stored navigation mesh \"" + mesh->bakedNavMesh().key +
                              "\" is not what the land bakes to; run saltfire-sim bake-nav");
            ctx.Count("stored navigation meshes");
        }
        catch (const std::exception& e)
        {
            // An exception while reading or baking becomes a fault of this mesh, and the rest of
            // the arena is still checked.
            ctx.Fault(where + ": " + mesh->gameObject().Path(), e.what());
        }
    }
    for (WorldPath* path : paths)
    {
        const std::string node = where + ": " + path->gameObject().Path();
        // A valid path is never null, which is what lets the next branch use it. Both conditions
        // match those under which WorldUnitAIFollowPath::SetTargetPath refuses a path, so a path
        // that passes here can be followed.
        if (!path->IsPathValid())
            ctx.Fault(node, "a path needs at least 2 points");
        else if (path->path()->isLooping() && path->path()->totalLength() <= 0.0f)
            ctx.Fault(node, "a Loop or PingPong path needs a length above 0");
        ctx.Count("arena paths");
    }
    if (userSpawnPoints < neededUserSpawnPoints)
        ctx.Fault(where, "its battles need " + std::to_string(neededUserSpawnPoints) + " user spawn points, it has " +
                             std::to_string(userSpawnPoints));
    CheckArenaActivators(ctx, scene, where);
    // Must come after the last use of the scene and its components: the pointers gathered above do
    // not outlive it. The destruction pass then runs before the next arena is loaded into the same
    // world.
    world.UnloadScene(scene);
    world.RunDestructionPass();
    ctx.Count("arenas");
}

// The art scene of every arena a battle is fought in, each once.
std::set<std::string> ArenaArtScenes(const BattleDefs& defs)
{
    // Several battles may share an art scene; the set keeps it once, and its sorted order gives
    // the bakes a stable order from run to run.
    std::set<std::string> scenes;
    for (const auto& battle : defs.battleDatas())
        scenes.insert(battle->arenaArtSceneAssetId());
    return scenes;
}

} // namespace

// Returns, for each arena mesh that has a stored asset, the scene key, the asset's key and the new
// text. It writes nothing itself; that is left to the caller.
std::vector<ArenaNavMeshBake> BakeArenaNavMeshes(DocumentLoader& documents, const AssetCatalog& catalog)
{
    std::vector<ArenaNavMeshBake> bakes;
    World& world = documents.world();
    for (const std::string& key : ArenaArtScenes(*BattleDefs::Load(catalog)))
    {
        Scene& scene = documents.LoadScene(key, "bake " + key);
        std::vector<WorldNavMesh*> meshes;
        for (GameObject* root : scene.roots())
            root->GetComponentsInChildren(meshes, true);
        // A mesh without a stored asset has no key to write to, so it is left out.
        for (const WorldNavMesh* mesh : meshes)
            if (!mesh->bakedNavMesh().empty())
                bakes.push_back({key, mesh->bakedNavMesh().key, EncodeNavMeshData(mesh->Bake())});
        world.UnloadScene(scene);
        world.RunDestructionPass();
    }
    return bakes;
}

// The checks run later, when the registry calls them, so each loads the battle definitions for
// itself and captures nothing.
void RegisterBattleContentChecks(ContentCheckRegistry& registry)
{
    registry.Add(
        "battles and arenas",
        [](ContentCheckContext& ctx)
        {
            const auto defs = BattleDefs::Load(ctx.catalog());
            ctx.Count("battle definitions", static_cast<int>(defs->battleDatas().size()));

            // Every battle the backend can offer must be defined here, or the whole list fails to read.
            {
                // The entry is made by hand only to turn the name into a file path. Where the
                // backend's file is not present, the comparison is skipped without a fault.
                const auto file = ctx.catalog().PathOf(AssetEntry{"", kBackendBattleList, "Data", {}});
                if (std::filesystem::exists(file))
                {
                    const Json list = ReadJsonFile(file);
                    for (const Json& land : list.value("lands", Json::array()))
                        for (const Json& battle : land.value("battles", Json::array()))
                        {
                            const std::string id = battle.value("battleId", "");
                            const auto client = defs->GetBattleInfo<BattleModeClientData>(id);
                            // A battle without a userCount in the list falls back to the
                            // definition's own count, so it cannot differ: with 4 users defined, 4
                            // is compared with 4. The 0 in the message below therefore never shows
                            // for a missing value.
                            if (!client)
                                ctx.Fault(kBackendBattleList, "the battle \"" + id + "\" has no battle definition");
                            else if (client->userCount() != battle.value("userCount", client->userCount()))
                                ctx.Fault(kBackendBattleList,
                                          "the battle \"" + id + "\" has " +
                                              std::to_string(battle.value("userCount", 0)) + " users there but " +
                                              std::to_string(client->userCount()) + " in its definition");
                        }
                }
            }

            std::map<std::string, int> arenas; // art scene -> most users of a battle there
            for (const auto& battle : defs->battleDatas())
            {
                for (const std::string& scene : {battle->arenaArtSceneAssetId(), battle->arenaContentSceneAssetId()})
                    if (!ctx.catalog().Contains(scene))
                        ctx.Fault("battle " + battle->id(), "no asset has the key \"" + scene + "\"");
                // Only scenes the catalogue holds are loaded; a missing one has already been
                // reported above. Two battles with 4 and 6 users in one art scene give 6, so the
                // arena is loaded once and checked against its largest battle.
                if (ctx.catalog().Contains(battle->arenaArtSceneAssetId()))
                    arenas[battle->arenaArtSceneAssetId()] =
                        std::max(arenas[battle->arenaArtSceneAssetId()], battle->userCount());
            }
            // The load time is a figure for the arena tests to print, not a fact about the content.
            for (const auto& [key, users] : arenas)
                CheckArena(ctx, key, users);
        });
    registry.Add(
        "plunder loot",
        [](ContentCheckContext& ctx)
        {
            const auto defs = BattleDefs::Load(ctx.catalog());
            const auto tables = BattleItemDropTables::Load(ctx.catalog());
            for (const auto& [id, table] : tables->tables())
            {
                // Each drop must name an item template that the catalogue holds, since that is
                // what is placed in the world.
                for (const ItemInfo& item : table.drops)
                    if (!ctx.catalog().Contains(item.worldAssetReference.key))
                        ctx.Fault("drop table " + id,
                                  "no asset has the item template key \"" + item.worldAssetReference.key + "\"");
                ctx.Count("drop tables");
            }
            const auto ruleset = defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder);
            // Without a plunder ruleset there are no NPC drop tables to check, which is not a
            // fault.
            if (!ruleset)
                return;
            // Which NPC kinds' ships carry a dispenser, by their definition's id.
            std::set<std::string> npcsWithDispenser;
            for (const AssetEntry* entry : ctx.catalog().WithLabel(UnitNpcInfo::kLabel))
            {
                const auto info = ReadJsonFile(ctx.catalog().PathOf(*entry)).get<UnitNpcInfo>();
                const std::string& ship = info.WorldTemplateReference().key;
                // Looks for the quoted name in the ship's document as text, wherever it stands.
                // The quotes keep longer names that merely contain it from matching. The catalogue
                // is asked first, so a ship without an asset is never opened and its NPC counts as
                // having no dispenser.
                if (ctx.catalog().Contains(ship) &&
                    ctx.documents().Document(ship).dump().find("\"WorldItemDispenser\"") != std::string::npos)
                    npcsWithDispenser.insert(info.id());
            }
            // The two tests are independent, so one NPC can get both faults: a table that does not
            // exist, and a ship that could not drop anything from it.
            for (const auto& [npc, table] : ruleset->npcItemDropTables())
            {
                if (tables->Find(table) == nullptr)
                    ctx.Fault("plunder ruleset", "the drop table \"" + table + "\" of " + npc + " is not defined");
                if (npcsWithDispenser.count(npc) == 0)
                    ctx.Fault("plunder ruleset", npc + " has a drop table but its ship has no WorldItemDispenser");
            }
        });
}

} // namespace sf
