#pragma once
// A level's reward on the reputation road: its picture, a line saying what it is, and either the claim
// button (reached, not claimed), a tick (claimed) or nothing (not reached). One view per reward kind the road
// gives: chests, currencies and component tokens.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/RewardTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace sf
{

class ButtonGenericImageAndText;
class GameObject;
class RectTransform;
struct Reward;
class ServerCachedData;
class UIImage;
class UIText;

class ScreenReputationSegmentReward : public Component
{
public:
    static constexpr float _kTitle2LineTopSize = 28.0f;
    static constexpr float _kButtonJumpHight = 70.0f;
    static void RegisterType(TypeBuilder<ScreenReputationSegmentReward>& type);

    // The view of that kind under `parent`; null, with a warning, for a kind the road does not show.
    static ScreenReputationSegmentReward* Load(eRewardType rewardType, GameObject& parent);
    static std::string AssetKeyFor(eRewardType rewardType);

    EventSink<> claimButtonPressedEvent() { return _claimButtonPressedEvent.sink(); }

    virtual void SetRewardInfo(const Reward& reward, const ServerCachedData& cache) = 0;
    // Claimed: the tick; reached: the claim button, jumping; else neither.
    void RefreshClaimedState(std::int32_t level, const ServerCachedData& cache);
    void SetClaimLoading(bool value);

    // Where the reward's picture sits, in canvas space: the gold coins fly from here.
    glm::vec2 contentPosition() const;
    RectTransform* rectTransform() const;
    ButtonGenericImageAndText* claimButton() const;
    bool isClaimButtonShown() const;
    bool isTickShown() const;
    bool isLockedVeilShown() const;
    UIText* descriptionText() const;

protected:
    void Awake() override;
    void SetDescription(const std::string& text);

    Ref<RectTransform> _contentTransform;
    Ref<ButtonGenericImageAndText> _claimButton;
    Ref<UIImage> _tickImage;
    Ref<UIText> _descriptionText;
    Ref<RectTransform> _rectTransform;
    // Dims a level not reached yet (optional).
    Ref<GameObject> _lockedVeil;

private:
    Event<> _claimButtonPressedEvent;
    ScopedConnection _claimClicked;
    bool _isClaimButtonJumping = false;
};

// A chest, opened on the chest-reward screen once claimed.
class ScreenReputationSegmentRewardChest final : public ScreenReputationSegmentReward
{
public:
    static void RegisterType(TypeBuilder<ScreenReputationSegmentRewardChest>& type);
    void SetRewardInfo(const Reward& reward, const ServerCachedData& cache) override;
    UIImage* iconImage() const;

private:
    Ref<UIImage> _iconImage;
};

// Gold and other currencies, claimed in place.
class ScreenReputationSegmentRewardCurrency final : public ScreenReputationSegmentReward
{
public:
    static void RegisterType(TypeBuilder<ScreenReputationSegmentRewardCurrency>& type);
    void SetRewardInfo(const Reward& reward, const ServerCachedData& cache) override;
    UIImage* iconImage() const;

private:
    Ref<UIImage> _iconImage;
};

// Tokens of a unit component, shown as the component's card: its rarity frame and picture, the level and
// tokens the player has (level 1 and none for a component not owned), or the reputation lock while the
// component cannot drop yet.
class ScreenReputationSegmentRewardUnitComponent final : public ScreenReputationSegmentReward
{
public:
    static void RegisterType(TypeBuilder<ScreenReputationSegmentRewardUnitComponent>& type);
    void SetRewardInfo(const Reward& reward, const ServerCachedData& cache) override;
    bool isReputationLocked() const { return _isReputationLocked; }
    UIText* cardLevelText() const;
    UIText* cardTokensText() const;
    bool isUpgradeShown() const;

private:
    Ref<UIImage> _cardFrameImage;
    Ref<UIImage> _cardIconImage;
    Ref<UIText> _cardLevelText;
    Ref<UIText> _cardTokensText;
    Ref<UIImage> _cardTokensFill;
    Ref<GameObject> _cardUpgradeIcon;
    Ref<GameObject> _lockedOverlay;
    Ref<UIText> _lockedLevelText;
    bool _isReputationLocked = false;
};

} // namespace sf
