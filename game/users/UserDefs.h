#pragma once
// Questions about users: the player's accepted policies (from the live user save) and made-up bot users
// for filling a battle, with names from "BotLoadoutNames" and parts from the NPC component pools.

#include "game/content/RandomSource.h"
#include "game/save/UserSaveData.h"
#include "game/units/UnitLoadouts.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

// What bots are made from: the NPC hull, weapon and captain pools of the unit definitions and the NPC
// level balanced to the player's progress.
struct BotUserPools
{
    std::vector<std::string> hullIds;
    std::vector<std::string> weaponIds;
    std::vector<std::string> captainIds;
    int level = 1;
};

// Parts a battle mode fixes for its bots; each one on its own.
struct BotForcedLoadout
{
    std::optional<std::string> hullId;
    std::optional<std::string> weaponId;
    std::optional<std::string> captainId;
};

// A component a bot carries, as an item instance: its id and custom data ("level" as decimal digits).
struct BotUserComponent
{
    std::string itemId;
    std::map<std::string, std::string> customData;
};

struct BotUserData
{
    std::string userId;                     // a new GUID
    std::optional<std::string> loadoutName; // nothing when every name is taken
    BotUserComponent hull;
    BotUserComponent weapon;
    BotUserComponent captain;
};

// The player as a battle user: the save's id, the cached active loadout and the levels of its three
// components in the cached inventory.
struct PlayerUserData
{
    std::string userId;
    UnitLoadout unitLoadout;
    int hullLevel = 1;
    int weaponLevel = 1;
    int captainLevel = 1;
};

class ServerCachedData;

struct UserDefs
{
    static constexpr const char* kBotLoadoutNamesKey = "BotLoadoutNames";
    static constexpr const char* kCustomDataLevelKey = "level";

    // Loads the bot names; bad content throws ContentError naming the asset.
    static void LoadInfos();
    // Kept per world, for the world bound to the calling thread (see World::bound).
    static const std::vector<std::string>& botLoadoutNames();
    static void SetBotLoadoutNames(std::vector<std::string> names);

    // Read from the live user save (App::saveData()->user()); false before it is loaded.
    static bool IsPolicyAccepted(eUserPolicyType type);
    // Accepts on the user save and marks it, so the file is written at the end of the frame.
    static void AcceptPolicy(eUserPolicyType type);
    // The same on a given user save; nothing happens without one.
    static bool IsPolicyAccepted(const UserSaveData* user, eUserPolicyType type);
    static void AcceptPolicy(UserSaveData* user, eUserPolicyType type);

    // The player's battle user from the backend client's cache and the live user save. Nothing, with an
    // error logged, before the loadouts are cached or when none is active; a component the inventory lacks
    // sails at level 1, with a warning.
    static std::optional<PlayerUserData> GetPlayerUserData();
    static std::optional<PlayerUserData> GetPlayerUserData(const ServerCachedData& cache, const std::string& userId);

    // A new bot: a name not in `excludeUsernames`, forced parts where given and random pool parts
    // elsewhere, all at the pools' level. Every call draws afresh.
    static BotUserData GetRandomBotUserData(const BotUserPools& pools, const BotForcedLoadout* forcedLoadout,
                                            const std::vector<std::string>& excludeUsernames,
                                            RandomSource::Engine& random = RandomSource::shared());
};

} // namespace sf
