#pragma once
// The process's one UTC clock: slot timers read it, and the embedded game server keeps its time by it, so
// moving it forward (scripted play's advanceClock) moves both. Tests set a clock of their own; the game
// uses the system's.

#include <chrono>
#include <cstdint>
#include <functional>

namespace sf
{

struct UtcClock
{
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now()
    {
        return (_now ? _now() : std::chrono::system_clock::now()) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(_offset);
    }
    static std::int64_t NowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
    }
    // An empty function restores the system clock.
    static void SetNowForTesting(std::function<TimePoint()> now) { _now = std::move(now); }
    // Moves the clock forward for everyone who reads it; only ever forward, as real time goes.
    static void Advance(std::chrono::seconds by)
    {
        if (by.count() > 0)
            _offset += by;
    }
    static void ResetOffset() { _offset = {}; }

private:
    static inline std::function<TimePoint()> _now;
    static inline std::chrono::seconds _offset{0};
};

} // namespace sf
