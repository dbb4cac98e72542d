#pragma once
// What a chest, a reputation level or a battle can give (`Reward`), what a server function actually granted
// (`RewardResult`), and the pair the functions answer with (`RewardsResponse`). The client never rolls
// server rewards; it reads, shows and sums them.

#include "game/progression/RewardTypes.h"
#include "game/progression/ServerJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

class Metadata
{
public:
    virtual ~Metadata() = default;
};

// A droptable's rule: what it draws, how many times, and the chance that it gives anything.
class DroptableMetadata : public Metadata
{
public:
    std::string id;
    eRewardType type = eRewardType::Chest;
    std::int32_t minPulls = 0;
    std::int32_t maxPulls = 0;
    std::int32_t chancePercentage = 0;

    virtual std::int32_t GetLowestPossibleMinAmount() const;
    virtual std::int32_t GetHighestPossibleMinAmount() const;

    friend void ReadServerValue(const Json& value, DroptableMetadata& out);
};

// Component tokens drawn from every component of one rarity.
class UnitComponentDroptableMetadata : public DroptableMetadata
{
public:
    std::int32_t rarity = 0;
    std::int32_t minTokens = 0;
    std::int32_t maxTokens = 0;

    std::int32_t GetLowestPossibleMinAmount() const override;
    std::int32_t GetHighestPossibleMinAmount() const override;

    friend void ReadServerValue(const Json& value, UnitComponentDroptableMetadata& out);
};

class Reward
{
public:
    virtual ~Reward() = default;

    std::string id;
    eRewardType type = eRewardType::Chest;
    std::int32_t amount = 0;
    // Only droptables read by name carry one.
    std::shared_ptr<const Metadata> metadata;

    const DroptableMetadata* droptableMetadata() const
    {
        return dynamic_cast<const DroptableMetadata*>(metadata.get());
    }

    // The plain keys, the type by name; metadata as it was read.
    Json ToJson() const;
};

class RewardResult : public Reward
{
public:
    // The player's balance of the item after the grant; only logged.
    std::int32_t newBalance = 0;
    bool bonusApplied = false;
};

using RewardPtr = std::shared_ptr<const Reward>;

// One reward object: a `RewardResult` when it has "newBalance", else a `Reward`; a droptable named by text
// gets its metadata. Anything but an object reads as empty.
void ReadServerValue(const Json& value, RewardPtr& out);
// An array of rewards; entries that are not objects are skipped.
void ReadServerValue(const Json& value, std::vector<RewardPtr>& out);

struct RewardsResponse
{
    std::vector<RewardPtr> requestedRewards;
    std::vector<RewardPtr> actualRewards;

    // The first granted reward of that kind, or null.
    const Reward* GetResultFor(eRewardType type) const;

    friend void ReadServerValue(const Json& value, RewardsResponse& out);
};

// The granted entries that were read as results.
std::vector<std::shared_ptr<const RewardResult>> RewardResultsOf(const std::vector<RewardPtr>& rewards);

} // namespace sf
