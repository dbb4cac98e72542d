/*
 * Counts the distinct objectives reported as met and triggers the progression base once that count
 * equals the number watched. Activate collects the objectives, subscribes to each and then
 * switches them on; the handler records their reports; Deactivate drops the subscriptions and
 * switches off the objectives still alive. On an object without objectives nothing calls the
 * handler, so it does not complete.
 */
#include "game/world/arena/ScreenWorldObjectiveCompleteActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/arena/ScreenWorldObjective.h"

#include <algorithm>

namespace sf
{

void ScreenWorldObjectiveCompleteActivator::RegisterType(TypeBuilder<ScreenWorldObjectiveCompleteActivator>& type)
{
    type.Inherits<ScreenWorldProgressionActivator>();
}

std::vector<ScreenWorldObjective*> ScreenWorldObjectiveCompleteActivator::objectives() const
{
    std::vector<ScreenWorldObjective*> found;
    gameObject().GetComponents(found);
    return found;
}

void ScreenWorldObjectiveCompleteActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldProgressionActivator::Activate(activatorGroup);
    _objectives.clear();
    _connections.clear();
    _completedObjectives.clear();
    const std::vector<ScreenWorldObjective*> found = objectives();
    for (ScreenWorldObjective* objective : found)
    {
        _objectives.emplace_back(objective);
        _connections.push_back(objective->completeEvent().Subscribe([this](ScreenWorldObjective& completed)
                                                                    { ObjectiveCompleteHandler(completed); }));
    }
    // A separate pass, after all are recorded: an objective may complete inside its own Activate,
    // and with two objectives a merged loop would then compare one completed with one recorded and
    // finish the phase early.
    for (ScreenWorldObjective* objective : found)
        objective->Activate();
}

void ScreenWorldObjectiveCompleteActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldProgressionActivator::Deactivate(activatorGroup);
    // Cleared before the objectives are switched off, so a report raised while they stop is not
    // counted.
    _connections.clear();
    for (const Ref<ScreenWorldObjective>& objective : _objectives)
        if (ScreenWorldObjective* live = objective.Get())
            live->Deactivate();
    _completedObjectives.clear();
}

void ScreenWorldObjectiveCompleteActivator::ObjectiveCompleteHandler(ScreenWorldObjective& objective)
{
    const Ref<ScreenWorldObjective> completed(&objective);
    if (std::find(_completedObjectives.begin(), _completedObjectives.end(), completed) != _completedObjectives.end())
        return;
    _completedObjectives.push_back(completed);
    // Only the objective that fills the set completes; repeats of met objectives were turned away above.
    if (_completedObjectives.size() == _objectives.size())
        TriggerComplete();
}

} // namespace sf
