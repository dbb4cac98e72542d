/*
 * Reads the reputation road and the player's standing from JSON, and works out which levels can be
 * claimed and how far the next one is. The player's data holds no road, so each query is given
 * one.
 */
#include "game/progression/ReputationRoad.h"

#include <algorithm>

namespace sf
{

void ReadServerValue(const Json& value, ReputationRoadLevelInfo& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "xpRequired", out.xpRequired);
    ServerJson::Read(value, "rewards", out.rewards);
}

const ReputationRoadLevelInfo* ReputationRoadInfo::GetLevelInfo(std::int32_t level) const
{
    auto it = levels.find(level);
    // Points into the map, so it is valid only while that entry exists.
    return it == levels.end() ? nullptr : &it->second;
}

void ReadServerValue(const Json& value, ReputationRoadInfo& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "levels", out.levels);
}

void ReadServerValue(const Json& value, UserReputationDataResponse& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "currentXp", out.currentXp);
    ServerJson::Read(value, "currentLevel", out.currentLevel);
    ServerJson::Read(value, "claimedLevels", out.claimedLevels);
}

bool UserReputationRoadData::IsLevelClaimed(const ReputationRoadInfo& road, std::int32_t level) const
{
    if (road.GetLevelInfo(level) == nullptr)
        return true;
    return std::find(_claimedLevels.begin(), _claimedLevels.end(), level) != _claimedLevels.end();
}

bool UserReputationRoadData::CanClaimLevel(const ReputationRoadInfo& road, std::int32_t level) const
{
    // At current level 4, level 5 is refused at once; level 3 passes if the road has it and it is
    // unclaimed.
    return level <= _currentLevel && !IsLevelClaimed(road, level);
}

std::optional<ReputationProgress> UserReputationRoadData::GetProgress(const ReputationRoadInfo& road) const
{
    const ReputationRoadLevelInfo* next = road.GetLevelInfo(_currentLevel + 1);
    if (next == nullptr || next->xpRequired <= 0)
        return std::nullopt;
    // At level 4 with 30 XP and a step of 100 for level 5, this gives 30 over 100.
    return ReputationProgress{_currentXp, next->xpRequired};
}

} // namespace sf
