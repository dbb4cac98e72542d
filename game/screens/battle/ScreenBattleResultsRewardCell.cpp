/*
 * Turns a granted reward into a filled-in cell for the results screen. LoadEntry picks an asset by
 * reward kind, instantiates it under the caller's parent and returns the cell component on its
 * root, still blank. The caller then passes the reward to SetRewardData, which writes the amount
 * and the icon and asks the subclass for its title through TitleFor. The kinds therefore differ
 * mainly in where their title text comes from, and the currency cell also switches its MVP tab.
 */
#include "game/screens/battle/ScreenBattleResultsRewardCell.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/Reward.h"
#include "game/progression/RewardIcon.h"
#include "game/screens/battle/ScreenBattleResultsUIMvpTab.h"

#include <fmt/format.h>

namespace sf
{

void ScreenBattleResultsRewardCell::RegisterType(TypeBuilder<ScreenBattleResultsRewardCell>& type)
{
    type.Field("_icon", &ScreenBattleResultsRewardCell::_icon, "the reward's icon")
        .Field("_title", &ScreenBattleResultsRewardCell::_title, "what the reward is")
        .Field("_count", &ScreenBattleResultsRewardCell::_count, "how much was granted")
        .Field("_iconAtlas", &ScreenBattleResultsRewardCell::_iconAtlas,
               "the atlas of the reward icons; empty when they are found by their bare ids")
        .Field("_fallbackIconSprite", &ScreenBattleResultsRewardCell::_fallbackIconSprite,
               "shown while the reward's icon is missing from the atlas");
}

void ScreenBattleResultsRewardCellStar::RegisterType(TypeBuilder<ScreenBattleResultsRewardCellStar>& type)
{
    type.Inherits<ScreenBattleResultsRewardCell>();
}

void ScreenBattleResultsRewardCellReputationXp::RegisterType(
    TypeBuilder<ScreenBattleResultsRewardCellReputationXp>& type)
{
    type.Inherits<ScreenBattleResultsRewardCell>();
}

void ScreenBattleResultsRewardCellCurrency::RegisterType(TypeBuilder<ScreenBattleResultsRewardCellCurrency>& type)
{
    type.Inherits<ScreenBattleResultsRewardCell>().Field("_mvpTab", &ScreenBattleResultsRewardCellCurrency::_mvpTab,
                                                         "shown when the MVP bonus raised the amount");
}

// The empty key doubles as the "no cell for this kind" answer that LoadEntry tests. A new kind
// needs a case here and an asset whose root object carries a ScreenBattleResultsRewardCell
// subclass.
std::string ScreenBattleResultsRewardCell::AssetKeyFor(eRewardType rewardType)
{
    switch (rewardType)
    {
    case eRewardType::Star:
        return kStarAssetKey;
    case eRewardType::Xp:
        return kReputationXpAssetKey;
    case eRewardType::VirtualCurrency:
        return kCurrencyAssetKey;
    default:
        return "";
    }
}

// The result is also null when the asset can't be instantiated or has no cell at its root, so
// callers must check it. A returned cell's object is given back through
// AssetLoader::ReleaseInstantiate.
ScreenBattleResultsRewardCell* ScreenBattleResultsRewardCell::LoadEntry(eRewardType rewardType, GameObject& parent)
{
    const std::string key = AssetKeyFor(rewardType);
    if (key.empty())
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("The results have no cell for a {} reward; it is not shown", ToText(rewardType)));
        return nullptr;
    }
    GameObject* instance = AssetLoader::InstantiateObject(key, &parent);
    auto* cell = instance != nullptr ? instance->GetComponent<ScreenBattleResultsRewardCell>() : nullptr;
    // The caller would get only null and could never release this instance, so it is released here
    // instead of being left behind under the parent.
    if (instance != nullptr && cell == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("\"{}\" has no reward cell at its root", key));
        AssetLoader::ReleaseInstantiate(instance);
    }
    return cell;
}

// The title, count and icon references are each optional, and a missing one skips only its own
// part. TitleFor is virtual, so the same steps serve every kind.
void ScreenBattleResultsRewardCell::SetRewardData(const RewardResult& rewardResult, const ServerCachedData& cache)
{
    if (UIText* title = _title.Get())
        title->SetText(TitleFor(rewardResult));
    if (UIText* count = _count.Get())
        count->SetText(std::to_string(rewardResult.amount));
    UIImage* icon = _icon.Get();
    if (icon == nullptr)
        return;
    const std::string iconId = RewardIcon::GetIconId(cache, rewardResult, true, eSize::Large);
    // With the atlas "Rewards" and the id "gold" this gives "Rewards/gold"; with no atlas it stays
    // "gold". An empty id stays empty instead of becoming "Rewards/", so the test below still sees
    // it as missing.
    std::string sprite = iconId.empty() || _iconAtlas.empty() ? iconId : _iconAtlas + "/" + iconId;
    UISystem* ui = UISystem::Find(world());
    // The fallback replaces a name that is empty, can't be looked up because there is no UI
    // system, or isn't in the sprite library. When no fallback is set, the name goes to the image
    // as it is, even if empty.
    if (!_fallbackIconSprite.empty() && (sprite.empty() || ui == nullptr || ui->sprites().Find(sprite) == nullptr))
        sprite = _fallbackIconSprite;
    icon->SetSprite(sprite);
}

UIImage* ScreenBattleResultsRewardCell::icon() const
{
    return _icon.Get();
}
UIText* ScreenBattleResultsRewardCell::title() const
{
    return _title.Get();
}
UIText* ScreenBattleResultsRewardCell::count() const
{
    return _count.Get();
}

std::string ScreenBattleResultsRewardCellStar::TitleFor(const RewardResult&) const
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "StarTitle").value_or("");
}

std::string ScreenBattleResultsRewardCellReputationXp::TitleFor(const RewardResult&) const
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "ReputationXpTitle").value_or("");
}

// The text is looked up by the reward's own id, and a currency without a name shows that id, where
// the star and XP titles would be blank.
std::string ScreenBattleResultsRewardCellCurrency::TitleFor(const RewardResult& rewardResult) const
{
    return TextDefs::GetText(eTextType::Currency, rewardResult.id, "Name").value_or(rewardResult.id);
}

void ScreenBattleResultsRewardCellCurrency::SetRewardData(const RewardResult& rewardResult,
                                                          const ServerCachedData& cache)
{
    // The base fills the common parts first. Its early return for a missing icon ends only the
    // base call, so the tab below is still updated.
    ScreenBattleResultsRewardCell::SetRewardData(rewardResult, cache);
    // The tab is set either way, so refilling the cell with a reward that had no bonus hides it
    // again.
    if (ScreenBattleResultsUIRewardCellMvpTab* tab = _mvpTab.Get())
        tab->SetShown(rewardResult.bonusApplied);
}

ScreenBattleResultsUIRewardCellMvpTab* ScreenBattleResultsRewardCellCurrency::mvpTab() const
{
    return _mvpTab.Get();
}

} // namespace sf
