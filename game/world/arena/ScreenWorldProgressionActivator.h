#pragma once
// An activator that moves the arena on to its next phase when it completes (a cutscene ended, a dialogue
// closed, every objective met): it activates the next groups, then deactivates the finished ones, both with
// its own group as the context. It stays active after completing; activating it again does nothing until
// it has been deactivated.

#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldActivator.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"

#include <vector>

namespace sf
{

class ScreenWorldProgressionActivator : public ScreenWorldActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldProgressionActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;

    // Once per activation: a second call before the next Activate does nothing, so a repeat report (an
    // objective met again, a stop raised while finishing) cannot run the next phase twice.
    void TriggerComplete();

    const std::vector<Ref<ScreenWorldActivatorGroup>>& completeActivateGroups() const
    {
        return _completeActivateGroups;
    }
    const std::vector<Ref<ScreenWorldActivatorGroup>>& completeDeactivateGroups() const
    {
        return _completeDeactivateGroups;
    }
    void SetCompleteGroups(std::vector<Ref<ScreenWorldActivatorGroup>> activateGroups,
                           std::vector<Ref<ScreenWorldActivatorGroup>> deactivateGroups)
    {
        _completeActivateGroups = std::move(activateGroups);
        _completeDeactivateGroups = std::move(deactivateGroups);
    }
    bool isCompletePending() const { return _isCompletePending; }

protected:
    std::vector<Ref<ScreenWorldActivatorGroup>> _completeActivateGroups;
    std::vector<Ref<ScreenWorldActivatorGroup>> _completeDeactivateGroups;

private:
    bool _isCompletePending = false;
};

} // namespace sf
