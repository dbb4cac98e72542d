#include "engine/platform/FramePacer.h"

#include "engine/platform/Display.h"

#include <thread>
#include <utility>

namespace sf
{

FramePacer::FramePacer(bool paced, NowFunction now, SleepFunction sleep)
    : _paced(paced), _now(std::move(now)), _sleep(std::move(sleep))
{
    if (!_sleep)
        _sleep = [](Clock::duration duration) { std::this_thread::sleep_for(duration); };
}

FramePacer::Clock::duration FramePacer::FramePeriod(int framesPerSecond)
{
    if (framesPerSecond <= 0)
        return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

void FramePacer::Pace()
{
    if (!_paced)
        return;
    const Clock::duration period = FramePeriod(Display::Get().targetFrameRate());
    if (period == Clock::duration::zero())
    {
        _deadline.reset();
        return;
    }
    const Clock::time_point now = _now();
    // The first paced frame, or a new rate: the schedule starts from this frame's end.
    if (!_deadline || period != _period)
    {
        _period = period;
        _deadline = now + period;
        return;
    }
    if (now < *_deadline)
    {
        _sleep(*_deadline - now);
        *_deadline += period;
    }
    else if (now - *_deadline > period)
    {
        _deadline = now + period;
    }
    else
    {
        // A little late: the next frame's slot is shortened so the average rate holds.
        *_deadline += period;
    }
}

} // namespace sf
