#pragma once
// Switches on the item spawn point an item-spawn marker of the director on its object names, with its
// spawn effect, so a cutscene places loot at its moment.

#include "engine/core/Component.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

namespace sf
{

class TimelineItemSpawnReceiver final : public Component, public ITimelineMarkerReceiver
{
public:
    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;
};

} // namespace sf
