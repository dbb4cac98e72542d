/*
 * Answers the intro timeline's markers by starting the transition that each one's payload selects
 * by position in a configured list.
 */
#include "game/screens/battle/ScreenBattleResultsUIIntro.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenElementTransition.h"

#include <fmt/format.h>

namespace sf
{

void ScreenBattleResultsUIIntro::RegisterType(TypeBuilder<ScreenBattleResultsUIIntro>& type)
{
    type.Field("_transitions", &ScreenBattleResultsUIIntro::_transitions,
               "what the intro's \"TransitionIn\" markers bring in, by their payload's \"index\"");
}

void ScreenBattleResultsUIIntro::OnTimelineMarker(TimelineDirector&, const TimelineMarker& marker)
{
    if (marker.name != kTransitionInMarker)
        return;
    // A payload that isn't an object, or has no "index", gives a null value here and is rejected
    // by the test below.
    const Json index = marker.payload.is_object() ? marker.payload.value("index", Json()) : Json();
    // The type is tested before the number is read, since reading a non-number throws. With three
    // transitions, 0 to 2 pass, while 3, -1, 1.5 and "1" are logged and ignored.
    if (!index.is_number_integer() || index.get<int>() < 0 || index.get<std::size_t>() >= _transitions.size())
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("The results intro's marker at {}s names no panel ({})", marker.time, marker.payload.dump()));
        return;
    }
    if (ScreenElementTransition* transition = _transitions[index.get<std::size_t>()].Get())
        transition->TransitionIn();
}

} // namespace sf
