#pragma once
// One chest slot of the hub: an empty background, or the chest with the look of its state (stars so far,
// locked with its unlock time, unlocking with a countdown, ready to open). Stars flown in by the panel
// count up here; the last one hands back to the panel, which then shows the slot as the cache has it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/StarSystem.h"
#include "game/progression/UtcClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sf
{

class ButtonGenericEmpty;
class IconSpewUI;
class ScreenHubUIStarChestRewardsSlotButtonStateLocked;
class ScreenHubUIStarChestRewardsSlotButtonStateOpen;
class ScreenHubUIStarChestRewardsSlotButtonStateUnacquired;
class ScreenHubUIStarChestRewardsSlotButtonStateUnlocking;
class UIImage;

class ScreenHubUIStarChestRewardsSlot final : public Component
{
public:
    static constexpr const char* kChestIconAppend = "ClosedMediumSprite";
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlot>& type);

    EventSink<ScreenHubUIStarChestRewardsSlot&> chestButtonPressedEvent() { return _chestButtonPressedEvent.sink(); }
    EventSink<ScreenHubUIStarChestRewardsSlot&> unlockingCountdownExpiredEvent()
    {
        return _unlockingCountdownExpiredEvent.sink();
    }
    EventSink<ScreenHubUIStarChestRewardsSlot&> iconSpewDisplayMaxEvent() { return _iconSpewDisplayMaxEvent.sink(); }

    // A chest whose id the star system does not know cannot be shown: logged, and the slot shows empty.
    void SetSlotFilled(eStarSystemSlotState slotState, const std::string& chestId, std::int32_t starCount,
                       UtcClock::TimePoint unlockDateTime);
    void SetSlotEmpty();

    bool isFilled() const { return _isFilled; }
    eStarSystemSlotState slotState() const { return _slotState; }
    std::int32_t starCount() const { return _starCount; }
    const std::optional<SlotChestInfo>& slotChestInfo() const { return _slotChestInfo; }
    IconSpewUI* iconSpew() const;
    UIImage* chestIcon() const;
    ScreenHubUIStarChestRewardsSlotButtonStateLocked* stateLocked() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(eStarSystemSlotState slotState, UtcClock::TimePoint unlockDateTime);
    void IconSpewTargetHitHandler();

    Event<ScreenHubUIStarChestRewardsSlot&> _chestButtonPressedEvent;
    Event<ScreenHubUIStarChestRewardsSlot&> _unlockingCountdownExpiredEvent;
    Event<ScreenHubUIStarChestRewardsSlot&> _iconSpewDisplayMaxEvent;

    Ref<GameObject> _background;
    Ref<ButtonGenericEmpty> _chestButton;
    Ref<UIImage> _chestIcon;
    Ref<GameObject> _buttonGlowBackground;
    Ref<GameObject> _buttonGlowOutline;
    Ref<ScreenHubUIStarChestRewardsSlotButtonStateUnacquired> _stateUnacquired;
    Ref<ScreenHubUIStarChestRewardsSlotButtonStateLocked> _stateLocked;
    Ref<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking> _stateUnlocking;
    Ref<ScreenHubUIStarChestRewardsSlotButtonStateOpen> _stateOpen;
    Ref<IconSpewUI> _iconSpew;
    std::optional<SlotChestInfo> _slotChestInfo;
    eStarSystemSlotState _slotState = eStarSystemSlotState::None;
    std::int32_t _starCount = 0;
    bool _isFilled = false;

    std::vector<ScopedConnection> _connections;
};

} // namespace sf
