#pragma once
// A slot's look while its chest unlocks: a countdown to the unlock time, whose end it reports.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/UtcClock.h"

namespace sf
{

class ScreenSharedUIDateTimeCountdown;

class ScreenHubUIStarChestRewardsSlotButtonStateUnlocking final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking>& type);

    void SetUnlockDateTime(UtcClock::TimePoint unlockDateTime);
    EventSink<> countdownExpiredEvent() { return _countdownExpiredEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ScreenSharedUIDateTimeCountdown> _countdown;
    Event<> _countdownExpiredEvent;
    ScopedConnection _expired;
};

} // namespace sf
