#pragma once
// Holds a window's frame rate at Display::targetFrameRate() by sleeping out what is left of each frame's
// slot. Headless runs are not paced: they run as fast as they can.

#include <chrono>
#include <functional>
#include <optional>

namespace sf
{

class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;
    using SleepFunction = std::function<void(Clock::duration)>;

    // `paced` false (headless) makes Pace a no-op. The clock and the sleep are replaceable for tests.
    explicit FramePacer(bool paced, NowFunction now = &Clock::now, SleepFunction sleep = {});

    // Call once a frame, after presenting it. Sleeps until the frame's slot ends; a frame that overran its
    // slot by more than a whole slot starts the schedule afresh, so a stall is never followed by a burst.
    void Pace();

    bool paced() const { return _paced; }

    // One frame's slot at `framesPerSecond`; zero (unpaced) for 0 or less.
    static Clock::duration FramePeriod(int framesPerSecond);

private:
    bool _paced;
    NowFunction _now;
    SleepFunction _sleep;
    std::optional<Clock::time_point> _deadline;
    Clock::duration _period{0};
};

} // namespace sf
