#pragma once
// What a clip does while a director plays it: one behaviour per clip and director, made when the director
// builds its graph, so anything a clip changes (a halt, a held sound) belongs to that director alone.
//
// A clip plays while start <= playhead < end. It "pauses" when the playhead leaves it or the director stops;
// pausing the director is not a clip pause, and resuming it calls OnBehaviourPlay again.

namespace sf
{

class TimelineDirector;
struct TimelineClip;

struct TimelineFrame
{
    TimelineDirector& director;
    const TimelineClip& clip;
    // Seconds since the clip's start.
    double clipTime = 0.0;
};

class TimelinePlayable
{
public:
    virtual ~TimelinePlayable() = default;
    virtual void OnBehaviourPlay(const TimelineFrame&) {}
    virtual void OnBehaviourPause(const TimelineFrame&) {}
    // Every evaluation while the clip plays, held frames included.
    virtual void ProcessFrame(const TimelineFrame&) {}
};

} // namespace sf
