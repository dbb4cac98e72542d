#include "game/world/battle/BattleData.h"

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

} // namespace sf
