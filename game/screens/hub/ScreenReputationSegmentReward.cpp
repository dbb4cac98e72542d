/*
 * Shows a level's reward as one of three views, a chest, a currency or a unit component card,
 * while the base class handles the tick, the veil and the claim button they share. Load turns the
 * reward kind into an asset key and returns the view found on the new instance, which the caller
 * then fills. SetRewardInfo writes the picture and texts, and RefreshClaimedState works out the
 * claim state from the cache; both can be called again after a claim. A click on the button only
 * raises an event, so no view talks to the server.
 */
#include "game/screens/hub/ScreenReputationSegmentReward.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/Reward.h"
#include "game/progression/RewardIcon.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemInstance.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/units/ClientItemUnitUserComponent.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{
namespace
{
// Null objects are ignored, which lets optional parts stay unset. SetActive is called only on a
// real change, so repeated refreshes do not toggle an object that is already in the right state.
void Show(GameObject* object, bool shown)
{
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}
// Switches the component's whole game object, not just the component; an unset reference is
// ignored.
template <typename T> void Show(const Ref<T>& ref, bool shown)
{
    if (T* component = ref.Get())
        Show(&component->gameObject(), shown);
}
bool IsShown(const GameObject* object)
{
    return object != nullptr && object->activeSelf();
}
// The callers here pass the reward's id as the fallback, so a reward without a text shows its id
// instead of a blank line.
std::string Text(eTextType type, const std::string& id, const char* subId, const std::string& fallback)
{
    return TextDefs::GetText(type, id, subId).value_or(fallback);
}
// Unlike Text, an unknown id gives an empty string here, so the caption or line stays blank.
std::string ReputationText(const char* id)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenReputation, id).value_or("");
}
} // namespace

void ScreenReputationSegmentReward::RegisterType(TypeBuilder<ScreenReputationSegmentReward>& type)
{
    type.Field("_contentTransform", &ScreenReputationSegmentReward::_contentTransform,
               "the reward's picture; coins fly from here")
        .Field("_claimButton", &ScreenReputationSegmentReward::_claimButton, "claims the level")
        .Field("_tickImage", &ScreenReputationSegmentReward::_tickImage, "shown once claimed")
        .Field("_descriptionText", &ScreenReputationSegmentReward::_descriptionText, "what the reward is")
        .Field("_rectTransform", &ScreenReputationSegmentReward::_rectTransform, "the view's own rectangle")
        .Field("_lockedVeil", &ScreenReputationSegmentReward::_lockedVeil, "dims a level not reached yet");
}

// An empty key means the road has no view for that kind, and Load relies on this to stop before
// instantiating. A new kind needs a case here and an asset with a class derived from this one at
// its root.
std::string ScreenReputationSegmentReward::AssetKeyFor(eRewardType rewardType)
{
    switch (rewardType)
    {
    case eRewardType::Chest:
        return "ScreenReputationSegmentRewardChest";
    case eRewardType::Token:
        return "ScreenReputationSegmentRewardUnitComponent";
    case eRewardType::VirtualCurrency:
        return "ScreenReputationSegmentRewardCurrency";
    default:
        return {};
    }
}

// The caller takes over the returned view and has to give its game object back through
// AssetLoader::ReleaseInstantiate, as the segment does in OnDestroy. Callers must expect null,
// both for a kind without a key and for an asset that fails to give a view.
ScreenReputationSegmentReward* ScreenReputationSegmentReward::Load(eRewardType rewardType, GameObject& parent)
{
    const std::string key = AssetKeyFor(rewardType);
    if (key.empty())
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("The reputation road shows no {} reward; the level has no reward view", ToText(rewardType)));
        return nullptr;
    }
    GameObject* instance = AssetLoader::InstantiateObject(key, &parent);
    auto* view = instance != nullptr ? instance->GetComponent<ScreenReputationSegmentReward>() : nullptr;
    // An instance without the view component would stay under the parent with nobody holding it,
    // so it is released before null is returned.
    if (instance != nullptr && view == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("\"{}\" has no reward view at its root", key));
        AssetLoader::ReleaseInstantiate(instance);
    }
    return view;
}

