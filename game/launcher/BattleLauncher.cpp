/*
 * Turns a battle id and a few options into a battle that is ready to run. Prepare looks the battle
 * up in the cached server list, then in a list built from the title data, pairs it with its client
 * definition, and checks its arena scenes and user count. It then creates the player, draws the
 * bots and builds the world screen's data. Launch does the same and queues the screen. Bad input
 * surfaces as BattleLaunchError, and the title list is built once per launcher and kept.
 */
#include "game/launcher/BattleLauncher.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/progression/ServerJson.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenController.h"
#include "game/units/UnitDefs.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"

#include <fmt/format.h>

#include <filesystem>
#include <random>

namespace sf
{

namespace
{

// Loads nothing itself: the definitions must be in place before a battle is prepared. Callers get
// a reference, so none of them needs its own null check.
const UnitDefsInfo& RequireUnitDefs()
{
    const UnitDefsInfo* info = UnitDefs::info();
    if (info == nullptr)
        throw BattleLaunchError("the unit definitions are not loaded");
    return *info;
}

// Both halves of the seed count: seeds that differ only above bit 32 draw differently.
RandomSource::Engine BotEngine(std::uint64_t seed)
{
    // seed_seq works on 32-bit words, so the seed goes in as low word, then high word. Seed 1
    // gives {1, 0} and seed 4294967297 gives {1, 1}; with the low word alone the two would draw
    // the same bots.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    return RandomSource::Engine(sequence);
}

} // namespace

// The catalog is held by reference and must outlive the launcher. The cached list may be null, but
// the definitions may not, since reading the title list and Prepare both dereference them.
BattleLauncher::BattleLauncher(const AssetCatalog& catalog, std::shared_ptr<const BattleDefs> defs,
                               std::shared_ptr<const BattleSelectServerData> cachedList)
    : _catalog(catalog), _defs(std::move(defs)), _cachedList(std::move(cachedList))
{
    if (!_defs)
        throw BattleLaunchError("the battle definitions are not loaded");
}

// Builds the list on the first call and returns the stored one afterwards. A failed attempt stores
// nothing, so the next call reads the file again.
std::shared_ptr<const BattleSelectServerData> BattleLauncher::titleBattleList() const
{
    if (_titleList)
        return _titleList;
    const std::filesystem::path file = _catalog.root() / kTitleBattleListPath;
    if (!std::filesystem::exists(file))
        throw BattleLaunchError(fmt::format("there is no battle list: {} is missing", kTitleBattleListPath));
    // The same record the backend sends for a player who is offered every battle of every land.
    Json lands = Json::object();
    // Battles sit nested under their land in the file but flat by battle id here. A land "A" with
    // lock 3 and battle "b1" becomes lands {"A": {"reputationLock": 3}} and availableBattles
    // {"b1": {"battleId": "b1", "landId": "A", ...}}. If an id occurs twice, the later entry
    // replaces the earlier one.
    Json available = Json::object();
    try
    {
        const Json title = ReadJsonFile(file);
        for (const Json& land : title.value("lands", Json::array()))
        {
            const std::string landId = land.value("landId", "");
            lands[landId] = Json{{"reputationLock", land.value("reputationLock", 0)}};
            for (const Json& battle : land.value("battles", Json::array()))
            {
                const std::string battleId = battle.value("battleId", "");
                Json entry{{"battleId", battleId}, {"landId", landId}, {"rewardsToDisplay", Json::array()}};
                // A const Json cannot create a missing key, so the lookup has to follow the
                // contains check. Without requirements the entry simply lacks the key.
                if (battle.contains("starScoreRequirements"))
                    entry["starScoreRequirements"] = battle["starScoreRequirements"];
                available[battleId] = std::move(entry);
            }
        }
        const Json list{
            {"battlesCompleteCount", 0}, {"lands", std::move(lands)}, {"availableBattles", std::move(available)}};
        _titleList = std::make_shared<const BattleSelectServerData>(BattleSelectServerData::Read(list, *_defs));
    }
    catch (const std::exception& e)
    {
        // Parse errors, values of the wrong type and entries that Read rejects all end up here, so
        // callers have one exception type to handle.
        throw BattleLaunchError(fmt::format("the battle list {} cannot be read: {}", kTitleBattleListPath, e.what()));
    }
    return _titleList;
}

std::vector<std::string> BattleLauncher::BattleIds() const
{
    std::vector<std::string> ids;
    // With a cached list only its ids are returned, although FindBattle would go on to the title
    // list.
    const auto& list = _cachedList ? _cachedList : titleBattleList();
    for (const auto& [id, battle] : list->availableBattles)
        ids.push_back(id);
    return ids;
}

// Returns null when neither list has the battle. It can also throw: if the cached list lacks the
// battle, the title list must be readable.
std::shared_ptr<const BattleModeServerData> BattleLauncher::FindBattle(const std::string& battleId) const
{
    // The player's own list first; the title's list is read only when that lacks the battle.
    if (_cachedList)
        if (const auto* found = FindInServerMap(_cachedList->availableBattles, battleId))
            return *found;
    if (const auto* found = FindInServerMap(titleBattleList()->availableBattles, battleId))
        return *found;
    return nullptr;
}

std::optional<std::string> BattleLauncher::FirstRunBattleId(const BattleSelectServerData& battleList)
{
    // The list can hold an id with a null battle, which is skipped here so that the returned id
    // has an entry behind it.
    for (const auto& [battleId, battle] : battleList.GetBattlesForLand(kFirstRunLandId))
        if (battle != nullptr)
            return battleId;
    DebugEx::LogError(DebugLoggerChannels::kScreen,
                      fmt::format("The battle list offers no battle in \"{}\" for a first run; opening the hub instead",
                                  kFirstRunLandId));
    return std::nullopt;
}

// Only the hull is required. An empty weapon or captain catalog yields an empty id instead of an
// exception.
UnitLoadoutComponents BattleLauncher::DefaultPlayerLoadout()
{
    const UnitDefsUserInfo& user = RequireUnitDefs().user();
    if (user.hull().infos().empty())
        throw BattleLaunchError("the unit definitions have no hull for the player");
    const auto first = [](const auto& infos) { return infos.empty() ? std::string{} : infos.front()->id(); };
    return UnitLoadoutComponents(first(user.hull().infos()), first(user.weapon().infos()),
                                 first(user.captain().infos()));
}

// The checks on the battle, its scenes and the user count come before a user is created, so bad
// options fail early. Nothing is queued here, which lets a caller inspect the result first.
BattleLaunch BattleLauncher::Prepare(const BattleLaunchOptions& options) const
{
    BattleLaunch launch;
    launch.serverBattle = FindBattle(options.battleId);
    if (!launch.serverBattle)
    {
        std::string known;
        for (const std::string& id : BattleIds())
            known += (known.empty() ? "" : ", ") + id;
        throw BattleLaunchError(
            fmt::format("no battle \"{}\" in the battle list (it offers: {})", options.battleId, known));
    }
    launch.clientBattle = _defs->GetBattleInfo<BattleModeClientData>(options.battleId);
    if (!launch.clientBattle)
        throw BattleLaunchError(fmt::format("the battle \"{}\" has no battle definition", options.battleId));
    for (const std::string& scene :
         {launch.clientBattle->arenaArtSceneAssetId(), launch.clientBattle->arenaContentSceneAssetId()})
        if (scene.empty() || !_catalog.Contains(scene))
            throw BattleLaunchError(
                fmt::format("the arena scene \"{}\" of the battle \"{}\" is missing", scene, options.battleId));
    // A count in the options wins over the battle's own. The player is included, so 1 means a
    // battle without bots and 0 is refused.
    const int userCount = options.userCount.value_or(launch.clientBattle->userCount());
    if (userCount < 1)
        throw BattleLaunchError(fmt::format("a battle needs at least 1 user, not {}", userCount));

    const UnitDefsInfo& unitDefs = RequireUnitDefs();
    const int level = options.playerLevel < 1 ? 1 : options.playerLevel;
    // value_or evaluates its argument in either case, so DefaultPlayerLoadout runs, and can throw,
    // even when the options bring a loadout.
    auto player = std::make_shared<BattleUserData>(
        options.localUserId, UnitLoadout(kPlayerLoadoutName, options.playerLoadout.value_or(DefaultPlayerLoadout())),
        level, level, level);
    player->SetAutopilot(options.isAutopilot);
    launch.users.push_back(std::move(player));

    // One engine serves the whole room. An extra draw for one bot shifts the draws of the bots
    // after it, so the order of draws is part of what a seed means.
    RandomSource::Engine random = BotEngine(options.seed);
    std::vector<std::string> takenNames;
    // The player takes one place: a count of 4 draws bots 0, 1 and 2.
    for (int bot = 0; bot + 1 < userCount; ++bot)
    {
        auto drawn = CreateBattleBotUserData(*launch.clientBattle, static_cast<std::size_t>(bot), unitDefs.npc(),
                                             options.reputationLevel, takenNames, random);
        // Names already drawn are handed to the next draw. Blank ones are left out of the list.
        if (!drawn->loadoutName().empty())
            takenNames.push_back(drawn->loadoutName());
        launch.users.push_back(std::move(drawn));
    }

    launch.initialiseData = CreateWorldScreenInitialiseData(launch.serverBattle, launch.users);
    if (!launch.initialiseData)
        throw BattleLaunchError(fmt::format("the battle \"{}\" has no world screen to run it", options.battleId));
    return launch;
}

BattleLaunch BattleLauncher::Launch(const BattleLaunchOptions& options, ScreenController& screens) const
{
    // If Prepare throws, the screen controller has not been touched.
    BattleLaunch launch = Prepare(options);
    ScreenWorld::QueueBattle(screens, *launch.clientBattle, launch.initialiseData);
    return launch;
}

} // namespace sf
