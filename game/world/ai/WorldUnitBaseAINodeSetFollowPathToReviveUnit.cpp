/*
 * Steers the ship to the closest user spawn point that awaits a spawn. The node remembers both the
 * spawn point and the path to it, and holds that course until the wait ends, the spawn point goes
 * away or another path replaces it.
 */
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToReviveUnit.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/world/ai/IWorldUnitReviveTargets.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"

namespace sf
{

using BehaviorTree::eNodeStatus;

Component* WorldUnitBaseAINodeSetFollowPathToReviveUnit::currentTargetSpawnPoint() const
{
    return _currentTargetSpawnPoint.Get();
}

eNodeStatus WorldUnitBaseAINodeSetFollowPathToReviveUnit::OnEvaluate()
{
    // The unit controller answers as a world service while the battle's arena is loaded.
    const auto* unitController = world().service<IWorldUnitReviveTargets>();
    const WorldUnitAIFollowPath* follower = followPath();
    if (unitController == nullptr || follower == nullptr)
        return eNodeStatus::Failure;
    const Component* waiting = _currentTargetSpawnPoint.Get();
    // All four conditions are needed: a path of another node, a destroyed spawn point or a user
    // who is back each forces a new search.
    if (_plottedPath != nullptr && follower->targetPath() == _plottedPath && waiting != nullptr &&
        unitController->IsAwaitingSpawn(*waiting))
        return eNodeStatus::Success;
    // Cleared before the search, so a failure below leaves no old spawn point behind for
    // currentTargetSpawnPoint to report.
    _currentTargetSpawnPoint.Reset();
    _plottedPath.reset();
    Component* spawnPoint = unitController->GetClosestUserSpawnPointAwaitingSpawn(shipPosition());
    if (spawnPoint == nullptr)
        return eNodeStatus::Failure;
    std::shared_ptr<PlottedPathInfo> path = PlotFromShip(spawnPoint->transform().position());
    if (path == nullptr || !HandOver(path, 1.0f))
        return eNodeStatus::Failure;
    _currentTargetSpawnPoint = spawnPoint;
    _plottedPath = std::move(path);
    return eNodeStatus::Success;
}

} // namespace sf
