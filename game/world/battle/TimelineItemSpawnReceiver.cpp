/*
 * Turns an item spawn marker reached on a timeline into the activation of one item spawn point,
 * which it finds through the director's bindings.
 */
#include "game/world/battle/TimelineItemSpawnReceiver.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/cutscenes/TimelineMarkers.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/battle/WorldItemSpawnPoint.h"

#include <fmt/format.h>

namespace sf
{

void TimelineItemSpawnReceiver::OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker)
{
    const auto* spawn = TimelineNotificationAs<TimelineItemSpawnMarker>(marker);
    // Other kinds of marker arrive here too and are ignored.
    if (spawn == nullptr)
        return;
    GameObject* object = director.ResolveBinding(spawn->itemSpawnPoint());
    auto* point = object != nullptr ? object->GetComponent<WorldItemSpawnPoint>() : nullptr;
    // A binding that resolves to nothing and an object without the component end the same way: a
    // warning, and no item.
    if (point == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                            fmt::format("{}: no item spawn point \"{}\" to switch on", director.gameObject().Path(),
                                        spawn->itemSpawnPoint()));
        return;
    }
    // The argument is forceImmediateSpawn, not an on/off flag: false lets the spawn effect play
    // first. A point that is already active ignores the call.
    point->SetActive(false);
}

} // namespace sf
