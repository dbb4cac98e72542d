#pragma once
// Passes the trigger id of each id marker of the director on its object to `_notifyEvent` (content-bound,
// one string); other markers are ignored. Spawn effects bind it to their trigger handler.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

namespace sf
{

class TimelineIdReceiver final : public Component, public ITimelineMarkerReceiver
{
public:
    static void RegisterType(TypeBuilder<TimelineIdReceiver>& type);

    PersistentEvent& notifyEvent() { return _notifyEvent; }
    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;

private:
    PersistentEvent _notifyEvent;
};

} // namespace sf
