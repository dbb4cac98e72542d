/*
 * Hands the unlock time to a countdown widget and raises its own event when that widget expires,
 * so owners need not know the widget.
 */
#include "game/screens/hub/ScreenHubUIUnlockCountdown.h"

#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"

namespace sf
{

void ScreenHubUIUnlockCountdown::SetUnlockDateTime(UtcClock::TimePoint unlockDateTime)
{
    if (ScreenSharedUIDateTimeCountdown* countdown = _countdown.Get())
        countdown->SetUnlockTimestamp(unlockDateTime);
}

void ScreenHubUIUnlockCountdown::OnEnable()
{
    if (ScreenSharedUIDateTimeCountdown* countdown = _countdown.Get())
        _expired = countdown->expiredEvent().Subscribe([this] { _countdownExpiredEvent.Raise(); });
}

void ScreenHubUIUnlockCountdown::OnDisable()
{
    // Assigning an empty connection drops the subscription, so an expiry while disabled is not
    // passed on.
    _expired = {};
}

} // namespace sf
