#pragma once
// The shipyard: the active loadout's ship turning slowly above a table of hulls, weapons or captains.
// Selecting a card previews it on the ship with its stats against the equipped one; the card's buttons
// equip it or open its component screen; the loadout's name can be retyped. Every change goes through
// the backend and the screen then shows what the cache holds.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/framework/ScreenShipyardInitialiseData.h"
#include "game/screens/shipyard/ShipyardStats.h"
#include "game/units/UnitLoadouts.h"
#include "game/units/UnitTypes.h"
#include "game/world/units/UnitUserDisplay.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class OnboardingBlockerButton;
class OnboardingBlockerCollection;
class ScreenSharedUITopBar;
class ScreenShipyardUIUnitComponentCard;
class ScreenShipyardUIUnitComponentPanel;
class ScreenShipyardUIUnitLoadoutPanel;

class ScreenShipyard final : public ScreenBase
{
public:
    static constexpr float _kUnitRotation = 150.0f;
    static constexpr float kFadeSeconds = 0.5f;

    static void RegisterType(TypeBuilder<ScreenShipyard>& type);
    eScreenType screenType() const override { return eScreenType::Shipyard; }
    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    const UnitLoadout& activeLoadout() const { return _activeLoadout; }
    // The hull and weapon the ship shows now (the selected card in place of its slot).
    const UnitLoadoutComponents& previewComponents() const { return _previewComponents; }
    UnitUserDisplay* unitUserDisplay() const { return _unitUserDisplay.Get(); }
    ScreenShipyardUIUnitComponentPanel* unitComponentPanel() const { return _uiUnitComponentPanel; }
    ScreenShipyardUIUnitLoadoutPanel* unitLoadoutPanel() const { return _uiUnitLoadoutPanel; }
    const ScreenShipyardInitialiseData* initialiseData() const { return _initialiseData.get(); }
    bool isEquipping() const { return _isEquipping; }
    bool isRenaming() const { return _isRenaming; }

protected:
    Task<> Load() override;
    Task<> Unload() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadActiveLoadout();
    void ShowUnit(const UnitLoadoutComponents& components);
    void ReleaseUnit();
    void ShowLoadout(const UnitLoadoutComponents& components);
    void ComponentSelected(ScreenShipyardUIUnitComponentCard* card);
    void ComponentInfoRequested(ScreenShipyardUIUnitComponentCard* card);
    void ComponentEquipRequested(ScreenShipyardUIUnitComponentCard* card);
    Task<> EquipAsync(std::string componentId);
    void UsernameChangeRequested(const std::string& name);
    Task<> RenameAsync(std::string loadoutKey, std::string name);
    void ComponentLeveledUp(const std::string& componentId);
    // The onboarding steps take the shown cards and their buttons as the elements they lift, then move on.
    void RefreshOnboarding();
    // Whether the player has yet to make the equip the onboarding asks for; once made, the equip plays the
    // flamethrower's dialogue and then opens the battle select.
    bool IsEquipOnboardingRequirementMet() const;
    void ContinueEquipOnboarding(const std::string& componentId);

    std::shared_ptr<ScreenShipyardInitialiseData> _initialiseData;
    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<OnboardingBlockerButton> _onboardingBlockerUnitHullVikingLongshipInfo;
    Ref<OnboardingBlockerButton> _onboardingBlockerUnitWeaponFlamethrower;
    Ref<OnboardingBlockerButton> _onboardingBlockerUnitWeaponFlamethrowerEquip;
    std::string _unitWeaponFlamethrowerEquipedDialogueId;
    Ref<UnitUserDisplay> _unitUserDisplay;
    ScreenSharedUITopBar* _topBar = nullptr;
    ScreenShipyardUIUnitComponentPanel* _uiUnitComponentPanel = nullptr;
    ScreenShipyardUIUnitLoadoutPanel* _uiUnitLoadoutPanel = nullptr;
    UnitLoadout _activeLoadout;
    UnitLoadoutComponents _previewComponents;
    bool _isEquipping = false;
    bool _isRenaming = false;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