void ScreenReputationSegmentReward::Awake()
{
    if (ButtonGenericImageAndText* button = _claimButton.Get())
    {
        // The listener captures this and lives as long as _claimClicked, a member of the view. It
        // passes on no level, because the view does not store one.
        _claimClicked = button->AddListener([this] { _claimButtonPressedEvent.Raise(); });
        // Straight onto the caption: the button, hidden until a level is reached, finds its caption only
        // once it wakes, which can be after this.
        if (UIText* caption = button->gameObject().GetComponentInChildren<UIText>(true))
            caption->SetText(ReputationText("SegmentButtonTitleGet"));
    }
}

void ScreenReputationSegmentReward::SetDescription(const std::string& text)
{
    if (UIText* description = _descriptionText.Get())
        description->SetText(text);
}

// The level is in one of three states. With the player at level 5, a claimed level 3 shows the
// tick, an unclaimed level 3 shows the button, and level 6 shows the veil with neither.
void ScreenReputationSegmentReward::RefreshClaimedState(std::int32_t level, const ServerCachedData& cache)
{
    const ReputationRoadInfo* road = cache.reputationRoadInfo().get();
    const UserReputationRoadData* user = cache.userReputationRoad().get();
    // Without road or user data the level counts as claimed, so no claim button is offered on
    // incomplete data.
    const bool claimed = road == nullptr || user == nullptr || user->IsLevelClaimed(*road, level);
    const bool reached = cache.currentReputationLevel() >= level;
    const bool claimable = !claimed && reached;
    Show(_tickImage, claimed);
    Show(_lockedVeil.Get(), !reached);
    Show(_claimButton, claimable);
    ButtonGenericImageAndText* button = _claimButton.Get();
    // Jump once per showing: restarting the tween on each refresh would make the button stutter.
    if (button != nullptr && claimable && !_isClaimButtonJumping)
        button->PlayJumpTween(_kButtonJumpHight);
    // The flag follows the button's visibility: once the level stops being claimable it resets,
    // and the next showing jumps again.
    _isClaimButtonJumping = claimable;
}

void ScreenReputationSegmentReward::SetClaimLoading(bool value)
{
    if (ButtonGenericImageAndText* button = _claimButton.Get())
        button->SetLoadingActive(value);
}

// Falls back from the picture to the view's own rectangle, and to the origin when neither is set,
// so callers get a position in each case.
glm::vec2 ScreenReputationSegmentReward::contentPosition() const
{
    if (const RectTransform* content = _contentTransform.Get())
        return content->position();
    return _rectTransform.Get() != nullptr ? _rectTransform->position() : glm::vec2(0.0f);
}

bool ScreenReputationSegmentReward::isClaimButtonShown() const
{
    return _claimButton.Get() != nullptr && IsShown(&_claimButton->gameObject());
}

bool ScreenReputationSegmentReward::isLockedVeilShown() const
{
    return IsShown(_lockedVeil.Get());
}

bool ScreenReputationSegmentReward::isTickShown() const
{
    return _tickImage.Get() != nullptr && IsShown(&_tickImage->gameObject());
}

void ScreenReputationSegmentRewardChest::RegisterType(TypeBuilder<ScreenReputationSegmentRewardChest>& type)
{
    type.Inherits<ScreenReputationSegmentReward>().Field("_iconImage", &ScreenReputationSegmentRewardChest::_iconImage,
                                                         "the chest");
}

// The description is the chest's name alone; the reward's amount is not shown.
void ScreenReputationSegmentRewardChest::SetRewardInfo(const Reward& reward, const ServerCachedData& cache)
{
    SetDescription(Text(eTextType::Chest, reward.id, "Name", reward.id));
    if (UIImage* icon = _iconImage.Get())
        icon->SetSprite(RewardIcon::GetIconId(cache, reward, true, eSize::Large));
}

