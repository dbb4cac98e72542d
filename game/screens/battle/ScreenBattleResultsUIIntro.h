#pragma once
// The results screen's intro, beside its timeline director: each "TransitionIn" marker slides or scales in
// the panel its payload's "index" names, so the intro's timing is content.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

#include <vector>

namespace sf
{

class ScreenElementTransition;

class ScreenBattleResultsUIIntro final : public Component, public ITimelineMarkerReceiver
{
public:
    static constexpr const char* kTransitionInMarker = "TransitionIn";

    static void RegisterType(TypeBuilder<ScreenBattleResultsUIIntro>& type);

    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;

private:
    std::vector<Ref<ScreenElementTransition>> _transitions;
};

} // namespace sf
