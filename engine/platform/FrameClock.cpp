#include "engine/platform/FrameClock.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sf
{

FrameClock FrameClock::Real(NowFunction now)
{
    FrameClock clock;
    clock._now = std::move(now);
    return clock;
}

FrameClock FrameClock::Stepped(float stepSeconds)
{
    if (!std::isfinite(stepSeconds) || stepSeconds <= 0.0f)
        throw std::invalid_argument("a stepped frame clock needs a positive step in seconds, not " +
                                    std::to_string(stepSeconds));
    FrameClock clock;
    clock._step = stepSeconds;
    return clock;
}

float FrameClock::NextDelta()
{
    if (_step)
        return *_step;
    const Clock::time_point now = _now();
    const Clock::time_point last = _last.value_or(now);
    _last = now;
    // A clock that steps back (it should not, but a replaced one may) never makes time run backwards.
    return now > last ? std::chrono::duration<float>(now - last).count() : 0.0f;
}

} // namespace sf
