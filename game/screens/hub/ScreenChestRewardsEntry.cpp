/*
 * Builds and fills the reward cards that both reward views of the chest screen show. LoadEntry
 * picks one of two assets by the kind of reward, SetRewardData fills the card from the reward and
 * the cached server data, and AnimateIn then scales it up. The two derived cards differ in what
 * they fill, while the title, the scaling and the tween's clean-up are shared in the base.
 */
#include "game/screens/hub/ScreenChestRewardsEntry.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/RewardIcon.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemInstance.h"
#include "game/ui/FillBarUI.h"
#include "game/units/ClientItemUnitUserComponent.h"

#include <fmt/format.h>

namespace sf
{

void ScreenChestRewardsEntry::RegisterType(TypeBuilder<ScreenChestRewardsEntry>& type)
{
    type.Field("_titleText", &ScreenChestRewardsEntry::_titleText, "\"3x Gold\"");
}

// The instance is the caller's to release: both views keep it in a Ref and later pass its object
// to AssetLoader::ReleaseInstantiate.
ScreenChestRewardsEntry* ScreenChestRewardsEntry::LoadEntry(eRewardType rewardType, GameObject& parent)
{
    if (!HasEntry(rewardType))
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("The chest screen has no entry for a {} reward; it is not shown", ToText(rewardType)));
        return nullptr;
    }
    // HasEntry lets through Token and VirtualCurrency alone, so whatever is not a Token is a
    // currency here. A kind added to HasEntry needs its own case, or it would load the currency
    // card.
    const char* key = rewardType == eRewardType::Token ? kUnitComponentAssetKey : kCurrencyAssetKey;
    return AssetLoader::InstantiateObject<ScreenChestRewardsEntry>(std::string(key), &parent);
}

// The base leaves the title as the asset has it; each derived card fills it in its override. The
// casts only mark the parameters as used.
void ScreenChestRewardsEntry::SetRewardData(const RewardResult& reward, const ServerCachedData& cache)
{
    (void)reward;
    (void)cache;
}

void ScreenChestRewardsEntry::AnimateIn(float delaySeconds)
{
    // A tween still running from an earlier call would write the same scale as the new one, so it
    // is stopped first.
    if (_animationTween)
        _animationTween->Kill();
    // Set at once rather than by the tween, so the card stays invisible during the delay. With a
    // delay of 0.3 s it starts to grow at 0.3 s and reaches full size at 0.55 s.
    transform().SetLocalScale(glm::vec3(0.0f));
    _animationTween = TweenLocalScale(transform(), glm::vec3(1.0f), _kAnimationInDuration);
    _animationTween->SetEase(eEase::OutBack).SetDelay(delaySeconds);
}

// The tween writes to this object's transform, so it must not outlive the object.
void ScreenChestRewardsEntry::OnDestroy()
{
    if (_animationTween)
        _animationTween->Kill();
}

std::string ScreenChestRewardsEntry::titleText() const
{
    return _titleText.Get() ? _titleText.Get()->text() : "";
}

void ScreenChestRewardsEntryCurrency::RegisterType(TypeBuilder<ScreenChestRewardsEntryCurrency>& type)
{
    type.Inherits<ScreenChestRewardsEntry>().Field("_icon", &ScreenChestRewardsEntryCurrency::_icon,
                                                   "the currency's icon, extra large");
}

void ScreenChestRewardsEntryCurrency::SetRewardData(const RewardResult& reward, const ServerCachedData& cache)
{
    // The raw id stands in for a name that has no text: an amount of 50 and the id "gems" would
    // give "50x gems".
    if (UIText* title = _titleText.Get())
        title->SetText(fmt::format("{}x {}", reward.amount,
                                   TextDefs::GetText(eTextType::Currency, reward.id, "Name").value_or(reward.id)));
    if (UIImage* icon = _icon.Get())
        icon->SetSprite(RewardIcon::GetIconId(cache, reward, true, eSize::ExtraLarge));
}

