/*
 * Sends the ship to random points of the navigation mesh, one after another. The path it plotted
 * last is remembered and compared with the follower's target, which tells whether the ship is
 * still on that trip.
 */
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"

namespace sf
{

using BehaviorTree::eNodeStatus;

void WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint::Awake()
{
    WorldUnitBaseAINodeSetFollowPath::Awake();
    // Takes one number from the world's generator, so the order in which such nodes wake decides
    // their seeds.
    _random.seed(static_cast<std::mt19937::result_type>(Random::Of(world()).engine()()));
}

eNodeStatus WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint::OnEvaluate()
{
    const WorldUnitAIFollowPath* follower = followPath();
    if (follower == nullptr)
        return eNodeStatus::Failure;
    // If another node has given the follower a different path since, the old trip is dropped and a
    // new point is drawn.
    if (_plottedPath != nullptr && follower->targetPath() == _plottedPath && !follower->IsTargetingEndOfPath())
        return eNodeStatus::Success;
    // A world without a navigation mesh (a test range) has nowhere to wander, which is no fault to report.
    if (WorldNavMesh::Current(world()) == nullptr)
        return eNodeStatus::Failure;
    const std::optional<glm::vec3> point = NavMeshRandomPointGenerator::GetRandomPointOnNavMesh(_random);
    if (!point.has_value())
        return eNodeStatus::Failure;
    std::shared_ptr<PlottedPathInfo> path = PlotFromShip(*point);
    if (path == nullptr || !HandOver(path, 1.0f))
        return eNodeStatus::Failure;
    // Remembered only once the follower has accepted it, so a refused path never counts as a trip
    // under way.
    _plottedPath = std::move(path);
    return eNodeStatus::Success;
}

} // namespace sf
