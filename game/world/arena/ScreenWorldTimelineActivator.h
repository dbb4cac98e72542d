#pragma once
// Plays the cutscene on its object while active: shows the object and plays its director, stops and hides
// it when deactivated. Whenever the director reports that it stopped (the cutscene ended, or it was
// stopped by the deactivation), the arena moves on to its next phase. The object is hidden when the arena
// starts.

#include "engine/core/Event.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"

namespace sf
{

class TimelineDirector;

class ScreenWorldTimelineActivator final : public ScreenWorldProgressionActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldTimelineActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    TimelineDirector* director() const;

protected:
    void Awake() override;
    // Listening only while enabled: a scene being unloaded must not start the next phase.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DirectorStoppedHandler();

    ScopedConnection _stoppedConnection;
};

} // namespace sf
