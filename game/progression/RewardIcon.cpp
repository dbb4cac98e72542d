/*
 * Builds sprite names by joining fixed text, an asset id or the reward id, and a suffix for size
 * and state. Chests and unlock tags take their asset id from the cached title data, while the
 * other kinds need no lookup.
 */
#include "game/progression/RewardIcon.h"

#include "engine/core/DebugEx.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ServerCachedData.h"

#include <fmt/format.h>

namespace sf
{

std::string RewardIcon::GetIconId(const ServerCachedData& cache, eRewardType type, const std::string& id,
                                  bool isActivated, eSize size)
{
    // A greyed-out token at Medium gives "IconUnitComponentMediumDeactive". A size without a name
    // adds nothing.
    const std::string suffix = std::string(SizeName(size)) + (isActivated ? "" : "Deactive");
    switch (type)
    {
    case eRewardType::Chest:
    {
        // The chest info is null until the first refresh, and that case ends in the same warning
        // as an unknown id.
        const Chest* chest = cache.chestInfo() ? cache.chestInfo()->GetChestInfo(id) : nullptr;
        if (chest == nullptr)
        {
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral, fmt::format("RewardIcon: no chest '{}'", id));
            return "";
        }
        // Chest names carry the suffix in the middle, before "Sprite".
        return chest->assetId + "Closed" + suffix + "Sprite";
    }
    case eRewardType::Star:
        return "IconStar" + suffix;
    case eRewardType::Token:
        return "IconUnitComponent" + suffix;
    case eRewardType::Xp:
        return "IconReputation" + suffix;
    case eRewardType::UnlockTag:
    {
        const UnlockTagInfo* tag = cache.GetUnlockTagInfo(id);
        if (tag == nullptr)
        {
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral, fmt::format("RewardIcon: no unlock tag '{}'", id));
            return "";
        }
        return tag->assetId + suffix;
    }
    case eRewardType::VirtualCurrency:
        return "Icon" + id + suffix;
    case eRewardType::Droptable:
        break;
    }
    return "";
}

} // namespace sf
