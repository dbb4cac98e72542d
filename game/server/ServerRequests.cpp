/*
 * Turns request objects into the JSON parameters of server functions. Each ToJson here first calls
 * the one of its base, so the root of the chain writes the player id, then adds its own fields
 * under the protocol's key constants. A call builds a new Json by value and leaves the request
 * unchanged.
 */
#include "game/server/ServerRequests.h"

namespace sf
{

namespace key = protocol::key;

Json ActiveUnitLoadoutRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json[key::kActiveUnitLoadoutKey] = activeUnitLoadoutKey;
    return json;
}

Json UnitComponentRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json[key::kUnitComponentId] = unitComponentId;
    return json;
}

Json UnitLoadoutComponentRequest::ToJson() const
{
    // Starting from UnitComponentRequest brings in both the player id and the component id.
    Json json = UnitComponentRequest::ToJson();
    json[key::kUnitLoadoutKey] = unitLoadoutKey;
    return json;
}

Json UnitLoadoutNameRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json[key::kUnitLoadoutKey] = unitLoadoutKey;
    json[key::kName] = name;
    return json;
}

Json ClaimReputationLevelRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json[key::kLevel] = level;
    return json;
}

Json CompleteBattleRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    protocol::WriteCompleteBattleParams(completion, json);
    return json;
}

Json StarSystemSlotRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json[key::kSlotIndex] = slotIndex;
    return json;
}

Json DebugRewardsRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    // Null rewards are skipped, so the list can be shorter than `rewards`; when nothing remains,
    // the key still carries an empty array.
    Json list = Json::array();
    for (const RewardPtr& reward : rewards)
        if (reward != nullptr)
            list.push_back(reward->ToJson());
    json[key::kRewards] = std::move(list);
    return json;
}

} // namespace sf
