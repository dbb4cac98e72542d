#pragma once
// Forwards every marker of the director on its object: to code through `notifyEvent` (origin, marker and
// this receiver's object as the context), and to content through `_onNotifyEvent`, which is called with the
// marker's name, as content-bound events carry one value.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

namespace sf
{

class TimelineOnNotifyEvent final : public Component, public ITimelineMarkerReceiver
{
public:
    static void RegisterType(TypeBuilder<TimelineOnNotifyEvent>& type);

    EventSink<TimelineDirector&, const TimelineMarker&, GameObject&> notifyEvent() { return _notifyEvent.sink(); }
    PersistentEvent& onNotifyEvent() { return _onNotifyEvent; }
    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;

private:
    Event<TimelineDirector&, const TimelineMarker&, GameObject&> _notifyEvent;
    PersistentEvent _onNotifyEvent;
};

} // namespace sf
