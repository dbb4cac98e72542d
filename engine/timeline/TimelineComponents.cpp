/*
 * Adds the timeline's one component type to the caller's registry under a fixed name.
 */
#include "engine/timeline/TimelineComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineDirector.h"

namespace sf
{

void RegisterTimelineComponents(TypeRegistry& registry)
{
    registry.Register<TimelineDirector>("TimelineDirector");
}

} // namespace sf
