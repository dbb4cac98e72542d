/*
 * Supplies the user data that ships are set up from: the player's, put together from the server
 * cache and the save, and the bots', drawn at random from pools and a list of names. The bot names
 * are kept with the bound world, so LoadInfos or SetBotLoadoutNames has to run before bots can be
 * given names from it. The policy functions read and change the user save, and the overloads
 * without a save or cache argument fetch the live one and pass it on.
 */
#include "game/users/UserDefs.h"

#include "engine/core/DebugEx.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/content/Guid.h"
#include "game/content/IListExt.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ServerCachedData.h"
#include "game/save/SaveDataController.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

namespace sf
{

namespace
{
// Null when the world has no save service, and also when the service has no user to give; callers
// handle both alike.
UserSaveData* LiveUserSave()
{
    SaveDataController* saves = World::boundService<SaveDataController>();
    return saves == nullptr ? nullptr : saves->user();
}

struct BotNames
{
    std::vector<std::string> names;
};

// The level of the inventory item with this id. A missing item costs only a warning and counts as
// level 1, so the player can still sail.
template <typename TItem> int CachedLevel(const ServerCachedData& cache, const std::string& componentId)
{
    if (const std::shared_ptr<const TItem> item = cache.GetInventoryItem<TItem>(componentId))
        return item->level();
    DebugEx::LogWarning(
        DebugLoggerChannels::kGeneral,
        fmt::format("UserDefs: the inventory has no \"{}\" for the active loadout; it sails at level 1", componentId));
    return 1;
}

// A forced id wins over the pool and draws nothing from `random`, so with the same seed the parts
// picked after it can differ from an unforced run. When the pool yields no pick the id is left
// empty. The level is stored as text, 7 as "7".
BotUserComponent MakeComponent(const std::optional<std::string>& forced, const std::vector<std::string>& pool,
                               int level, RandomSource::Engine& random)
{
    BotUserComponent component;
    component.itemId = forced ? *forced : IListExt::PickRandom(pool, random).value_or(std::string());
    component.customData[UserDefs::kCustomDataLevelKey] = std::to_string(level);
    return component;
}
} // namespace

void UserDefs::LoadInfos()
{
    auto text = AssetLoader::LoadAsset<TextAsset>(kBotLoadoutNamesKey);
    if (text == nullptr)
        throw ContentError(std::string("UserDefs: no text asset \"") + kBotLoadoutNamesKey + "\"");
    std::vector<std::string> names;
    try
    {
        LoadContext ctx(kBotLoadoutNamesKey, nullptr);
        FieldCodec<std::vector<std::string>>::Read(names, Json::parse(text->text), ctx);
    }
    catch (const Json::parse_error& e)
    {
        // The JSON library throws a type of its own; turning it into ContentError lets callers
        // handle bad syntax like other content errors.
        throw ContentError(std::string(kBotLoadoutNamesKey) + ": not valid JSON (" + e.what() + ")");
    }
    // Installed only once parsing and reading have succeeded, so a failed load leaves the earlier
    // names in place.
    SetBotLoadoutNames(std::move(names));
}

const std::vector<std::string>& UserDefs::botLoadoutNames()
{
    return World::boundLocal<BotNames>().names;
}

void UserDefs::SetBotLoadoutNames(std::vector<std::string> names)
{
    World::boundLocal<BotNames>().names = std::move(names);
}

std::optional<PlayerUserData> UserDefs::GetPlayerUserData()
{
    const ServerController* server = World::boundService<ServerController>();
    const UserSaveData* user = LiveUserSave();
    if (server == nullptr || user == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral, "UserDefs: no backend client or user save for the player");
        return std::nullopt;
    }
    return GetPlayerUserData(server->cachedData(), user->id);
}

std::optional<PlayerUserData> UserDefs::GetPlayerUserData(const ServerCachedData& cache, const std::string& userId)
{
    // Covers a cache that has no loadouts yet as well as an active key that matches none of them.
    const UnitLoadout* active = cache.unitLoadouts() ? cache.unitLoadouts()->GetActive() : nullptr;
    if (active == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral, "UserDefs: the player has no active loadout in the cache");
        return std::nullopt;
    }
    PlayerUserData player;
    player.userId = userId;
    // A copy, because the cached loadouts are replaced whole when the server answers and `active`
    // points into them.
    player.unitLoadout = *active;
    const UnitLoadoutComponents& parts = active->components;
    player.hullLevel = CachedLevel<ServerItemInstanceUnitUserHull>(cache, parts.hullId());
    player.weaponLevel = CachedLevel<ServerItemInstanceUnitUserWeapon>(cache, parts.weaponId());
    player.captainLevel = CachedLevel<ServerItemInstanceUnitUserCaptain>(cache, parts.captainId());
    return player;
}

bool UserDefs::IsPolicyAccepted(eUserPolicyType type)
{
    return IsPolicyAccepted(LiveUserSave(), type);
}

void UserDefs::AcceptPolicy(eUserPolicyType type)
{
    AcceptPolicy(LiveUserSave(), type);
}

bool UserDefs::IsPolicyAccepted(const UserSaveData* user, eUserPolicyType type)
{
    // Without a save no policy counts as accepted.
    return user != nullptr && user->IsPolicyAccepted(type);
}

void UserDefs::AcceptPolicy(UserSaveData* user, eUserPolicyType type)
{
    if (user == nullptr)
        return;
    user->AcceptPolicy(type);
    // Marked after the change, and only when there is a save to change.
    user->MarkForSave();
}

BotUserData UserDefs::GetRandomBotUserData(const BotUserPools& pools, const BotForcedLoadout* forcedLoadout,
                                           const std::vector<std::string>& excludeUsernames,
                                           RandomSource::Engine& random)
{
    // Stands in for a missing forced loadout, so the lines below need no null test. It is a named
    // local because `forced` may refer to it until the end.
    const BotForcedLoadout none;
    const BotForcedLoadout& forced = forcedLoadout != nullptr ? *forcedLoadout : none;
    BotUserData bot;
    // The name and the parts share one engine, so changing the order of these picks changes which
    // bot a given seed produces.
    bot.loadoutName = IListExt::PickRandom(botLoadoutNames(), excludeUsernames, random);
    bot.hull = MakeComponent(forced.hullId, pools.hullIds, pools.level, random);
    bot.weapon = MakeComponent(forced.weaponId, pools.weaponIds, pools.level, random);
    bot.captain = MakeComponent(forced.captainId, pools.captainIds, pools.level, random);
    // Takes nothing from `random`, so repeating a seed does not repeat the id.
    bot.userId = Guid::NewGuidText();
    return bot;
}

} // namespace sf
