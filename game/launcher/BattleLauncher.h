#pragma once
// Starts a battle of the server's battle list directly, without the find-users screen: the player's user
// from a roster loadout, the bots drawn with a seeded engine (forced loadouts by bot index), the world
// screen's initialise data, and the battle's world screen queued with the arena's content scene. The
// simulator, `saltfire --battle` and tests start battles this way.

#include "game/units/UnitLoadouts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
class BattleDefs;
class BattleModeClientData;
class BattleModeServerData;
class BattleSelectServerData;
class BattleUserData;
class ScreenController;
class ScreenWorldInitialiseData;

// Why a battle cannot be started: an unknown id, a battle without a world screen, a missing arena.
class BattleLaunchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct BattleLaunchOptions
{
    std::string battleId;
    // Seeds the bot draw: names, then hull, weapon and captain of each bot, bot by bot.
    std::uint64_t seed = 1;
    bool isAutopilot = false;
    // Player plus bots; the battle's own count when empty.
    std::optional<int> userCount;
    // The roster's first hull, weapon and captain when empty.
    std::optional<UnitLoadoutComponents> playerLoadout;
    int playerLevel = 1;
    std::string localUserId = "LocalPlayer";
    // The reputation level bots are balanced against.
    int reputationLevel = 1;
};

struct BattleLaunch
{
    std::shared_ptr<const BattleModeServerData> serverBattle;
    std::shared_ptr<const BattleModeClientData> clientBattle;
    // The player first, then the bots in the order they were drawn.
    std::vector<std::shared_ptr<BattleUserData>> users;
    std::shared_ptr<ScreenWorldInitialiseData> initialiseData;
};

class BattleLauncher
{
public:
    static constexpr const char* kTitleBattleListPath = "backend/server/BattleInfo.json";
    static constexpr const char* kPlayerLoadoutName = "Player";

    // `cachedList` is the backend client's cached battle list; without one (or when it does not offer the
    // battle) the list is read from the backend's title data under the assets folder, every battle of every
    // land offered. Needs the unit definitions and the bot names loaded.
    BattleLauncher(const AssetCatalog& catalog, std::shared_ptr<const BattleDefs> defs,
                   std::shared_ptr<const BattleSelectServerData> cachedList = nullptr);

    // Everything but the queueing; throws BattleLaunchError.
    BattleLaunch Prepare(const BattleLaunchOptions& options) const;
    // Prepare, then queue the battle's world screen on `screens` (fades of 0.5 s, every screen replaced).
    BattleLaunch Launch(const BattleLaunchOptions& options, ScreenController& screens) const;

    // The battle list as the backend would send it to a player offered every battle; throws
    // BattleLaunchError when the title data is missing or names a battle the client cannot show.
    std::shared_ptr<const BattleSelectServerData> titleBattleList() const;
    // The battle ids of the list, in its order.
    std::vector<std::string> BattleIds() const;
    // The battle a first run opens straight after start-up: the first battle of "LandJorosRest". Nothing,
    // with an error logged, when the list offers none there; the start-up then opens the hub instead.
    static std::optional<std::string> FirstRunBattleId(const BattleSelectServerData& battleList);
    static constexpr const char* kFirstRunLandId = "LandJorosRest";

    // The first hull, weapon and captain of the user catalogs.
    static UnitLoadoutComponents DefaultPlayerLoadout();

private:
    std::shared_ptr<const BattleModeServerData> FindBattle(const std::string& battleId) const;

    const AssetCatalog& _catalog;
    std::shared_ptr<const BattleDefs> _defs;
    std::shared_ptr<const BattleSelectServerData> _cachedList;
    mutable std::shared_ptr<const BattleSelectServerData> _titleList;
};

} // namespace sf
