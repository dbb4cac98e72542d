#pragma once
// Where each frame's delta comes from: the steady clock in a window, or a fixed step so that a headless
// run gives the same frames every time.

#include <chrono>
#include <functional>
#include <optional>

namespace sf
{

class FrameClock
{
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;

    // Real seconds between calls of NextDelta; `now` is replaceable for tests.
    static FrameClock Real(NowFunction now = &Clock::now);
    // Every delta is `stepSeconds`; throws std::invalid_argument unless it is positive and finite.
    static FrameClock Stepped(float stepSeconds);

    // The delta of the frame about to run. The first frame of a real clock gets 0: nothing before it was a
    // frame, and a load between creating the clock and the first frame must not count as one.
    float NextDelta();
    bool stepped() const { return _step.has_value(); }

private:
    FrameClock() = default;

    NowFunction _now;
    std::optional<Clock::time_point> _last;
    std::optional<float> _step;
};

} // namespace sf
