#pragma once
// The popup over the hub for one chest slot that is not ready to open from the hub: the chest, what it
// can give, and the slot's state (stars still needed, the unlock button, the countdown, or the open
// button once the countdown has run out).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/progression/StarSystem.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/hub/ScreenStarSlotRewardPanel.h"
#include "game/screens/hub/ScreenStarSlotStates.h"

#include <cstdint>
#include <memory>

namespace sf
{

class OnboardingBlockerCollection;
class ServerCachedData;
class UIImage;
class UIText;
class ScreenStarSlotRewardPanel;
class ScreenStarSlotStateLocked;
class ScreenStarSlotStateOpen;
class ScreenStarSlotStateUnacquired;
class ScreenStarSlotStateUnlocking;

class ScreenStarSlotInitialiseData final : public IScreenInitialiseData
{
public:
    explicit ScreenStarSlotInitialiseData(std::int32_t starSlotIndex) : _starSlotIndex(starSlotIndex) {}
    std::int32_t starSlotIndex() const { return _starSlotIndex; }

private:
    std::int32_t _starSlotIndex;
};

class ScreenStarSlot final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlot>& type);
    eScreenType screenType() const override { return eScreenType::StarSlot; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // Shows the one view of the slot's current state; `refreshOnboarding` lets the onboarding move on.
    void RefreshState(bool refreshOnboarding);
    void UnlockStarSystemSlotChest();
    void OpenStarSystemSlotChest();
    void BackButtonPressedHandler();

    std::int32_t starSlotIndex() const;
    // The view shown, by the state it stands for.
    eStarSystemSlotState shownState() const;
    ScreenStarSlotRewardPanel* rewardPanel() const { return _rewardPanel.Get(); }
    ScreenStarSlotStateLocked* stateLocked() const { return _stateLocked.Get(); }
    UIImage* chestIcon() const { return _chestIcon.Get(); }
    UIText* title() const { return _title.Get(); }

protected:
    void ActivatePre() override;
    void ActivatePost() override;
    Task<> Load() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> UnlockAsync();
    const ServerCachedData* CachedData() const;
    void ProgressOnboarding();

    std::shared_ptr<ScreenStarSlotInitialiseData> _initialiseData;
    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<UIText> _title;
    Ref<UIImage> _chestIcon;
    Ref<ScreenStarSlotRewardPanel> _rewardPanel;
    Ref<ScreenStarSlotStateUnacquired> _stateUnacquired;
    Ref<ScreenStarSlotStateLocked> _stateLocked;
    Ref<ScreenStarSlotStateUnlocking> _stateUnlocking;
    Ref<ScreenStarSlotStateOpen> _stateOpen;
    std::vector<ScopedConnection> _connections;
    bool _isUnlocking = false;
};

} // namespace sf
