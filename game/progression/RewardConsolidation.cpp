/*
 * Sums rewards into lines that each hold a lower and an upper amount. Fixed rewards and droptables
 * both pass through AddRewardAmounts, which finds or appends the line for their kind and id.
 * Repeated AddRewards calls add to the same lines, so passing a list twice counts it twice.
 */
#include "game/progression/RewardConsolidation.h"

#include "engine/core/DebugEx.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

std::string RewardConsolidation::GetAmountText() const
{
    // Amounts 3 and 3 read "3"; 0 and 10 read "0-10".
    return _amountLower == _amountUpper ? fmt::format("{}", _amountLower)
                                        : fmt::format("{}-{}", _amountLower, _amountUpper);
}

RewardConsolidationCollection::RewardConsolidationCollection(const std::vector<RewardPtr>& rewardInfos,
                                                             std::vector<eRewardType> rewardConsolidatedByOnlyTypes)
    : _rewardConsolidatedByOnlyTypes(std::move(rewardConsolidatedByOnlyTypes))
{
    // Runs after the kinds summed by kind alone are stored, since finding a line depends on them.
    AddRewards(rewardInfos);
}

void RewardConsolidationCollection::AddRewards(const std::vector<RewardPtr>& rewardInfos)
{
    for (const RewardPtr& reward : rewardInfos)
    {
        if (reward == nullptr)
            continue;
        if (reward->type != eRewardType::Droptable)
        {
            // A fixed amount raises both bounds equally.
            AddRewardAmounts(reward->type, reward->id, reward->amount, reward->amount);
            continue;
        }
        const DroptableMetadata* droptable = reward->droptableMetadata();
        if (droptable == nullptr)
        {
            // A droptable without readable metadata says nothing about what it gives.
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                                "RewardConsolidation: a droptable without metadata adds nothing");
            continue;
        }
        // Filed under what the droptable draws, not under the reward's own kind and id. A fixed 5
        // and a droptable of 0 to 10 for the same item share one line, 5 to 15.
        AddRewardAmounts(droptable->type, droptable->id, droptable->GetLowestPossibleMinAmount(),
                         droptable->GetHighestPossibleMinAmount());
    }
}

void RewardConsolidationCollection::AddRewardAmounts(eRewardType type, const std::string& id, std::int32_t amountLower,
                                                     std::int32_t amountUpper)
{
    // The reference points into the vector, so it holds only until another line is appended.
    RewardConsolidation& line = GetConsolidationFor(type, id);
    line.AddToAmountLower(amountLower);
    line.AddToAmountUpper(amountUpper);
}

bool RewardConsolidationCollection::IsConsolidatedByType(eRewardType type) const
{
    return std::find(_rewardConsolidatedByOnlyTypes.begin(), _rewardConsolidatedByOnlyTypes.end(), type) !=
           _rewardConsolidatedByOnlyTypes.end();
}

RewardConsolidation& RewardConsolidationCollection::GetConsolidationFor(eRewardType type, const std::string& id)
{
    const bool byType = IsConsolidatedByType(type);
    for (RewardConsolidation& line : _rewardConsolidations)
        if (line.type() == type && (byType || line.id() == id))
            return line;
    // For a kind summed by kind alone the first reward's id is dropped, as the line will stand for
    // several ids.
    return _rewardConsolidations.emplace_back(type, byType ? std::string() : id, 0, 0);
}

} // namespace sf
