/*
 * Runs the step from one arena phase to the next. Activate arms a pending flag, and
 * TriggerComplete uses it up, then activates the follow-up groups and deactivates the finished
 * ones, handing each its own group as context. Derived kinds decide when to call TriggerComplete.
 */
#include "game/world/arena/ScreenWorldProgressionActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"

namespace sf
{

void ScreenWorldProgressionActivator::RegisterType(TypeBuilder<ScreenWorldProgressionActivator>& type)
{
    type.Inherits<ScreenWorldActivator>()
        .Field("_completeActivateGroups", &ScreenWorldProgressionActivator::_completeActivateGroups,
               "groups activated when this completes, in order")
        .Field("_completeDeactivateGroups", &ScreenWorldProgressionActivator::_completeDeactivateGroups,
               "groups deactivated when this completes, after the activations, in order");
}

void ScreenWorldProgressionActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    ScreenWorldActivator::Activate(activatorGroup);
    // Arms on each call without testing whether it is already active; a kind that must not be
    // armed twice returns before calling this, as the objective-complete activator does.
    _isCompletePending = true;
}

void ScreenWorldProgressionActivator::TriggerComplete()
{
    // An arena on its way out (unloading, its battle over) starts no further phase.
    if (!_isCompletePending || isDestroyRequested() || gameObject().isDestroyRequested())
        return;
    // Cleared before any group runs, because a group's activation may lead back into
    // TriggerComplete.
    _isCompletePending = false;
    ScreenWorldActivatorGroup* own = group();
    if (own == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + " completed outside any activator group: no phase follows");
        return;
    }
    // Copied and held weakly: the next phase may end the battle and tear the arena down under us.
    const Ref<ScreenWorldActivatorGroup> context(own);
    const std::vector<Ref<ScreenWorldActivatorGroup>> activate = _completeActivateGroups;
    const std::vector<Ref<ScreenWorldActivatorGroup>> deactivate = _completeDeactivateGroups;
    // The context is tested again for each target, as the previous one may have destroyed it; the
    // remaining groups are then skipped.
    for (const Ref<ScreenWorldActivatorGroup>& next : activate)
        if (ScreenWorldActivatorGroup* target = next.Get(); target != nullptr && context)
            target->Activate(*context.Get());
    // Comes last, so the new phase is already active when the old one, possibly holding this
    // activator, is switched off.
    for (const Ref<ScreenWorldActivatorGroup>& done : deactivate)
        if (ScreenWorldActivatorGroup* target = done.Get(); target != nullptr && context)
            target->Deactivate(*context.Get());
}

} // namespace sf
