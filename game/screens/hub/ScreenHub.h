#pragma once
// The home screen between battles: the player's ship turning on the water, the top bar, the chest slots,
// and the buttons to battle, to the shipyard, and to the two features still to come (invite, shop).
// Opened without initialise data; after a battle its chest slots play the stars flying in.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/StarSystem.h"
#include "game/screens/framework/ScreenBase.h"

namespace sf
{

class ButtonGenericImageAndText;
class NotificationBadge;
class OnboardingBlockerCollection;
class ScreenHubUIShopButton;
class ScreenHubUIStarChestRewards;
class ScreenSharedUITopBar;
class UnitUserDisplay;

class ScreenHub final : public ScreenBase
{
public:
    // Degrees about the vertical axis the displayed ship is turned by.
    static constexpr float _kUnitRotation = 135.0f;
    static constexpr const char* kFirstBattleLandId = "LandJorosRest";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* kLockedFeatureEvent = "Locked Feature Button Pressed";

    static void RegisterType(TypeBuilder<ScreenHub>& type);
    eScreenType screenType() const override { return eScreenType::Hub; }

    void EditUnitLoadoutButtonPressedHandler();
    void BattleButtonPressedHandler();
    void InviteButtonPressedHandler();
    void ShopButtonPressedHandler();

    ScreenHubUIStarChestRewards* starChestRewards() const;
    ScreenSharedUITopBar* topBar() const;
    UnitUserDisplay* unitUserDisplay() const;
    OnboardingBlockerCollection* onboardingCollection() const;
    NotificationBadge* editButtonNotificationBadge() const;

protected:
    Task<> Load() override;
    Task<> Unload() override;

private:
    void SetCaptions();
    void CreateUnitUserDisplay();
    void SlotPressedHandler(int slotIndex, eStarSystemSlotState state);
    // Lets the onboarding blockers of this screen move on.
    void ProgressOnboarding();
    // Back from an overlay (the star slot, the reputation road): what the player did there may start a step.
    void UncachePost() override;
    void SendLockedFeaturePressed(const char* featureName);

    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<ButtonGenericImageAndText> _battleButton;
    // Only for their captions; their presses are bound in the scene.
    Ref<ButtonGenericImageAndText> _editButton;
    Ref<ButtonGenericImageAndText> _inviteButton;
    Ref<ScreenHubUIShopButton> _shopButton;
    Ref<NotificationBadge> _editButtonNotificationBadge;
    Ref<ScreenSharedUITopBar> _topBar;
    Ref<ScreenHubUIStarChestRewards> _starChestRewards;
    Ref<UnitUserDisplay> _unitUserDisplay;
    ScopedConnection _slotPressed;
};

} // namespace sf
