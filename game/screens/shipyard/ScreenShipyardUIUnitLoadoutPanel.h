#pragma once
// The shipyard's upper panel: the loadout's name with its rename button, the ship's speed, health and
// damage against the equipped ship's, and the captain with its ability.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/TextEntrySession.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/screens/shipyard/ShipyardStats.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sf
{

class ScreenShipyardUIUnitLoadoutPanelStat final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitLoadoutPanelStat>& type);
    void SetTitle(const std::string& title);
    void SetValue(float value, float comparableValue);
    UIText* valueText() const { return _valueText.Get(); }

private:
    Ref<UIText> _titleText;
    Ref<UIText> _valueText;
};

class ScreenShipyardUIUnitLoadoutPanel final : public Component
{
public:
    static constexpr std::size_t kUsernameCharacterLimit = 12;

    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitLoadoutPanel>& type);

    EventSink<const std::string&> requestUsernameChangeEvent() { return _requestUsernameChangeEvent.sink(); }

    void SetUsername(const std::string& name);
    // Opens a text-entry session over the current name (at most 12 characters, one line).
    void StartEditing();
    void SetStats(const ShipyardLoadoutStats& stats);
    void SetCaptain(const std::string& captainId, std::int32_t captainLevel);

    const std::string& username() const { return _username; }
    bool isEditing() const { return _activeKeyboard.has_value(); }
    const TextEntrySession* activeKeyboard() const { return _activeKeyboard ? &*_activeKeyboard : nullptr; }
    ScreenShipyardUIUnitLoadoutPanelStat* statSpeed() const { return _statSpeed.Get(); }
    ScreenShipyardUIUnitLoadoutPanelStat* statHealth() const { return _statHealth.Get(); }
    ScreenShipyardUIUnitLoadoutPanelStat* statDamage() const { return _statDamage.Get(); }
    UIText* captainAttackLevelText() const { return _captainAttackLevelText.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowName();

    Event<const std::string&> _requestUsernameChangeEvent;
    Ref<UIText> _usernameText;
    Ref<ScreenShipyardUIUnitLoadoutPanelStat> _statSpeed;
    Ref<ScreenShipyardUIUnitLoadoutPanelStat> _statHealth;
    Ref<ScreenShipyardUIUnitLoadoutPanelStat> _statDamage;
    Ref<UIImage> _captainCharacterPortraitImage;
    Ref<UIImage> _captainAttackIconImage;
    Ref<UIText> _captainAttackNameText;
    Ref<UIText> _captainAttackLevelText;
    Ref<UIText> _captainLevelTitleText;
    // Shown while a name is being typed: what keys do.
    Ref<GameObject> _editingHint;
    std::string _username;
    std::optional<TextEntrySession> _activeKeyboard;
};

} // namespace sf