void ScreenReputationSegmentRewardCurrency::RegisterType(TypeBuilder<ScreenReputationSegmentRewardCurrency>& type)
{
    type.Inherits<ScreenReputationSegmentReward>().Field(
        "_iconImage", &ScreenReputationSegmentRewardCurrency::_iconImage, "the currency");
}

void ScreenReputationSegmentRewardCurrency::SetRewardInfo(const Reward& reward, const ServerCachedData& cache)
{
    // An amount of 500 with the name Gold reads "500x Gold".
    SetDescription(fmt::format("{}x {}", reward.amount, Text(eTextType::Currency, reward.id, "Name", reward.id)));
    if (UIImage* icon = _iconImage.Get())
        icon->SetSprite(RewardIcon::GetIconId(cache, reward, true, eSize::ExtraLarge));
}

void ScreenReputationSegmentRewardUnitComponent::RegisterType(
    TypeBuilder<ScreenReputationSegmentRewardUnitComponent>& type)
{
    type.Inherits<ScreenReputationSegmentReward>()
        .Field("_cardFrameImage", &ScreenReputationSegmentRewardUnitComponent::_cardFrameImage,
               "the card's frame, by rarity")
        .Field("_cardIconImage", &ScreenReputationSegmentRewardUnitComponent::_cardIconImage, "the component")
        .Field("_cardLevelText", &ScreenReputationSegmentRewardUnitComponent::_cardLevelText, "the owned level")
        .Field("_cardTokensText", &ScreenReputationSegmentRewardUnitComponent::_cardTokensText,
               "tokens out of the next level's")
        .Field("_cardTokensFill", &ScreenReputationSegmentRewardUnitComponent::_cardTokensFill,
               "tokens towards the next level")
        .Field("_cardUpgradeIcon", &ScreenReputationSegmentRewardUnitComponent::_cardUpgradeIcon,
               "shown while the tokens pay for a level-up")
        .Field("_lockedOverlay", &ScreenReputationSegmentRewardUnitComponent::_lockedOverlay,
               "the reputation lock over the card")
        .Field("_lockedLevelText", &ScreenReputationSegmentRewardUnitComponent::_lockedLevelText,
               "the level that unlocks it");
}

bool ScreenReputationSegmentRewardUnitComponent::isUpgradeShown() const
{
    return IsShown(_cardUpgradeIcon.Get());
}

