/*
 * Picks the next battle of each land from the player's progress index and builds the battle list
 * from it. BattleSelectJson asks NextBattle once per land and takes rewards and star requirements
 * from the loaded content. StarCountForScore stands apart and turns a score into stars with the
 * same kind of requirement list.
 */
#include "backend/core/BattleList.h"

#include "backend/core/Reward.h"

#include <algorithm>

namespace sf::backend
{

const BattleConfig* NextBattle(const LandConfig& land, std::int64_t nextIndex)
{
    // An index outside the list, negative included, falls through to the repeat rule. With three
    // battles, index 2 gives the third; index 3 gives the third again if the land repeats, else
    // null.
    if (nextIndex >= 0 && nextIndex < static_cast<std::int64_t>(land.battles.size()))
    {
        return &land.battles[static_cast<std::size_t>(nextIndex)];
    }
    return land.repeatLast && !land.battles.empty() ? &land.battles.back() : nullptr;
}

std::int32_t StarCountForScore(const std::vector<std::int32_t>& requirements, std::int64_t score)
{
    // Needs ascending requirements, which LoadBattles enforces. For 100, 200, 300 a score of 200
    // skips the first two, as an equal score counts, and gives 2 stars.
    const auto first =
        std::find_if(requirements.begin(), requirements.end(), [&](std::int32_t r) { return r > score; });
    return static_cast<std::int32_t>(first - requirements.begin());
}

Json BattleSelectJson(const Content& content, PlayerData& player)
{
    Json lands = Json::object();
    Json available = Json::object();
    for (const LandConfig& land : content.lands())
    {
        lands[land.landId] = Json{{"reputationLock", land.reputationLock}};
        // Locked lands are listed too: the client opens them itself once its cached reputation level moves on.
        const BattleConfig* battle = NextBattle(land, player.LandNextIndex(land.landId));
        if (!battle)
        {
            // The land stays in lands but gets no entry in availableBattles.
            continue;
        }
        // Computed in 64 bits and clamped on use: 1,000,000,000 per star times 3 stars would
        // overflow an int32.
        const std::int64_t maxGold = static_cast<std::int64_t>(battle->goldPerStar) *
                                     static_cast<std::int64_t>(battle->starScoreRequirements.size());
        Json display = Json::array();
        display.push_back(RewardToJson({std::string(kReputationXpId), eRewardType::Xp, battle->xp, std::nullopt}));
        display.push_back(RewardToJson(
            {std::string(kCurrencyGoldId), eRewardType::VirtualCurrency, ClampToInt32(maxGold), std::nullopt}));
        Json requirements = Json::array();
        for (const std::int32_t requirement : battle->starScoreRequirements)
        {
            requirements.push_back(requirement);
        }
        // Keyed by battle id, so ids must be unique across lands; LoadBattles checks that.
        available[battle->battleId] = Json{{"battleId", battle->battleId},
                                           {"landId", land.landId},
                                           {"rewardsToDisplay", std::move(display)},
                                           {"starScoreRequirements", std::move(requirements)}};
    }
    const PlayerRow* row = player.player();
    return Json{{"battlesCompleteCount", ClampToInt32(row ? row->battlesCompleteCount : 0)},
                {"lands", std::move(lands)},
                {"availableBattles", std::move(available)}};
}

} // namespace sf::backend
