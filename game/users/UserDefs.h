#pragma once
// Questions about users: the player's accepted policies (from the live user save) and made-up bot users
// for filling a battle, with names from "BotLoadoutNames" and parts from the NPC component pools.

#include "game/content/RandomSource.h"
#include "game/save/UserSaveData.h"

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

struct UserDefs
{
    static constexpr const char* kBotLoadoutNamesKey = "BotLoadoutNames";
    static constexpr const char* kCustomDataLevelKey = "level";

    // Loads the bot names; bad content throws ContentError naming the asset.
    static void LoadInfos();
    static const std::vector<std::string>& botLoadoutNames() { return _botLoadoutNames; }
    static void SetBotLoadoutNames(std::vector<std::string> names) { _botLoadoutNames = std::move(names); }

    // On a user save (the live one is the world's SaveDataController's user()); false without one.
    static bool IsPolicyAccepted(const UserSaveData* user, eUserPolicyType type);
    // Accepts and marks the save, so the file is written at the end of the frame; nothing without a save.
    static void AcceptPolicy(UserSaveData* user, eUserPolicyType type);

    // A new bot: a name not in `excludeUsernames`, forced parts where given and random pool parts
    // elsewhere, all at the pools' level. Every call draws afresh.
    static BotUserData GetRandomBotUserData(const BotUserPools& pools, const BotForcedLoadout* forcedLoadout,
                                            const std::vector<std::string>& excludeUsernames,
                                            RandomSource::Engine& random = RandomSource::shared());

private:
    static inline std::vector<std::string> _botLoadoutNames;
};

} // namespace sf
