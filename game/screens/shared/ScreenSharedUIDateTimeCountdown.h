#pragma once
// A text that counts down to a UTC moment ("2h 5m", "59s") and says once when it is reached. The star
// system's slots show their unlock timers with it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/UtcClock.h"

#include <chrono>
#include <cstdint>

namespace sf
{

class UIText;

class ScreenSharedUIDateTimeCountdown final : public Component
{
public:
    using TimeSpan = std::chrono::duration<double>;
    static void RegisterType(TypeBuilder<ScreenSharedUIDateTimeCountdown>& type);

    // Starts counting to `unlockDateTime`; a moment already past shows "0s" and expires on the next frame.
    void SetUnlockTimestamp(UtcClock::TimePoint unlockDateTime);
    // What the text shows for a remaining time: the short countdown of one second more, never below 0.
    static std::string CountdownText(TimeSpan remaining);

    // Raised once, on the frame the target is reached.
    EventSink<> expiredEvent() { return _expiredEvent.sink(); }
    bool isRunning() const { return _isRunning; }
    TimeSpan remainingTime() const { return _remainingTime; }
    std::int32_t lastDisplayedSeconds() const { return _lastDisplayedSeconds; }
    UIText* countdownText() const;

protected:
    void Update() override;

private:
    void Show(const std::string& text);

    Event<> _expiredEvent;
    Ref<UIText> _countdownText;
    bool _isRunning = false;
    UtcClock::TimePoint _countdownTarget{};
    TimeSpan _remainingTime{0.0};
    std::int32_t _lastDisplayedSeconds = 0;
};

} // namespace sf
