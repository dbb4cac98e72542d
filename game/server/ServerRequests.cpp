/*
 * Turns request parameters into the JSON objects that server functions receive. Each override
 * first calls its direct base's ToJson, a chain that ends with PlayerIdRequest writing "playerId",
 * and then adds its own keys to the returned object. Leaving out the base call would drop the
 * player id and every other inherited key.
 */
#include "game/server/ServerRequests.h"

namespace sf
{

Json ActiveUnitLoadoutRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["activeUnitLoadoutKey"] = activeUnitLoadoutKey;
    return json;
}

Json UnitComponentRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["unitComponentId"] = unitComponentId;
    return json;
}

Json UnitLoadoutComponentRequest::ToJson() const
{
    Json json = UnitComponentRequest::ToJson();
    json["unitLoadoutKey"] = unitLoadoutKey;
    return json;
}

Json UnitLoadoutNameRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["unitLoadoutKey"] = unitLoadoutKey;
    json["name"] = name;
    return json;
}

Json ClaimReputationLevelRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["level"] = level;
    return json;
}

Json CompleteBattleRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["battleId"] = battleId;
    json["score"] = score;
    json["position"] = position;
    json["numberOfPlayers"] = numberOfPlayers;
    return json;
}

Json StarSystemSlotRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    json["slotIndex"] = slotIndex;
    return json;
}

Json DebugRewardsRequest::ToJson() const
{
    Json json = PlayerIdRequest::ToJson();
    Json list = Json::array();
    // Null entries are skipped, so the array can be shorter than rewards: three entries with one
    // null send two. When none remain, "rewards" is still sent as an empty array.
    for (const RewardPtr& reward : rewards)
        if (reward != nullptr)
            list.push_back(reward->ToJson());
    json["rewards"] = std::move(list);
    return json;
}

} // namespace sf
