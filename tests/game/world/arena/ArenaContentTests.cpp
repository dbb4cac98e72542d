// Every arena the battles sail in: it loads, bakes a navigation mesh with real area, and every spawn point
// and patrol path lies on sea that a ship can reach from the first user's spawn point; its waves grow
// stronger; and an arena that plays its waves once holds loot that leaves the backend's top star well
// within reach (one whose last wave brings the first again has no such bound: `saltfire-sim sweep` shows
// its stars are reached).

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "game/content/AssetLoader.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"
#include "game/world/arena/ScreenWorldTimelineActivator.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// The activator groups switch these on one after another.
// An onboarding arena opens with a cutscene phase and fights from Wave1 on.
const std::vector<std::string> kWaves{"StartingGroup", "Wave1", "Wave2", "Wave3"};

// The roots share one vector, so each call adds to what the earlier ones found. The pointers are
// good only until the scene is unloaded.
template <typename T> std::vector<T*> InScene(const Scene& scene)
{
    std::vector<T*> found;
    for (GameObject* root : scene.roots())
        root->GetComponentsInChildren(found, true);
    return found;
}

class ArenaContentTest : public ::testing::Test
{
protected:
    // The physics settings and the battle definitions are read from the catalog, so it is declared
    // before them. The services point at members of this fixture, and the component types are
    // registered before an arena is loaded.
    ArenaContentTest()
        : catalog(AssetCatalog::FindDefaultRoot()), settings(PhysicsSettings::Load(catalog)),
          documents(world, registry, catalog), defs(BattleDefs::Load(catalog))
    {
        RegisterBattleWorldComponents(registry);
        world.SetService<LayerNames>(&settings.layers);
        world.SetService(&documents);
        world.SetService<const AssetCatalog>(&catalog);
    }
    ~ArenaContentTest() override { Unload(); }

    // Only one arena is loaded at a time, because the navigation mesh is looked up by world and
    // not by scene. The next call takes the previous arena away, along with every pointer and
    // reference got from it.
    Scene& Load(const std::string& key)
    {
        Unload();
        scene = &documents.LoadScene(key);
        return *scene;
    }
    void Unload()
    {
        // With no scene there is nothing to do, which covers the first Load as well as a
        // destructor that runs without an arena. The pointer is reset at the end so that a
        // repeated call does not unload the same scene twice.
        if (scene == nullptr)
            return;
        world.UnloadScene(*scene);
        world.RunDestructionPass();
        scene = nullptr;
    }

    // Art scene key -> the most users any battle brings to it.
    std::map<std::string, int> Arenas() const
    {
        std::map<std::string, int> arenas;
        // Battles may share an arena, and the largest crew decides. The first look at a key
        // creates it with 0; battles with 2 and then 4 users leave 4.
        for (const auto& battle : defs->battleDatas())
            arenas[battle->arenaArtSceneAssetId()] =
                std::max(arenas[battle->arenaArtSceneAssetId()], battle->userCount());
        return arenas;
    }

    Json Asset(const std::string& key) const
    {
        const AssetEntry* entry = catalog.Find(key);
        // A missing key throws with its name in the message, so callers can use the result without
        // checking it.
        if (entry == nullptr)
            throw ContentError("no asset has the key \"" + key + "\"");
        return ReadJsonFile(catalog.PathOf(*entry));
    }

    // Level-1 hit points of an NPC kind, read from its battle template's health table.
    int NpcHitPoints(WorldUnitNpcSpawnPoint& point) const
    {
        const auto& info = point.unitInfo();
        if (!info)
            return 0;
        // Searches depth first: the components of an object, then its children, and the first
        // positive value wins. It is a std::function because the lambda has to call itself by
        // name. Objects without a component or child list read as empty ones, while a health
        // component that lacks its stat data throws.
        std::function<int(const Json&)> find = [&](const Json& object) -> int
        {
            const Json components = object.value("components", Json::array());
            for (const Json& component : components)
                if (component.value("type", "") == "WorldUnitBaseHealth")
                {
                    const std::string stats = component.at("healthStatCalculator").at("statData").get<std::string>();
                    return Asset(stats).at("levelDatas").at(0).at("hp").get<int>();
                }
            const Json children = object.value("children", Json::array());
            for (const Json& child : children)
                if (const int hp = find(child); hp > 0)
                    return hp;
            return 0;
        };
        // The ship's template is read as plain JSON and no ship is spawned. A result of 0 means
        // that no health table was found, and the caller reports that as a failure.
        const Json shipTemplate = Asset(info->WorldTemplateReference().key);
        for (const Json& object : shipTemplate.at("objects"))
            if (const int hp = find(object); hp > 0)
                return hp;
        return 0;
    }

