// Grants rewards to one player inside the caller's transaction: currencies, tokens, reputation XP, stars into the
// star system, chests and droptables (rolled here, on the server only), unlock tags.
#pragma once

#include "backend/core/Content.h"
#include "backend/core/PlayerData.h"
#include "backend/core/RandomSource.h"
#include "backend/core/Reward.h"

#include <cstdint>
#include <vector>

namespace sf::backend
{

class RewardGranter
{
public:
    RewardGranter(const Content& content, RandomSource& random, PlayerData& player, std::int64_t nowMs);

    // Grants one reward and appends what it gave. A chest or droptable appends its drawn results, merged per
    // (type, id) in order of first appearance; a chest is opened at once.
    void Grant(const Reward& reward, std::vector<RewardResult>& outResults);

    RewardResult GrantCurrency(const std::string& currencyId, std::int64_t amount);
    RewardResult GrantTokens(const std::string& componentId, std::int64_t amount);
    RewardResult GrantXp(std::int64_t amount);
    RewardResult GrantStars(std::int64_t stars);

private:
    void OpenChest(const std::string& chestId, std::vector<RewardResult>& outResults);
    void RollDroptable(const DroptableMetadata& drop, std::vector<RewardResult>& outResults);

    const Content& _content;
    RandomSource& _random;
    PlayerData& _player;
    std::int64_t _nowMs;
};

// Sums results of the same (type, id), keeping the order of first appearance and the last newBalance.
std::vector<RewardResult> MergeResults(const std::vector<RewardResult>& results);

} // namespace sf::backend
