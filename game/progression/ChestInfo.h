#pragma once
// The chest table of the title data ("ChestInfo"): every chest's art id and what it can give.

#include "game/progression/Reward.h"

#include <string>
#include <vector>

namespace sf
{

struct Chest
{
    // The art id of the chest; its icons are named after it.
    std::string assetId;
    std::vector<RewardPtr> rewards;

    friend void ReadServerValue(const Json& value, Chest& out);
};

struct ChestInfo
{
    ServerMap<Chest> chests;

    // Null when the id is not in the table.
    const Chest* GetChestInfo(const std::string& id) const { return FindInServerMap(chests, id); }

    friend void ReadServerValue(const Json& value, ChestInfo& out);
};

} // namespace sf