    World world;
    // The asset loader works on the world bound to the thread.
    World::ThreadBinding binding{world};
    TypeRegistry registry;
    AssetCatalog catalog;
    PhysicsSettings settings;
    DocumentLoader documents;
    std::shared_ptr<const BattleDefs> defs;
    Scene* scene = nullptr;
};

TEST_F(ArenaContentTest, EveryArenaBakesASeaThatReachesEachSpawnPointAndPath)
{
    const auto arenas = Arenas();
    // The arenas come from the battle definitions, so an arena that no battle uses is not checked
    // here.
    ASSERT_GE(arenas.size(), 3u) << "one arena per land";
    for (const auto& [key, users] : arenas)
    {
        SCOPED_TRACE(key);
        Scene& arena = Load(key);
        const NavMesh* mesh = WorldNavMesh::Current(world);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(NavMeshRandomPointGenerator::nav().triangleCount(), 0u);
        std::cout << key << ": " << NavMeshRandomPointGenerator::nav().triangleCount() << " triangles, "
                  << static_cast<int>(NavMeshRandomPointGenerator::totalArea()) << " m2 of sea\n";
        EXPECT_GT(NavMeshRandomPointGenerator::totalArea(), 1000.0) << "a sea to sail on, not a puddle";
        // Island tops are no place to wander to: all of the mesh lies on the water.
        float highest = 0.0f;
        // Takes the largest distance from height 0 in either direction, so a mesh that dips far
        // below the water fails as well as one that climbs onto an island.
        for (const glm::vec3& vertex : NavMeshRandomPointGenerator::nav().vertices)
            highest = std::max(highest, std::abs(vertex.y));
        EXPECT_LT(highest, 1.0f) << "the navigation mesh climbs onto land";

        const auto unitControllers = InScene<ScreenWorldUnitController>(arena);
        const auto itemControllers = InScene<ScreenWorldItemController>(arena);
        ASSERT_EQ(unitControllers.size(), 1u);
        ASSERT_EQ(itemControllers.size(), 1u);
        const auto& userPoints = unitControllers[0]->userSpawnPoints();
        // The arena needs a user spawn point for each user of its largest battle. The first of
        // them is the start of every route checked below.
        ASSERT_GE(static_cast<int>(userPoints.size()), users);

        // A point a ship cannot reach is a wave that never ends or loot nobody can take.
        const glm::vec3 origin = userPoints[0]->gameObject().transform().position();
        // Two separate questions: whether there is mesh close to the point, with a small tolerance
        // on each axis, and whether a route from the first user leads all the way there. A point
        // on a cut-off pond passes the first and fails the second. Neither check stops the test,
        // so one run lists all the bad points.
        const auto reachable = [&](const GameObject& object)
        {
            const glm::vec3 position = object.transform().position();
            EXPECT_TRUE(mesh->NearestPoint(position, {1.0f, 2.0f, 1.0f}).has_value())
                << object.Path() << " is off the sea";
            EXPECT_EQ(mesh->CalculatePath(origin, position).status, eNavPathStatus::Complete)
                << object.Path() << " cannot be reached from " << userPoints[0]->gameObject().Path();
        };
        for (const auto* point : userPoints)
            reachable(point->gameObject());
        for (const auto* point : unitControllers[0]->npcSpawnPoints())
            reachable(point->gameObject());
        for (const auto* point : itemControllers[0]->itemSpawnPoints())
            reachable(point->gameObject());
        for (const WorldPath* path : InScene<WorldPath>(arena))
        {
            // Stops the test on an invalid path, since the lines below read its length and points.
            // The points are checked for lying on the sea; no route to them is computed.
            ASSERT_TRUE(path->IsPathValid()) << path->gameObject().Path();
            EXPECT_GT(path->path()->totalLength(), 0.0f) << path->gameObject().Path();
            for (const glm::vec3& point : path->path()->points())
                EXPECT_TRUE(mesh->NearestPoint(point, {1.0f, 2.0f, 1.0f}).has_value())
                    << path->gameObject().Path() << " has a point off the sea";
        }

        // Arenas laid out in waves: each wave present holds something, and more hit points than the one before.
        GameObject* controllerObject = &unitControllers[0]->gameObject();
        // Starts at 0, so the first wave that is compared must hold at least one NPC with hit
        // points, even if it also places items.
        int previousHitPoints = 0;
        for (const std::string& name : kWaves)
        {
            GameObject* wave = controllerObject->FindDescendant(name);
            // A cutscene spawns nothing of its own.
            if (wave == nullptr || wave->GetComponent<ScreenWorldTimelineActivator>() != nullptr)
                continue;
            // A wave that is absent or is a cutscene leaves the previous total as it was. In an
            // arena that opens with a cutscene, Wave1 is therefore compared with 0, and each later
            // wave with the last one that fought.
            std::vector<WorldUnitNpcSpawnPoint*> npcs;
            std::vector<WorldItemSpawnPoint*> items;
            wave->GetComponentsInChildren(npcs, true);
            wave->GetComponentsInChildren(items, true);
            EXPECT_FALSE(npcs.empty() && items.empty()) << name << " spawns nothing";
            int hitPoints = 0;
            for (WorldUnitNpcSpawnPoint* npc : npcs)
            {
                const int hp = NpcHitPoints(*npc);
                EXPECT_GT(hp, 0) << npc->gameObject().Path() << " names no NPC with a health table";
                hitPoints += hp;
            }
            std::cout << "  " << name << ": " << npcs.size() << " NPCs, " << hitPoints << " hp, " << items.size()
                      << " items\n";
            // The increase is strict: 300 hit points after 300 fail.
            EXPECT_GT(hitPoints, previousHitPoints) << name << " is no stronger than the wave before it";
            previousHitPoints = hitPoints;
        }
    }
}