// Fills the card in one of two ways: locked, with the name and unlock level only, or open, with
// the player's level and tokens. As the segment calls this again after a claim, each branch sets
// the visibility of all the parts that differ, so a card can change from locked to open without
// leftovers.
void ScreenReputationSegmentRewardUnitComponent::SetRewardInfo(const Reward& reward, const ServerCachedData& cache)
{
    // The cast gives null for an item that is not a unit component. The card then uses fallbacks:
    // unlock level 0, the lowest rarity frame and no next level.
    const auto* item = dynamic_cast<const ServerCatalogItemUnitUserComponent*>(cache.FindCatalogItem(reward.id));
    const ServerCatalogItemUnitUserComponentCustomData* data = item ? item->componentCustomData() : nullptr;
    const std::string name = Text(eTextType::Item, reward.id, "Name", reward.id);
    const std::int32_t unlockLevel = data ? data->dropTableUnlockReputationLevel : 0;
    // The comparison is strict: with an unlock level of 6, a player at level 5 sees the lock and a
    // player at level 6 does not.
    _isReputationLocked = cache.currentReputationLevel() < unlockLevel;

    // The clamp keeps the sprite name within CardRarity1 to CardRarity3: a rarity of 0 uses the
    // first frame and a rarity of 5 the third.
    if (UIImage* frame = _cardFrameImage.Get())
        frame->SetSprite(fmt::format("UI/Cards/CardRarity{}", std::clamp(data ? data->rarity : 1, 1, 3)));
    if (UIImage* icon = _cardIconImage.Get())
    {
        const ClientItemUnitUserComponent* client = item ? item->componentClientItem() : nullptr;
        // With no icon reference the image keeps the sprite it already has.
        if (client != nullptr && !client->cardIconReference().empty())
            icon->SetSprite(client->cardIconReference().key);
    }
    Show(_lockedOverlay.Get(), _isReputationLocked);
    if (_isReputationLocked)
    {
        // Two lines: the name at a reduced size, then the locked title. The cast drops the
        // decimals, so the tag reads size=28. The token amount is left out while the card is
        // locked.
        SetDescription(fmt::format("<size={}>{}</size>\n{}", static_cast<int>(_kTitle2LineTopSize), name,
                                   ReputationText("SegmentRewardUnitComponentLockedTitle")));
        if (UIText* locked = _lockedLevelText.Get())
            locked->SetText(std::to_string(unlockLevel));
        // The level, tokens, fill and upgrade icon describe an open card, so they are hidden
        // before returning; the open branch below turns them back on.
        Show(_cardLevelText, false);
        Show(_cardTokensText, false);
        Show(_cardTokensFill, false);
        Show(_cardUpgradeIcon.Get(), false);
        return;
    }

    SetDescription(fmt::format("{}x {}", reward.amount, name));
    // A component not owned yet reads as level 1 with no tokens.
    const auto owned = cache.GetInventoryItem<ServerItemInstanceUnitUserComponent>(reward.id);
    const std::int32_t level = owned ? owned->level() : 1;
    const std::int32_t tokens = owned ? owned->tokens() : 0;
    const std::int32_t levelUps = owned ? owned->GetAvailableLevelUpCount(cache) : 0;
    // The cost is looked up for the level after the owned one, so a component at level 3 asks for
    // level 4. Zero or less is treated below as having no next level, and -1 stands in when there
    // is no catalog data.
    const std::int32_t nextTokens = data ? data->GetRequiredTokensForLevel(level + 1) : -1;
    Show(_cardLevelText, true);
    Show(_cardTokensText, true);
    Show(_cardTokensFill, true);
    if (UIText* levelText = _cardLevelText.Get())
        levelText->SetText(fmt::format(
            "{} {}",
            TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponentCard, "DefaultLevelTitle").value_or(""),
            level));
    if (UIText* tokensText = _cardTokensText.Get())
        tokensText->SetText(
            nextTokens > 0 ? fmt::format("{}/{}", tokens, nextTokens)
                           : TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponentCard, "MaxLevelReached")
                                 .value_or(""));
    // With 15 tokens of 20 the text reads "15/20" and the fill is 0.75; with 30 of 20 the text
    // reads "30/20" while the fill stops at 1. The test on nextTokens also keeps the division away
    // from zero and gives a full bar at the maximum level.
    if (UIImage* fill = _cardTokensFill.Get())
        fill->SetFillAmount(nextTokens > 0 ? std::clamp(static_cast<float>(tokens) / nextTokens, 0.0f, 1.0f) : 1.0f);
    // The icon follows the level-up count reported by the owned item, not the token comparison
    // above, and stays hidden for a component the player does not own.
    Show(_cardUpgradeIcon.Get(), levelUps > 0);
}

RectTransform* ScreenReputationSegmentReward::rectTransform() const
{
    return _rectTransform.Get();
}

ButtonGenericImageAndText* ScreenReputationSegmentReward::claimButton() const
{
    return _claimButton.Get();
}

UIText* ScreenReputationSegmentReward::descriptionText() const
{
    return _descriptionText.Get();
}

UIImage* ScreenReputationSegmentRewardChest::iconImage() const
{
    return _iconImage.Get();
}

UIImage* ScreenReputationSegmentRewardCurrency::iconImage() const
{
    return _iconImage.Get();
}

UIText* ScreenReputationSegmentRewardUnitComponent::cardLevelText() const
{
    return _cardLevelText.Get();
}

UIText* ScreenReputationSegmentRewardUnitComponent::cardTokensText() const
{
    return _cardTokensText.Get();
}

} // namespace sf
