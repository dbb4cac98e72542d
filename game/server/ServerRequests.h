#pragma once
// The parameter objects of the server functions, under the protocol's keys.

#include "engine/core/Json.h"
#include "game/progression/Reward.h"
#include "protocol/BattleCompletion.h"
#include "protocol/ServerFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

struct PlayerIdRequest
{
    std::string playerId;

    virtual ~PlayerIdRequest() = default;
    virtual Json ToJson() const { return Json{{protocol::key::kPlayerId, playerId}}; }
};

struct ActiveUnitLoadoutRequest : PlayerIdRequest
{
    std::string activeUnitLoadoutKey;
    Json ToJson() const override;
};

struct UnitComponentRequest : PlayerIdRequest
{
    std::string unitComponentId;
    Json ToJson() const override;
};

// "unitComponentId" comes from the base, once.
struct UnitLoadoutComponentRequest : UnitComponentRequest
{
    std::string unitLoadoutKey;
    Json ToJson() const override;
};

struct UnitLoadoutNameRequest : PlayerIdRequest
{
    std::string unitLoadoutKey;
    std::string name;
    Json ToJson() const override;
};

struct ClaimReputationLevelRequest : PlayerIdRequest
{
    std::int32_t level = 0;
    Json ToJson() const override;
};

// Sends the completion's battle id, team score, the player's position and the number of users.
struct CompleteBattleRequest : PlayerIdRequest
{
    protocol::BattleCompletion completion;
    Json ToJson() const override;
};

struct StarSystemSlotRequest : PlayerIdRequest
{
    std::int32_t slotIndex = 0;
    Json ToJson() const override;
};

// Rewards go with their plain keys and the kind by name.
struct DebugRewardsRequest : PlayerIdRequest
{
    std::vector<RewardPtr> rewards;
    Json ToJson() const override;
};

} // namespace sf
