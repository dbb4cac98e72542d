#include "game/world/battle/BattleData.h"

#include "game/progression/BattleSelectServerData.h"

namespace sf
{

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
    return std::make_shared<ScreenWorldPlunderInitialiseData>(
        std::make_shared<BattleData>(std::move(battle), std::move(userDatas)));
}

} // namespace sf
