// What a chest, a reputation level or a battle can give, and what a grant actually gave, as the client reads them.
#pragma once

#include "backend/core/Json.h"
#include "protocol/RewardType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf::backend
{

using protocol::eRewardType;
using protocol::ParseRewardType;
using protocol::RewardTypeName;

inline constexpr std::string_view kReputationXpId = "ReputationXp";
inline constexpr std::string_view kCurrencyGoldId = "CurrencyGold";

struct DroptableMetadata
{
    std::string id;
    eRewardType type = eRewardType::Token;
    std::int32_t minPulls = 0;
    std::int32_t maxPulls = 0;
    std::int32_t chancePercentage = 0;
    // Only for Token draws.
    std::int32_t rarity = 0;
    std::int32_t minTokens = 0;
    std::int32_t maxTokens = 0;
};

struct Reward
{
    std::string id;
    eRewardType type = eRewardType::VirtualCurrency;
    std::int32_t amount = 0;
    std::optional<DroptableMetadata> metadata;
};

struct RewardResult
{
    std::string id;
    eRewardType type = eRewardType::VirtualCurrency;
    std::int32_t amount = 0;
    std::int32_t newBalance = 0;
    bool bonusApplied = false;
};

// Reads one reward strictly: known type name, string id, int32 amount, droptable metadata when the type needs it.
// On failure returns nothing and says why in `outError`.
std::optional<Reward> ParseReward(const Json& json, std::string& outError);

Json RewardToJson(const Reward& reward);
Json RewardsToJson(const std::vector<Reward>& rewards);
Json RewardResultToJson(const RewardResult& result);
Json RewardResultsToJson(const std::vector<RewardResult>& results);

} // namespace sf::backend
