#include "game/world/battle/BattleData.h"

#include "game/progression/BattleSelectServerData.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattlePlunderData.h"

#include <charconv>

namespace sf
{

namespace
{

int ComponentLevel(const BotUserComponent& component)
{
    int level = 1;
    const auto found = component.customData.find(UserDefs::kCustomDataLevelKey);
    if (found == component.customData.end())
        return level;
    const std::string& text = found->second;
    std::from_chars(text.data(), text.data() + text.size(), level);
    return level < 1 ? 1 : level;
}

} // namespace

std::shared_ptr<BattleUserData> BattleUserData::CreateFromBot(const BotUserData& bot)
{
    UnitLoadout loadout(bot.loadoutName.value_or(std::string{}),
                        UnitLoadoutComponents(bot.hull.itemId, bot.weapon.itemId, bot.captain.itemId));
    return std::make_shared<BattleUserData>(bot.userId, std::move(loadout), ComponentLevel(bot.hull),
                                            ComponentLevel(bot.weapon), ComponentLevel(bot.captain));
}

WorldUnitUserData BattleUserData::ToWorldUnitUserData(const std::string& localUserId) const
{
    WorldUnitUserData data;
    data.userId = _userId;
    data.isLocalPlayer = IsPlayer(localUserId);
    data.loadout = _unitLoadout;
    data.hullLevel = _hullLevel;
    data.weaponLevel = _weaponLevel;
    data.captainLevel = _captainLevel;
    return data;
}

void BattleUserData::IncrementPerkSelectableCount()
{
    ++_perkSelectableCount;
    _perkSelectsIncrementedEvent.Raise(*this);
}

BattleUserData* BattleData::playerUserData(const std::string& localUserId) const
{
    for (const auto& user : _userDatas)
        if (user->IsPlayer(localUserId))
            return user.get();
    return nullptr;
}

std::shared_ptr<ScreenWorldInitialiseData>
CreateWorldScreenInitialiseData(std::shared_ptr<const BattleModeServerData> battle,
                                std::vector<std::shared_ptr<BattleUserData>> userDatas)
{
    if (battle == nullptr || battle->clientBattleType != eBattleType::Plunder)
        return nullptr;
    auto plunder = std::dynamic_pointer_cast<const BattleModePlunderServerData>(battle);
    if (plunder == nullptr)
        return nullptr;
    return std::make_shared<ScreenWorldPlunderInitialiseData>(
        std::make_shared<BattlePlunderData>(std::move(plunder), std::move(userDatas)));
}

} // namespace sf
