#pragma once
// Reward lists summed into display lines: one line per kind and id, or per kind alone for the kinds the
// caller names (the star-slot panel sums every component's tokens into one line).

#include "game/progression/Reward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

class RewardConsolidation
{
public:
    RewardConsolidation(eRewardType type, std::string id, std::int32_t amountLower, std::int32_t amountUpper)
        : _type(type), _id(std::move(id)), _amountLower(amountLower), _amountUpper(amountUpper)
    {
    }

    eRewardType type() const { return _type; }
    // Empty for kinds summed by kind only.
    const std::string& id() const { return _id; }
    std::int32_t amountLower() const { return _amountLower; }
    std::int32_t amountUpper() const { return _amountUpper; }

    void AddToAmountLower(std::int32_t value) { _amountLower += value; }
    void AddToAmountUpper(std::int32_t value) { _amountUpper += value; }

    // "{0}" when both amounts agree, else "{0}-{1}".
    std::string GetAmountText() const;

private:
    eRewardType _type;
    std::string _id;
    std::int32_t _amountLower;
    std::int32_t _amountUpper;
};

class RewardConsolidationCollection
{
public:
    RewardConsolidationCollection(const std::vector<RewardPtr>& rewardInfos,
                                  std::vector<eRewardType> rewardConsolidatedByOnlyTypes = {});

    void AddRewards(const std::vector<RewardPtr>& rewardInfos);
    void AddRewardAmounts(eRewardType type, const std::string& id, std::int32_t amountLower, std::int32_t amountUpper);
    // The line for the kind and id, appended (at 0) when there is none yet.
    RewardConsolidation& GetConsolidationFor(eRewardType type, const std::string& id);

    // In order of first appearance.
    const std::vector<RewardConsolidation>& list() const { return _rewardConsolidations; }

private:
    bool IsConsolidatedByType(eRewardType type) const;

    std::vector<RewardConsolidation> _rewardConsolidations;
    std::vector<eRewardType> _rewardConsolidatedByOnlyTypes;
};

} // namespace sf
