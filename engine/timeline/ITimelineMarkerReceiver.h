#pragma once
// Implemented by components next to a timeline director that act on its markers.

namespace sf
{

class TimelineDirector;
struct TimelineMarker;

class ITimelineMarkerReceiver
{
public:
    virtual ~ITimelineMarkerReceiver() = default;
    virtual void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) = 0;
};

} // namespace sf