void ScreenChestRewardsEntryUnitComponent::RegisterType(TypeBuilder<ScreenChestRewardsEntryUnitComponent>& type)
{
    type.Inherits<ScreenChestRewardsEntry>()
        .Field("_cardFrame", &ScreenChestRewardsEntryUnitComponent::_cardFrame, "the card's frame, by rarity")
        .Field("_cardIcon", &ScreenChestRewardsEntryUnitComponent::_cardIcon, "the component's card picture")
        .Field("_levelText", &ScreenChestRewardsEntryUnitComponent::_levelText, "the player's level of it")
        .Field("_tokensText", &ScreenChestRewardsEntryUnitComponent::_tokensText, "tokens held / needed")
        .Field("_tokensFill", &ScreenChestRewardsEntryUnitComponent::_tokensFill, "tokens held against needed")
        .Field("_levelUpBadge", &ScreenChestRewardsEntryUnitComponent::_levelUpBadge,
               "shown when the tokens pay for a level-up")
        .Field("_raritySpritePrefix", &ScreenChestRewardsEntryUnitComponent::_raritySpritePrefix,
               "the frame sprite is this and the rarity");
}

void ScreenChestRewardsEntryUnitComponent::SetRewardData(const RewardResult& reward, const ServerCachedData& cache)
{
    if (UIText* title = _titleText.Get())
        title->SetText(fmt::format("{}x {}", reward.amount,
                                   TextDefs::GetText(eTextType::Item, reward.id, "Name").value_or(reward.id)));
    // Each lookup below may come back empty, and the card is still shown. A missing catalog item
    // logs a warning, keeps the asset's own picture and leaves the rarity and token figures to
    // their defaults.
    const auto catalogItem = cache.GetCatalogItem<ServerCatalogItemUnitUserComponent>(reward.id);
    const ServerCatalogItemUnitUserComponentCustomData* custom =
        catalogItem ? catalogItem->componentCustomData() : nullptr;
    if (catalogItem == nullptr)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("The catalog has no component \"{}\" to show on its card", reward.id));
    const ClientItemUnitUserComponent* client = catalogItem ? catalogItem->componentClientItem() : nullptr;
    if (UIImage* icon = _cardIcon.Get(); icon && client)
        icon->SetSprite(client->cardIconReference().key);
    // The clamp keeps the name within the frames 1 to 3: a rarity of 0 gives
    // "UI/Cards/CardRarity1" and one of 5 gives "UI/Cards/CardRarity3". Missing custom data counts
    // as rarity 1.
    if (UIImage* frame = _cardFrame.Get())
        frame->SetSprite(_raritySpritePrefix + std::to_string(std::clamp(custom ? custom->rarity : 1, 1, 3)));

    // Tokens may reach a component the player does not own yet: it shows as level 1 with no tokens.
    const auto* instance = dynamic_cast<const ServerItemInstanceUnitUserComponent*>(cache.FindInventoryItem(reward.id));
    // The cast is null both for an id that is not in the inventory and for an item of another
    // class, so either one shows as level 1 with no tokens.
    const int level = instance ? instance->level() : 1;
    const int tokens = instance ? instance->tokens() : 0;
    // The requirement is that of the next level, so a component at level 2 asks for level 3.
    // Without custom data it is -1, which the text and the bar below each handle.
    const int required = custom ? custom->GetRequiredTokensForLevel(level + 1) : -1;
    const int levelUps = custom ? custom->GetAllAvailableLevels(level, tokens) : 0;
    if (UIText* text = _levelText.Get())
        text->SetText(fmt::format(
            "{} {}", TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponent, "StatLevelName").value_or(""),
            level));
    // 12 tokens against 20 read "12/20"; with a requirement of zero or less only "12" is shown.
    if (UIText* text = _tokensText.Get())
        text->SetText(required > 0 ? fmt::format("{}/{}", tokens, required) : std::to_string(tokens));
    // The max turns a negative requirement into 0, so the bar is not given a negative upper bound.
    if (FillBarUI* fill = _tokensFill.Get())
        fill->SetFill(static_cast<float>(tokens), static_cast<float>(std::max(required, 0)));
    // Set in both directions, so a card filled a second time also loses a badge that no longer
    // applies.
    if (GameObject* badge = _levelUpBadge.Get())
        badge->SetActive(levelUps > 0);
}

// A card without this text field gives an empty string, which a caller cannot tell from a blank
// text.
std::string ScreenChestRewardsEntryUnitComponent::tokensText() const
{
    return _tokensText.Get() ? _tokensText.Get()->text() : "";
}

std::string ScreenChestRewardsEntryUnitComponent::levelText() const
{
    return _levelText.Get() ? _levelText.Get()->text() : "";
}

} // namespace sf
