/*
 * Raises two events per marker in a fixed order: code subscribers run first, with director, marker
 * and object, and then the content-bound calls run with the name.
 */
#include "game/cutscenes/TimelineOnNotifyEvent.h"

#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"

namespace sf
{

void TimelineOnNotifyEvent::RegisterType(TypeBuilder<TimelineOnNotifyEvent>& type)
{
    type.Field("_onNotifyEvent", &TimelineOnNotifyEvent::_onNotifyEvent, "called with the name of every marker");
}

void TimelineOnNotifyEvent::OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker)
{
    _notifyEvent.Raise(director, marker, gameObject());
    _onNotifyEvent.Invoke(marker.name);
}

} // namespace sf
