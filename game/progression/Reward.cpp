/*
 * Reads rewards from server JSON, writes them back as JSON and works out the range a droptable can
 * give. One reward object becomes a plain reward or a granted result, and both go through
 * ReadRewardFields, which also picks the metadata class for a droptable. The list reader drops
 * entries that came out empty, and code that walks a response's rewards relies on that. Kinds are
 * accepted as a number or a name, but only a name leads to metadata.
 */
#include "game/progression/Reward.h"

#include "engine/core/DebugEx.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{
namespace
{

// Without a "type" key the target keeps the value it had, which for a new reward or droptable is
// Chest. An unknown number or name throws instead of falling back.
void ReadRewardType(const Json& object, eRewardType& out)
{
    const Json* value = ServerJson::Find(object, "type");
    if (value == nullptr)
        return;
    if (value->is_number_integer())
    {
        std::int32_t number = 0;
        ServerJson::ReadAt(*value, "type", number);
        // Checked before the cast so that no value outside the enum is stored. VirtualCurrency
        // serves as the highest value, so a kind placed after it needs this bound moved.
        if (number < 0 || number > static_cast<std::int32_t>(eRewardType::VirtualCurrency))
            throw ServerDataError("type: " + std::to_string(number) + " is no reward kind");
        out = static_cast<eRewardType>(number);
        return;
    }
    std::string text;
    ServerJson::ReadAt(*value, "type", text);
    if (!EnumFromText(text, out))
        throw ServerDataError("type: '" + text + "' is no reward kind");
}

void ReadDroptableFields(const Json& value, DroptableMetadata& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "id", out.id);
    ReadRewardType(value, out.type);
    ServerJson::Read(value, "minPulls", out.minPulls);
    ServerJson::Read(value, "maxPulls", out.maxPulls);
    ServerJson::Read(value, "chancePercentage", out.chancePercentage);
}

void ReadRewardFields(const Json& value, Reward& out)
{
    ServerJson::Read(value, "id", out.id);
    ReadRewardType(value, out.type);
    ServerJson::Read(value, "amount", out.amount);
    // The key is looked up again because out.type no longer tells whether the kind came as text or
    // as a number.
    const Json* typeValue = ServerJson::Find(value, "type");
    const Json* metadata = ServerJson::Find(value, "metadata");
    // Only a droptable named by text carries metadata: the server writes kinds by name.
    if (typeValue == nullptr || !typeValue->is_string() || out.type != eRewardType::Droptable || metadata == nullptr)
        return;
    // The class must be chosen before the metadata is read, so the drawn kind is peeked at here.
    // Only the text "Token" gives the class with rarity and token counts; a number or another name
    // gives the plain one.
    const Json* drawnType = ServerJson::Find(*metadata, "type");
    if (drawnType != nullptr && drawnType->is_string() && drawnType->get<std::string>() == "Token")
    {
        auto read = std::make_shared<UnitComponentDroptableMetadata>();
        ServerJson::ReadAt(*metadata, "metadata", *read);
        out.metadata = std::move(read);
    }
    else
    {
        auto read = std::make_shared<DroptableMetadata>();
        ServerJson::ReadAt(*metadata, "metadata", *read);
        out.metadata = std::move(read);
    }
}

} // namespace

std::string_view SizeName(eSize size)
{
    switch (size)
    {
    case eSize::Small:
        return "Small";
    case eSize::Medium:
        return "Medium";
    case eSize::Large:
        return "Large";
    case eSize::ExtraLarge:
        return "ExtraLarge";
    case eSize::None:
        break;
    }
    return "";
}

// Below 100 percent the droptable may give nothing, so the lower bound falls to 0: minPulls 2
// gives 2 at a chance of 100 and 0 at 99.
std::int32_t DroptableMetadata::GetLowestPossibleMinAmount() const
{
    return chancePercentage == 100 ? minPulls : 0;
}

std::int32_t DroptableMetadata::GetHighestPossibleMinAmount() const
{
    return maxPulls;
}

