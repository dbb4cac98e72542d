#pragma once
// The reputation road: the title data's levels with their XP steps and rewards, and the player's place on it.

#include "game/progression/Reward.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sf
{

struct ReputationRoadLevelInfo
{
    // XP needed within the previous level to reach this one.
    std::int32_t xpRequired = 0;
    // Screens show only the first; a first `Chest` opens on the chest-reward screen.
    std::vector<RewardPtr> rewards;

    // Null for a level without rewards.
    const Reward* firstReward() const { return rewards.empty() ? nullptr : rewards.front().get(); }

    friend void ReadServerValue(const Json& value, ReputationRoadLevelInfo& out);
};

struct ReputationRoadInfo
{
    std::map<std::int32_t, ReputationRoadLevelInfo> levels;

    const ReputationRoadLevelInfo* GetLevelInfo(std::int32_t level) const;

    friend void ReadServerValue(const Json& value, ReputationRoadInfo& out);
};

// "GetUserReputationData".
struct UserReputationDataResponse
{
    std::int32_t currentXp = 0;
    std::int32_t currentLevel = 0;
    std::vector<std::int32_t> claimedLevels;

    friend void ReadServerValue(const Json& value, UserReputationDataResponse& out);
};

// The progress bar of the current level: XP towards the next level over that level's step, or nothing when
// the road is complete.
struct ReputationProgress
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
};

class UserReputationRoadData
{
public:
    UserReputationRoadData(std::int32_t currentXp, std::int32_t currentLevel, std::vector<std::int32_t> claimedLevels)
        : _currentXp(currentXp), _currentLevel(currentLevel), _claimedLevels(std::move(claimedLevels))
    {
    }

    // XP towards level currentLevel + 1, not a total.
    std::int32_t currentXp() const { return _currentXp; }
    std::int32_t currentLevel() const { return _currentLevel; }
    const std::vector<std::int32_t>& claimedLevels() const { return _claimedLevels; }

    // A level the road has no entry for counts as claimed.
    bool IsLevelClaimed(const ReputationRoadInfo& road, std::int32_t level) const;
    bool CanClaimLevel(const ReputationRoadInfo& road, std::int32_t level) const;
    // Nothing when the next level has no entry (the road is complete) or a step of 0 would divide by zero.
    std::optional<ReputationProgress> GetProgress(const ReputationRoadInfo& road) const;

private:
    std::int32_t _currentXp;
    std::int32_t _currentLevel;
    std::vector<std::int32_t> _claimedLevels;
};

} // namespace sf
