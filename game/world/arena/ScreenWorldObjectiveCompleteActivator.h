#pragma once
// Completes when every objective on its object has been met, in any order, and then moves the arena on.
// An objective met again counts once, and the phase moves on once per activation.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"

#include <vector>

namespace sf
{

class ScreenWorldObjective;

class ScreenWorldObjectiveCompleteActivator final : public ScreenWorldProgressionActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjectiveCompleteActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    // Every objective on this object, in component order.
    std::vector<ScreenWorldObjective*> objectives() const;
    std::size_t completedCount() const { return _completedObjectives.size(); }

private:
    void ObjectiveCompleteHandler(ScreenWorldObjective& objective);

    std::vector<Ref<ScreenWorldObjective>> _objectives;
    std::vector<Ref<ScreenWorldObjective>> _completedObjectives;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
