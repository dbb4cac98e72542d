#pragma once
// A unit component's card: icon, rarity frame, and one of three overlays (owned with its level and card
// bar, still to be found, or locked behind a reputation level). The shipyard's cards add buttons; the
// reward and component screens show the base card as it is.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/UIRaritySpriteSetter.h"

#include <cstdint>
#include <string>

namespace sf
{

class GameObject;
class RectTransform;

// Level, the card bar toward the next level, and the upgrade icon while a level-up is possible.
class UIUnitComponentCardOverlayDefault final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIUnitComponentCardOverlayDefault>& type);
    // A negative next requirement means no next level: "MaxLevelReached" over a full bar.
    void Set(std::int32_t level, std::int32_t tokens, std::int32_t nextLevelTokenRequirement,
             std::int32_t levelUpsAvailable);

    UIText* levelValueText() const { return _levelValueText.Get(); }
    FillBarWithTextUI* fillBar() const { return _fillBar.Get(); }
    GameObject* upgradeIcon() const { return _upgradeIcon.Get(); }

private:
    Ref<UIText> _levelTitleText;
    Ref<UIText> _levelValueText;
    std::string _fillBarShineMaterial;
    Ref<GameObject> _upgradeIcon;
    Ref<FillBarWithTextUI> _fillBar;
};

class UIUnitComponentCardOverlayFindable final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIUnitComponentCardOverlayFindable>& type);
    void Set(bool isComingSoon);
    bool isComingsoon() const { return _isComingSoon; }
    UIText* stripTitle() const { return _stripTitle.Get(); }

private:
    Ref<UIText> _stripTitle;
    bool _isComingSoon = false;
};

class UIUnitComponentCardOverlayReputationLocked final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIUnitComponentCardOverlayReputationLocked>& type);
    void Set(std::int32_t requiredReputationLevel);
    UIText* stripIconValue() const { return _stripIconValue.Get(); }

private:
    Ref<UIText> _stripTitle;
    Ref<UIText> _stripIconValue;
};

enum class eUIUnitComponentCardOverlay
{
    None = 0,
    Default = 1,
    Findable = 2,
    ReputationLocked = 3,
};

class UIUnitComponentCard : public Component
{
public:
    static void RegisterType(TypeBuilder<UIUnitComponentCard>& type);

    // Also names the card's object by the id, so scripts and tests find a card by its component.
    void SetId(const std::string& id);
    // The card picture by sprite key (the definition's card icon reference).
    void LoadIcon(const std::string& reference);
    void UnloadIcon();
    void SetRarity(int rarity);
    // Each overlay setter shows its overlay and hides the other two.
    void SetDefaultOverlay(std::int32_t level, std::int32_t tokens, std::int32_t nextLevelTokenRequirement,
                           std::int32_t levelUpsAvailable);
    void SetFindableOverlay(bool isComingSoon);
    void SetReputationLockedOverlay(std::int32_t requiredReputationLevel);
    // A sideways punch saying "not this one"; a running one is stopped first.
    void Shake();

    const std::string& id() const { return _id; }
    const std::string& iconSprite() const { return _iconSprite; }
    eUIUnitComponentCardOverlay overlay() const { return _overlay; }
    RectTransform* rectTransform() const { return _rectTransform; }
    UIUnitComponentCardOverlayDefault* overlayDefault() const { return _overlayDefault; }
    UIUnitComponentCardOverlayFindable* overlayFindable() const { return _overlayFindable; }
    UIUnitComponentCardOverlayReputationLocked* reputationLockedOverlay() const { return _reputationLockedOverlay; }
    bool isShaking() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowOverlay(eUIUnitComponentCardOverlay overlay);

    Ref<UIRaritySpriteSetter> _backgroundRaritySetter;
    Ref<UIImage> _iconImage;
    RectTransform* _rectTransform = nullptr;
    UIUnitComponentCardOverlayDefault* _overlayDefault = nullptr;
    UIUnitComponentCardOverlayFindable* _overlayFindable = nullptr;
    UIUnitComponentCardOverlayReputationLocked* _reputationLockedOverlay = nullptr;
    std::string _id;
    std::string _iconSprite;
    eUIUnitComponentCardOverlay _overlay = eUIUnitComponentCardOverlay::None;
    TweenPtr _shakeTween;
};

} // namespace sf
