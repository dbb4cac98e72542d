#pragma once
// How reward icons are named: the sprite id for a reward's kind and id at a size, activated or greyed out.

#include "game/progression/Reward.h"

#include <string>

namespace sf
{

class ServerCachedData;

struct RewardIcon
{
    // "" plus a warning for a chest or unlock tag the title data does not know; "" for a droptable.
    static std::string GetIconId(const ServerCachedData& cache, eRewardType type, const std::string& id,
                                 bool isActivated, eSize size);
    static std::string GetIconId(const ServerCachedData& cache, const Reward& reward, bool isActivated, eSize size)
    {
        return GetIconId(cache, reward.type, reward.id, isActivated, size);
    }
};

} // namespace sf
