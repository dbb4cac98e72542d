/*
 * Turns reward JSON into Reward values and writes rewards and grant results back as JSON.
 * ParseReward works field by field through two small readers that answer false plus a text, so it
 * stops at the first problem and passes that text on. On the way out the list writers call the
 * single-item writers, which keeps the keys and their order in one place per type. Only shape and
 * number range are judged here: whether an id exists or an amount makes sense is left to checks
 * such as the one in DebugGiveUserRewards.
 */
#include "backend/core/Reward.h"

#include <utility>

namespace sf::backend
{

namespace
{

// Writes `out` only on success, so a failed read leaves the field's default in place. JsonInt32
// decides what counts: 5 passes, while 5.0, "5" and 2147483648 are refused.
bool ReadInt(const Json& object, const char* key, std::int32_t& out, std::string& outError)
{
    const auto found = object.find(key);
    if (found == object.end())
    {
        outError = std::string("\"") + key + "\" is missing";
        return false;
    }
    const auto value = JsonInt32(*found);
    if (!value)
    {
        outError = std::string("\"") + key + "\" is not an int32";
        return false;
    }
    out = *value;
    return true;
}

// A missing key and a value of another type give the same message. An empty string is a string and
// passes.
bool ReadString(const Json& object, const char* key, std::string& out, std::string& outError)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
    {
        outError = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

} // namespace

// `outError` is written only on failure, so callers must look at the returned optional, not at the
// text. Keys it does not know are ignored.
std::optional<Reward> ParseReward(const Json& json, std::string& outError)
{
    if (!json.is_object())
    {
        outError = "a reward must be an object";
        return std::nullopt;
    }
    Reward reward;
    std::string typeName;
    if (!ReadString(json, "type", typeName, outError))
    {
        return std::nullopt;
    }
    const auto type = ParseRewardType(typeName);
    if (!type)
    {
        outError = "unknown reward type \"" + typeName + "\"";
        return std::nullopt;
    }
    reward.type = *type;
    // The client omits neither; content may leave them out where they mean nothing.
    if (json.contains("id") && !ReadString(json, "id", reward.id, outError))
    {
        return std::nullopt;
    }
    if (json.contains("amount") && !ReadInt(json, "amount", reward.amount, outError))
    {
        return std::nullopt;
    }
    // Metadata sent with another type is ignored, not refused. So `metadata` is set exactly when
    // the type is Droptable, and CheckDebugReward relies on that when it dereferences it.
    if (reward.type != eRewardType::Droptable)
    {
        return reward;
    }
    const auto metadata = json.find("metadata");
    if (metadata == json.end() || !metadata->is_object())
    {
        outError = "a Droptable needs a \"metadata\" object";
        return std::nullopt;
    }
    DroptableMetadata drop;
    std::string drawnType;
    // The chain stops at the first failing read, so the text names one key, for example: metadata:
    // "minPulls" is missing.
    if (!ReadString(*metadata, "id", drop.id, outError) || !ReadString(*metadata, "type", drawnType, outError) ||
        !ReadInt(*metadata, "minPulls", drop.minPulls, outError) ||
        !ReadInt(*metadata, "maxPulls", drop.maxPulls, outError) ||
        !ReadInt(*metadata, "chancePercentage", drop.chancePercentage, outError))
    {
        outError = "metadata: " + outError;
        return std::nullopt;
    }
    const auto drawn = ParseRewardType(drawnType);
    if (!drawn)
    {
        outError = "metadata: unknown reward type \"" + drawnType + "\"";
        return std::nullopt;
    }
    drop.type = *drawn;
    // With another drawn type these three keys are not read even when present, and the fields stay
    // 0.
    if (drop.type == eRewardType::Token && (!ReadInt(*metadata, "rarity", drop.rarity, outError) ||
                                            !ReadInt(*metadata, "minTokens", drop.minTokens, outError) ||
                                            !ReadInt(*metadata, "maxTokens", drop.maxTokens, outError)))
    {
        outError = "metadata: " + outError;
        return std::nullopt;
    }
    reward.metadata = std::move(drop);
    return reward;
}

// Writes id and amount even when they are empty or 0. The output has the shape ParseReward reads,
// including the rule that rarity and the token range appear only for Token draws.
Json RewardToJson(const Reward& reward)
{
    Json json{{"id", reward.id}, {"type", RewardTypeName(reward.type)}, {"amount", reward.amount}};
    if (reward.metadata)
    {
        const DroptableMetadata& drop = *reward.metadata;
        Json metadata{{"id", drop.id},
                      {"type", RewardTypeName(drop.type)},
                      {"minPulls", drop.minPulls},
                      {"maxPulls", drop.maxPulls},
                      {"chancePercentage", drop.chancePercentage}};
        if (drop.type == eRewardType::Token)
        {
            metadata["rarity"] = drop.rarity;
            metadata["minTokens"] = drop.minTokens;
            metadata["maxTokens"] = drop.maxTokens;
        }
        json["metadata"] = std::move(metadata);
    }
    return json;
}

Json RewardsToJson(const std::vector<Reward>& rewards)
{
    // Starts as an explicit array, so an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const Reward& reward : rewards)
    {
        array.push_back(RewardToJson(reward));
    }
    return array;
}

Json RewardResultToJson(const RewardResult& result)
{
    return Json{{"id", result.id},
                {"type", RewardTypeName(result.type)},
                {"amount", result.amount},
                {"newBalance", result.newBalance},
                {"bonusApplied", result.bonusApplied}};
}

Json RewardResultsToJson(const std::vector<RewardResult>& results)
{
    // Results keep the order in which they were granted, and no results give [].
    Json array = Json::array();
    for (const RewardResult& result : results)
    {
        array.push_back(RewardResultToJson(result));
    }
    return array;
}

} // namespace sf::backend
