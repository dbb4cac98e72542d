#include "game/world/arena/ScreenWorldTimelineActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void ScreenWorldTimelineActivator::RegisterType(TypeBuilder<ScreenWorldTimelineActivator>& type)
{
    type.Inherits<ScreenWorldProgressionActivator>();
}

TimelineDirector* ScreenWorldTimelineActivator::director() const
{
    return gameObject().GetComponent<TimelineDirector>();
}

void ScreenWorldTimelineActivator::Awake()
{
    if (!_isActive)
        gameObject().SetActive(false);
}

void ScreenWorldTimelineActivator::OnEnable()
{
    if (TimelineDirector* player = director())
        _stoppedConnection = player->stoppedEvent().Subscribe([this](TimelineDirector&) { DirectorStoppedHandler(); });
}

void ScreenWorldTimelineActivator::OnDisable()
{
    _stoppedConnection.Disconnect();
}

void ScreenWorldTimelineActivator::OnDestroy()
{
    _stoppedConnection.Disconnect();
}

void ScreenWorldTimelineActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldProgressionActivator::Activate(activatorGroup);
    // Showing the object wakes the director (its timeline loads) and starts the listening.
    gameObject().SetActive(true);
    if (TimelineDirector* player = director())
        player->Play();
    else
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene, gameObject().Path() + " has no TimelineDirector to play");
}

void ScreenWorldTimelineActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    // Cleared before the stop: the stop completes this activator, whose next phase may deactivate this
    // very group again; that call must find it inactive.
    ScreenWorldProgressionActivator::Deactivate(activatorGroup);
    if (TimelineDirector* player = director())
        player->Stop();
    gameObject().SetActive(false);
}

void ScreenWorldTimelineActivator::DirectorStoppedHandler()
{
    TriggerComplete();
}

} // namespace sf