// Each pull gives a number of tokens, so the bounds multiply: 2 to 3 pulls of 5 to 10 tokens give
// 10 to 30, or 0 to 30 when the chance is below 100.
std::int32_t UnitComponentDroptableMetadata::GetLowestPossibleMinAmount() const
{
    return chancePercentage == 100 ? minPulls * minTokens : 0;
}

std::int32_t UnitComponentDroptableMetadata::GetHighestPossibleMinAmount() const
{
    return maxPulls * maxTokens;
}

void ReadServerValue(const Json& value, DroptableMetadata& out)
{
    ReadDroptableFields(value, out);
}

void ReadServerValue(const Json& value, UnitComponentDroptableMetadata& out)
{
    ReadDroptableFields(value, out);
    ServerJson::Read(value, "rarity", out.rarity);
    ServerJson::Read(value, "minTokens", out.minTokens);
    ServerJson::Read(value, "maxTokens", out.maxTokens);
}

// Not virtual, so a RewardResult is written without its balance and bonus flag. Token fields are
// added only when the metadata is of the token class.
Json Reward::ToJson() const
{
    Json json = {{"id", id}, {"type", ToText(type)}, {"amount", amount}};
    if (const DroptableMetadata* droptable = droptableMetadata())
    {
        Json meta = {{"id", droptable->id},
                     {"type", ToText(droptable->type)},
                     {"minPulls", droptable->minPulls},
                     {"maxPulls", droptable->maxPulls},
                     {"chancePercentage", droptable->chancePercentage}};
        if (const auto* tokens = dynamic_cast<const UnitComponentDroptableMetadata*>(droptable))
        {
            meta["rarity"] = tokens->rarity;
            meta["minTokens"] = tokens->minTokens;
            meta["maxTokens"] = tokens->maxTokens;
        }
        json["metadata"] = std::move(meta);
    }
    return json;
}

void ReadServerValue(const Json& value, RewardPtr& out)
{
    // Emptied first, so a value that is not an object doesn't leave an earlier reward in place.
    out.reset();
    if (!value.is_object())
        return;
    // The presence of the key decides, not its number: a balance of 0 still makes a RewardResult.
    if (ServerJson::Find(value, "newBalance") != nullptr)
    {
        auto result = std::make_shared<RewardResult>();
        ReadRewardFields(value, *result);
        ServerJson::Read(value, "newBalance", result->newBalance);
        ServerJson::Read(value, "bonusApplied", result->bonusApplied);
        out = std::move(result);
    }
    else
    {
        auto reward = std::make_shared<Reward>();
        ReadRewardFields(value, *reward);
        out = std::move(reward);
    }
}

void ReadServerValue(const Json& value, std::vector<RewardPtr>& out)
{
    ServerJson::ExpectArray(value);
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        RewardPtr reward;
        ServerJson::ReadAt(value[i], ServerJson::IndexName(i), reward);
        // An entry that is not an object would reach every screen as an empty reward.
        if (reward != nullptr)
            out.push_back(std::move(reward));
        else
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "Reward: skipped an entry that is not a reward object");
    }
}

// Dereferences each entry without a null test, which holds for lists filled by the array reader; a
// list built by hand must keep out nulls too.
const Reward* RewardsResponse::GetResultFor(eRewardType type) const
{
    for (const RewardPtr& reward : actualRewards)
        if (reward->type == type)
            return reward.get();
    return nullptr;
}

void ReadServerValue(const Json& value, RewardsResponse& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "requestedRewards", out.requestedRewards);
    ServerJson::Read(value, "actualRewards", out.actualRewards);
}

std::vector<std::shared_ptr<const RewardResult>> RewardResultsOf(const std::vector<RewardPtr>& rewards)
{
    std::vector<std::shared_ptr<const RewardResult>> results;
    // The cast yields null for plain rewards, which are left out. The results share ownership with
    // the source list and stay valid after it is gone.
    for (const RewardPtr& reward : rewards)
        if (auto result = std::dynamic_pointer_cast<const RewardResult>(reward))
            results.push_back(std::move(result));
    return results;
}

} // namespace sf
