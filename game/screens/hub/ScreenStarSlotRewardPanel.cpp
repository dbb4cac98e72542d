/*
 * Builds the reward list of a star-slot chest and takes it down again. LoadRewards merges the raw
 * rewards into lines, picks an entry asset by each line's type, and lets the created entry fill
 * itself through the virtual SetRewardConsolidatedInfo. The panel remembers the entries it
 * created, and ReleaseRewards hands them back to AssetLoader before a reload and when the panel is
 * destroyed.
 */
#include "game/screens/hub/ScreenStarSlotRewardPanel.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/RewardIcon.h"
#include "game/progression/ServerCachedData.h"

#include <fmt/format.h>

namespace sf
{

void ScreenStarSlotReward::RegisterType(TypeBuilder<ScreenStarSlotReward>& type)
{
    type.Field("_titleText", &ScreenStarSlotReward::_titleText, "what the line gives")
        .Field("_valueText", &ScreenStarSlotReward::_valueText, "how many, or the range");
}

// Writes only the amount. The title is left to the overrides, which call this first and then add
// what is particular to their kind.
void ScreenStarSlotReward::SetRewardConsolidatedInfo(const RewardConsolidation& reward, const ServerCachedData& cache)
{
    (void)cache;
    if (UIText* value = _valueText.Get())
        value->SetText(reward.GetAmountText());
}

std::string ScreenStarSlotReward::titleText() const
{
    return _titleText.Get() ? _titleText.Get()->text() : "";
}

std::string ScreenStarSlotReward::valueText() const
{
    return _valueText.Get() ? _valueText.Get()->text() : "";
}

void ScreenStarSlotRewardCurrency::RegisterType(TypeBuilder<ScreenStarSlotRewardCurrency>& type)
{
    type.Inherits<ScreenStarSlotReward>().Field("_icon", &ScreenStarSlotRewardCurrency::_icon, "the currency's icon");
}

void ScreenStarSlotRewardCurrency::SetRewardConsolidatedInfo(const RewardConsolidation& reward,
                                                             const ServerCachedData& cache)
{
    ScreenStarSlotReward::SetRewardConsolidatedInfo(reward, cache);
    // A currency without a "Name" text shows its raw id, so the line is never left without a title
    // for lack of a translation.
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::Currency, reward.id(), "Name").value_or(reward.id()));
    if (UIImage* icon = _icon.Get())
        icon->SetSprite(RewardIcon::GetIconId(cache, reward.type(), reward.id(), true, eSize::Medium));
}

void ScreenStarSlotRewardUnitComponent::RegisterType(TypeBuilder<ScreenStarSlotRewardUnitComponent>& type)
{
    type.Inherits<ScreenStarSlotReward>();
}

void ScreenStarSlotRewardUnitComponent::SetRewardConsolidatedInfo(const RewardConsolidation& reward,
                                                                  const ServerCachedData& cache)
{
    ScreenStarSlotReward::SetRewardConsolidatedInfo(reward, cache);
    // The title is one shared text and the reward's id is not used, because a token line stands
    // for the tokens of several components together.
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "UnitComponentTitle").value_or(""));
}

void ScreenStarSlotRewardPanel::RegisterType(TypeBuilder<ScreenStarSlotRewardPanel>& type)
{
    type.Field("_title", &ScreenStarSlotRewardPanel::_title, "the panel's heading")
        .Field("_scrollRect", &ScreenStarSlotRewardPanel::_scrollRect, "the entries go under its content");
}

void ScreenStarSlotRewardPanel::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenStarSlot, "RewardsTitle").value_or(""));
}

void ScreenStarSlotRewardPanel::OnDestroy()
{
    ReleaseRewards();
}

void ScreenStarSlotRewardPanel::ReleaseRewards()
{
    // An entry whose Ref no longer resolves is skipped, so one destroyed elsewhere is not released
    // here.
    for (Ref<ScreenStarSlotReward>& reward : _rewards)
        if (ScreenStarSlotReward* live = reward.Get())
            AssetLoader::ReleaseInstantiate(&live->gameObject());
    // Dropping the Refs as well makes a second call do nothing, as when OnDestroy follows an
    // explicit release.
    _rewards.clear();
}

void ScreenStarSlotRewardPanel::LoadRewards(const std::vector<RewardPtr>& rewards, const ServerCachedData& cache)
{
    // Must come before anything is created: the loop below appends to _rewards, so a second load
    // would otherwise show both chests' lines.
    ReleaseRewards();
    UIScrollRect* scroll = _scrollRect.Get();
    // Without a scroll rect, or with one that has no content, the entries go directly under the
    // panel's own object.
    GameObject* parent = scroll && scroll->content() ? &scroll->content()->gameObject() : &gameObject();
    const RewardConsolidationCollection lines(rewards, {eRewardType::Token});
    for (const RewardConsolidation& line : lines.list())
    {
        // A Token line gets the unit component entry and a VirtualCurrency line the currency
        // entry. Any other type gives null and is skipped below. A new reward kind needs a branch
        // here as well as its own entry asset.
        const char* key = line.type() == eRewardType::Token             ? kUnitComponentAssetKey
                          : line.type() == eRewardType::VirtualCurrency ? kCurrencyAssetKey
                                                                        : nullptr;
        if (key == nullptr)
        {
            DebugEx::LogWarning(
                DebugLoggerChannels::kScreen,
                fmt::format("A chest's {} reward has no line in the star slot; it is not shown", ToText(line.type())));
            continue;
        }
        auto* entry = AssetLoader::InstantiateObject<ScreenStarSlotReward>(std::string(key), parent);
        // A failed creation drops just this line, so _rewards can be shorter than the consolidated
        // list.
        if (entry == nullptr)
            continue;
        entry->SetRewardConsolidatedInfo(line, cache);
        _rewards.emplace_back(entry);
    }
}

// Leaves out entries that are gone. The raw pointers should not be kept across LoadRewards or
// ReleaseRewards, which release the objects behind them.
std::vector<ScreenStarSlotReward*> ScreenStarSlotRewardPanel::rewards() const
{
    std::vector<ScreenStarSlotReward*> live;
    for (const Ref<ScreenStarSlotReward>& reward : _rewards)
        if (ScreenStarSlotReward* entry = reward.Get())
            live.push_back(entry);
    return live;
}

} // namespace sf
