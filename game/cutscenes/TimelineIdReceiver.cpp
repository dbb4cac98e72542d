/*
 * Forwards id markers from the timeline to a handler bound in content.
 */
#include "game/cutscenes/TimelineIdReceiver.h"

#include "engine/core/TypeRegistry.h"
#include "game/cutscenes/TimelineMarkers.h"

namespace sf
{

void TimelineIdReceiver::RegisterType(TypeBuilder<TimelineIdReceiver>& type)
{
    type.Field("_notifyEvent", &TimelineIdReceiver::_notifyEvent, "called with the trigger id of each id marker");
}

void TimelineIdReceiver::OnTimelineMarker(TimelineDirector&, const TimelineMarker& marker)
{
    // The cast gives null for a marker of another type, so the event is invoked only with a real
    // trigger id.
    if (const auto* idMarker = TimelineNotificationAs<TimelineIdMarker>(marker))
        _notifyEvent.Invoke(idMarker->triggerId());
}

} // namespace sf
