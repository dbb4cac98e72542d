#pragma once
// The UTC clock that slot timers read. Tests set a clock of their own; the game uses the system's.

#include <chrono>
#include <functional>

namespace sf
{

struct UtcClock
{
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now() { return _now ? _now() : std::chrono::system_clock::now(); }
    // An empty function restores the system clock.
    static void SetNowForTesting(std::function<TimePoint()> now) { _now = std::move(now); }

private:
    static inline std::function<TimePoint()> _now;
};

} // namespace sf
