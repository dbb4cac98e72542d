#pragma once
// The panel of the component screen: the component's name, description, portrait and rarity, its level
// and token progress, its stats at this level against the next, and the upgrade button. One kind per
// component type adds its stat bars; the screen fills it again from the cache after every upgrade.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

class ButtonGenericImage;
class ButtonGenericImageAndText;
class FillBarWithTextUI;
class ScreenShipyardComponentUIStatBar;
class ScreenShipyardComponentUIUpgradeBurst;
class ServerCatalogItemUnitUserComponent;
class UIImage;
class UIRaritySpriteSetter;
class UIText;
class UpgradeArrowAnimation;

class ScreenShipyardComponentUIPopup : public Component
{
public:
    enum class eUpgradeState
    {
        None = 0,
        UpgradeReady = 1,
        InsufficientTokens = 2,
        MaxedLevel = 3,
    };

    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeStrength = 20.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIPopup>& type);

    EventSink<> backButtonPressedEvent() { return _backButtonPressedEvent.sink(); }
    EventSink<> upgradeButtonPressedEvent() { return _upgradeButtonPressedEvent.sink(); }

    virtual void SetCatalogItem(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level,
                                std::int32_t tokens);
    virtual void LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem);

    // A position shake of the portrait that fades out; a running one stops first.
    void ShakePortrait();
    void PlayUpgradeEffects();

    eUpgradeState upgradeState() const { return _upgradeState; }
    ButtonGenericImageAndText* upgradeButton() const;
    UIImage* portraitImage() const;
    FillBarWithTextUI* levelBar() const { return _levelBar; }
    const std::vector<Ref<ScreenShipyardComponentUIUpgradeBurst>>& upgradeVfx() const { return _upgradeVfx; }
    bool isShaking() const { return _shakeTween != nullptr; }
    // The popup's stat bars, top first.
    virtual std::vector<ScreenShipyardComponentUIStatBar*> statBars() const = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Fills the kind's bars: `nextLevel` is min(level + 1, maximum level).
    virtual void SetStats(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level,
                          std::int32_t nextLevel, bool ready) = 0;
    // "{0}: {1}" with the stat's name (group UnitComponent) and its value.
    static std::string StatTitle(const char* nameId, const std::string& value);
    // Shows the sprite at its own size; each kind picks which of its sprites is the portrait.
    void ShowPortrait(const std::string& spriteKey) const;
    static std::string Difference(float value);

private:
    void SetLevelBar(std::int32_t level, std::int32_t tokens, std::int32_t next);
    void SetUpgradeButton(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level);
    void SetRarity(std::int32_t rarity);

    Event<> _backButtonPressedEvent;
    Event<> _upgradeButtonPressedEvent;
    Ref<UIText> _titleText;
    Ref<UIText> _descriptionText;
    Ref<UIImage> _portraitImage;
    Ref<UIText> _levelTitleText;
    Ref<UIText> _levelValueText;
    std::string _levelBarShineMaterial;
    Ref<UIRaritySpriteSetter> _raritySpriteSetterBackground;
    Ref<UIRaritySpriteSetter> _raritySpriteSetterTab;
    Ref<UIText> _rarityTabTitleText;
    Ref<ButtonGenericImageAndText> _upgradeButton;
    Ref<ButtonGenericImage> _backButton;
    std::vector<Ref<ScreenShipyardComponentUIUpgradeBurst>> _upgradeVfx;
    FillBarWithTextUI* _levelBar = nullptr;
    UpgradeArrowAnimation* _upgradeArrow = nullptr;
    eUpgradeState _upgradeState = eUpgradeState::None;

    TweenPtr _shakeTween;
    std::vector<ScopedConnection> _buttonConnections;
};

class ScreenShipyardComponentUIPopupHull final : public ScreenShipyardComponentUIPopup
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupHull>& type);
    void LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem) override;
    std::vector<ScreenShipyardComponentUIStatBar*> statBars() const override;

protected:
    void SetStats(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level, std::int32_t nextLevel,
                  bool ready) override;

private:
    Ref<ScreenShipyardComponentUIStatBar> _statBarSpeed;
    Ref<ScreenShipyardComponentUIStatBar> _statBarHp;
};

class ScreenShipyardComponentUIPopupWeapon final : public ScreenShipyardComponentUIPopup
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupWeapon>& type);
    void LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem) override;
    std::vector<ScreenShipyardComponentUIStatBar*> statBars() const override;

protected:
    void SetStats(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level, std::int32_t nextLevel,
                  bool ready) override;

private:
    Ref<ScreenShipyardComponentUIStatBar> _statBarDamage;
};

// Captains' characters carry no portrait art, so the captain shows its card picture, the same one its
// shipyard card shows.
class ScreenShipyardComponentUIPopupCaptain final : public ScreenShipyardComponentUIPopup
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupCaptain>& type);
    void LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem) override;
    std::vector<ScreenShipyardComponentUIStatBar*> statBars() const override;

protected:
    void SetStats(const ServerCatalogItemUnitUserComponent& catalogItem, std::int32_t level, std::int32_t nextLevel,
                  bool ready) override;

private:
    Ref<ScreenShipyardComponentUIStatBar> _statBarLevel;
};

} // namespace sf