// A drop table asset as the ruleset names it: by id, among the assets labelled "ItemDropTableInfo".
struct DropTable
{
    int min = 0;
    int max = 0;
    std::vector<std::string> items;

    // The upper bound is not itself a possible count. With min 1 and max 4 the counts are 1, 2 and
    // 3, and the formula gives (1 + 4 - 1) / 2 = 2. Equal bounds mean a fixed count, which the
    // other branch returns.
    double ExpectedCount() const { return max > min ? (min + max - 1) / 2.0 : min; }
};

// Compares two sources that must agree: the loot that an arena can yield under the ruleset, and
// the star scores in the backend's battle list. The drop tables are read first, then the loot of
// each arena when a battle first needs it.
TEST_F(ArenaContentTest, TheTopStarOfEveryBattleNeedsWellUnderTheArenasLoot)
{
    const auto ruleset = defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder);
    ASSERT_NE(ruleset, nullptr);
    std::map<std::string, DropTable> tables;
    for (const AssetEntry* entry : catalog.WithLabel("ItemDropTableInfo"))
    {
        const Json json = ReadJsonFile(catalog.PathOf(*entry));
        DropTable& table = tables[json.at("id").get<std::string>()];
        table.min = json.at("dropAmountMin").get<int>();
        table.max = json.at("dropAmountMax").get<int>();
        for (const Json& drop : json.at("drops"))
        {
            table.items.push_back(drop.at("id").get<std::string>());
            EXPECT_TRUE(catalog.Contains(drop.at("worldAssetReference").get<std::string>())) << entry->key;
        }
        EXPECT_FALSE(table.items.empty()) << entry->key;
        EXPECT_LE(table.min, table.max) << entry->key;
    }
    // Checked here once for all NPCs, so the loot sum below can pass over a table that is not
    // defined without hiding the mistake.
    for (const auto& [npc, table] : ruleset->npcItemDropTables())
        EXPECT_TRUE(tables.contains(table)) << npc << " drops from \"" << table << "\", which no asset defines";

    struct Loot
    {
        // The average over the drop tables, which the star limit is measured against. The
        // guaranteed value is the least that can drop and is only printed.
        double expected = 0.0;
        double guaranteed = 0.0;
        bool isLooping = false;
    };
    // Art scene -> the loot of one round of its waves.
    std::map<std::string, Loot> loot;
    const auto arenaLoot = [&](const std::string& key) -> Loot
    {
        Scene& arena = Load(key);
        // The waves come round again when a wave opens itself or one before it.
        const auto waveIndex = [](const std::string& name)
        { return std::find(kWaves.begin(), kWaves.end(), name) - kWaves.begin(); };
        bool isLooping = false;
        // A name outside the list gets index 4, one past the last wave. Wave3 opening
        // StartingGroup gives 0 <= 3 and counts as looping, while Wave1 opening Wave2 gives 2 <= 1
        // and does not. The second comparison keeps out targets that are no waves, and empty
        // references are skipped.
        for (const auto* progression : InScene<ScreenWorldProgressionActivator>(arena))
            for (const auto& group : progression->completeActivateGroups())
                isLooping =
                    isLooping ||
                    (group && waveIndex(group->gameObject().name()) <= waveIndex(progression->gameObject().name()) &&
                     waveIndex(group->gameObject().name()) < std::ssize(kWaves));
        double expected = 0.0;
        double guaranteed = 0.0;
        for (const WorldItemSpawnPoint* point : InScene<WorldItemSpawnPoint>(arena))
        {
            const int score = ruleset->GetScoreCountForItem(point->itemInfo().id);
            EXPECT_GT(score, 0) << point->gameObject().Path() << " places an item that scores nothing";
            EXPECT_TRUE(catalog.Contains(point->itemInfo().worldAssetReference.key)) << point->gameObject().Path();
            // A placed item is there in every round, so it adds its full score to both sums.
            expected += score;
            guaranteed += score;
        }
        for (WorldUnitNpcSpawnPoint* point : InScene<WorldUnitNpcSpawnPoint>(arena))
        {
            // Recorded as a failure without ending the test, so the remaining points of the arena
            // are still looked at.
            if (point->unitInfo() == nullptr)
            {
                ADD_FAILURE() << point->gameObject().Path() << " names no NPC";
                continue;
            }
            const auto tableId = ruleset->GetDropTable(point->unitInfo()->id());
            if (!tableId || !tables.contains(*tableId))
                continue;
            const DropTable& table = tables.at(*tableId);
            double sum = 0.0;
            int lowest = 0;
            for (const std::string& item : table.items)
            {
                const int score = ruleset->GetScoreCountForItem(item);
                EXPECT_GT(score, 0) << *tableId << " drops " << item << ", which scores nothing";
                sum += score;
                // Here 0 means that no item has been seen yet, so the first score is taken as it
                // is and later ones can only lower it.
                lowest = lowest == 0 ? score : std::min(lowest, score);
            }
            // The items of a table count as equally likely. With min 1, max 4 and items worth 10
            // and 30, the average is 2 * 40 / 2 = 40, and the least is 1 * 10 = 10.
            expected += table.ExpectedCount() * sum / static_cast<double>(table.items.size());
            guaranteed += table.min * lowest;
        }
        return Loot{expected, guaranteed, isLooping};
    };

    const Json list = ReadJsonFile(catalog.root() / "backend/server/BattleInfo.json");
    std::map<std::string, int> battlesPerLand;
    for (const Json& land : list.at("lands"))
        for (const Json& entry : land.at("battles"))
        {
            const std::string id = entry.at("battleId").get<std::string>();
            SCOPED_TRACE(id);
            ++battlesPerLand[land.at("landId").get<std::string>()];
            const auto battle = defs->GetBattleInfo<BattleModePlunderClientData>(id);
            ASSERT_NE(battle, nullptr);
            const std::string& key = battle->arenaArtSceneAssetId();
            // Battles in the same arena share one result, so each arena is loaded once. Only
            // numbers are kept, because the arena itself is gone when the next one loads.
            if (!loot.contains(key))
                loot[key] = arenaLoot(key);
            const auto [expected, guaranteed, isLooping] = loot.at(key);
            // The last requirement in the list is taken as the top star.
            const int top = entry.at("starScoreRequirements").back().get<int>();
            std::cout << id << ": top star " << top << " of " << static_cast<int>(expected)
                      << " expected loot a round (" << static_cast<int>(100.0 * top / expected) << "%), "
                      << static_cast<int>(guaranteed) << " at the least"
                      << (isLooping ? "; the waves come round again" : "") << "\n";
            EXPECT_GT(expected, 0.0);
            // Users miss loot, lose it to sinking and run out of time: the last star must leave room for that.
            if (!isLooping)
            {
                // With an expected 300 the top star may ask for 200 at most. A looping arena is
                // left out because its sum covers a single round, and later rounds add more.
                EXPECT_LE(top, expected * 2.0 / 3.0);
            }
        }
    // The counts come from the backend's list and not from the client's definitions, so a battle
    // dropped from that list shows up here.
    EXPECT_GE(battlesPerLand.size(), 3u);
    for (const auto& [land, count] : battlesPerLand)
        EXPECT_GE(count, 4) << land;
}

} // namespace
} // namespace sf
