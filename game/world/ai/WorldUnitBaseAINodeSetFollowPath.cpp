/*
 * Links a path node of the behaviour tree to the ship it steers. Awake looks up the movement part
 * and the path follower once, and derived nodes then plot from shipPosition with PlotFromShip and
 * pass the result to HandOver.
 */
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <fmt/format.h>

namespace sf
{

void WorldUnitBaseAINodeSetFollowPath::Awake()
{
    Node::Awake();
    // A derived class that overrides Awake must call this one, or both handles stay empty and
    // HandOver always returns false.
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
    _followPath = gameObject().GetComponentInParent<WorldUnitAIFollowPath>();
    // Only a warning: the node stays in the tree, and its hand-overs fail.
    if (!_followPath)
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("{}: '{}' has no WorldUnitAIFollowPath on or above it", typeName(), gameObject().Path()));
}

WorldUnitBaseMovement* WorldUnitBaseAINodeSetFollowPath::movement() const
{
    return _movement.Get();
}

WorldUnitAIFollowPath* WorldUnitBaseAINodeSetFollowPath::followPath() const
{
    return _followPath.Get();
}

bool WorldUnitBaseAINodeSetFollowPath::HandOver(const std::shared_ptr<PlottedPathInfo>& path,
                                                float speedMultiplier) const
{
    WorldUnitAIFollowPath* follower = _followPath.Get();
    return follower != nullptr && follower->SetTargetPath(path, speedMultiplier);
}

std::shared_ptr<PlottedPathInfo> WorldUnitBaseAINodeSetFollowPath::PlotFromShip(const glm::vec3& destination) const
{
    return PlottedPathInfo::CreateOnNavMesh(WorldNavMesh::Current(world()), shipPosition(), destination);
}

glm::vec3 WorldUnitBaseAINodeSetFollowPath::shipPosition() const
{
    // The follower is asked first so that plotting starts from the same position the follower
    // steers from; the node's own position is the last resort.
    if (const WorldUnitAIFollowPath* follower = _followPath.Get())
        return follower->shipPosition();
    if (const WorldUnitBaseMovement* movement = _movement.Get())
        return movement->position();
    return transform().position();
}

} // namespace sf
