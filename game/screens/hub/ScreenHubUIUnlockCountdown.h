#pragma once
// What a chest's "unlocking" look does wherever it is shown: it points a date-time countdown at the unlock
// time and passes the countdown's end on. Each look registers the countdown under its own field name.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/UtcClock.h"

namespace sf
{

class ScreenSharedUIDateTimeCountdown;

class ScreenHubUIUnlockCountdown : public Component
{
public:
    void SetUnlockDateTime(UtcClock::TimePoint unlockDateTime);
    EventSink<> countdownExpiredEvent() { return _countdownExpiredEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    Ref<ScreenSharedUIDateTimeCountdown> _countdown;

private:
    Event<> _countdownExpiredEvent;
    ScopedConnection _expired;
};

} // namespace sf
