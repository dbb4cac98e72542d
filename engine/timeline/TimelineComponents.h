#pragma once
// Registers the timeline component kinds: "TimelineDirector".

namespace sf
{

class TypeRegistry;

void RegisterTimelineComponents(TypeRegistry& registry);

} // namespace sf
