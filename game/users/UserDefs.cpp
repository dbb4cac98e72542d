#include "game/users/UserDefs.h"

#include "engine/core/FieldCodec.h"
#include "game/content/AssetLoader.h"
#include "game/content/Guid.h"
#include "game/content/IListExt.h"

namespace sf
{

namespace
{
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
        throw ContentError(std::string(kBotLoadoutNamesKey) + ": not valid JSON (" + e.what() + ")");
    }
    _botLoadoutNames = std::move(names);
}

bool UserDefs::IsPolicyAccepted(const UserSaveData* user, eUserPolicyType type)
{
    return user != nullptr && user->IsPolicyAccepted(type);
}

void UserDefs::AcceptPolicy(UserSaveData* user, eUserPolicyType type)
{
    if (user == nullptr)
        return;
    user->AcceptPolicy(type);
    user->MarkForSave();
}

BotUserData UserDefs::GetRandomBotUserData(const BotUserPools& pools, const BotForcedLoadout* forcedLoadout,
                                           const std::vector<std::string>& excludeUsernames,
                                           RandomSource::Engine& random)
{
    const BotForcedLoadout none;
    const BotForcedLoadout& forced = forcedLoadout != nullptr ? *forcedLoadout : none;
    BotUserData bot;
    bot.loadoutName = IListExt::PickRandom(_botLoadoutNames, excludeUsernames, random);
    bot.hull = MakeComponent(forced.hullId, pools.hullIds, pools.level, random);
    bot.weapon = MakeComponent(forced.weaponId, pools.weaponIds, pools.level, random);
    bot.captain = MakeComponent(forced.captainId, pools.captainIds, pools.level, random);
    bot.userId = Guid::NewGuidText();
    return bot;
}

} // namespace sf
