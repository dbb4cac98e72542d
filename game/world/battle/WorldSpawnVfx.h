#pragma once
// The spawn effect a spawn point plays before its occupant appears. The effect's timeline marks moments
// by trigger id ("RequestSpawn", "Finished"): a marker's name, or a bound call of
// TimelineGenericCallbackHandler. The spawn point that created the effect decides what each id means.

#include "engine/core/Component.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

#include <functional>
#include <string>

namespace sf
{

class WorldSpawnVfx final : public Component, public ITimelineMarkerReceiver
{
public:
    static void RegisterType(TypeBuilder<WorldSpawnVfx>& type);

    void SetCallback(std::function<void(const std::string&)> callback) { _callback = std::move(callback); }
    void TimelineGenericCallbackHandler(std::string triggerId);
    void OnTimelineMarker(TimelineDirector& director, const TimelineMarker& marker) override;

private:
    std::function<void(const std::string&)> _callback;
};

} // namespace sf
