/*
 * Drives a countdown text from the UTC clock. SetUnlockTimestamp stores the target and shows the
 * first text, then Update measures the time left until the target is reached, shows zero, stops
 * and raises the expired event.
 */
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

#include <cmath>

namespace sf
{
namespace
{
// Rounds towards positive infinity: 4.2 gives 5, and -4.2 gives -4.
std::int32_t CeilSeconds(ScreenSharedUIDateTimeCountdown::TimeSpan span)
{
    return static_cast<std::int32_t>(std::ceil(span.count()));
}
} // namespace

void ScreenSharedUIDateTimeCountdown::RegisterType(TypeBuilder<ScreenSharedUIDateTimeCountdown>& type)
{
    type.Field("countdownText", &ScreenSharedUIDateTimeCountdown::_countdownText, "the text (its own when not given)");
}

std::string ScreenSharedUIDateTimeCountdown::CountdownText(TimeSpan remaining)
{
    // A time already past would read "-4s".
    if (remaining.count() < 0.0)
        return TextDefs::GetCountdownText(0);
    return TextDefs::GetCountdownText(remaining + TimeSpan(1.0));
}

void ScreenSharedUIDateTimeCountdown::Show(const std::string& text)
{
    UIText* target = _countdownText.Get();
    // The fallback is looked up on each call and not stored, so countdownText() still returns null
    // for a component that uses its own object's text.
    if (target == nullptr)
        target = gameObject().GetComponent<UIText>();
    if (target != nullptr)
        target->SetText(text);
}

void ScreenSharedUIDateTimeCountdown::SetUnlockTimestamp(UtcClock::TimePoint unlockDateTime)
{
    _countdownTarget = unlockDateTime;
    // Set even for a past target, so that Update raises the event and a listener added right after
    // this call still hears it. Calling again with a new target restarts a finished countdown.
    _isRunning = true;
    _remainingTime = std::chrono::duration_cast<TimeSpan>(_countdownTarget - UtcClock::Now());
    _lastDisplayedSeconds = CeilSeconds(_remainingTime);
    Show(CountdownText(_remainingTime));
}

void ScreenSharedUIDateTimeCountdown::Update()
{
    if (!_isRunning)
        return;
    _remainingTime = std::chrono::duration_cast<TimeSpan>(_countdownTarget - UtcClock::Now());
    // The text changes once a second. A target already reached ends on the next frame even when the clock
    // has not moved since the set-up.
    const bool expired = _remainingTime.count() <= 0.0;
    if (_remainingTime.count() >= static_cast<double>(_lastDisplayedSeconds) && !expired)
        return;
    if (expired)
    {
        // Passes 0 directly, since CountdownText would add its extra second when exactly 0
        // remains.
        Show(TextDefs::GetCountdownText(0));
        // Cleared before the event, so a handler that sets a new target keeps its countdown
        // running.
        _isRunning = false;
        _lastDisplayedSeconds = CeilSeconds(_remainingTime);
        _expiredEvent.Raise();
        return;
    }
    Show(CountdownText(_remainingTime));
    _lastDisplayedSeconds = CeilSeconds(_remainingTime);
}

UIText* ScreenSharedUIDateTimeCountdown::countdownText() const
{
    return _countdownText.Get();
}

} // namespace sf
