/*
 * Chases the ship stored under TargetUnit on the blackboard. Each evaluation works out a goal near
 * that ship, plots a path to it and hands it over with the chase speed multiplier.
 */
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToTarget.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/units/WorldUnit.h"

namespace sf
{

using BehaviorTree::eNodeStatus;

void WorldUnitBaseAINodeSetFollowPathToTarget::RegisterType(TypeBuilder<WorldUnitBaseAINodeSetFollowPathToTarget>& type)
{
    using Node = WorldUnitBaseAINodeSetFollowPathToTarget;
    type.Inherits<BehaviorTree::Node>()
        .Field("_chaseMovementSpeedMultiplier", &Node::_chaseMovementSpeedMultiplier,
               "the ship's speed multiplier while it chases")
        .Field("_followTargetPositionOffset", &Node::_followTargetPositionOffset,
               "how far short of the target the chase ends");
}

eNodeStatus WorldUnitBaseAINodeSetFollowPathToTarget::OnEvaluate()
{
    const BehaviorTree::Root* treeRoot = root();
    const auto* target =
        treeRoot != nullptr ? treeRoot->GetDataAs<Ref<WorldUnit>>(BehaviorTree::eRootDataKey::TargetUnit) : nullptr;
    // No search yet, nothing found, or the ship sank since: nothing to chase.
    const WorldUnit* targetUnit = target != nullptr ? target->Get() : nullptr;
    if (targetUnit == nullptr)
        return eNodeStatus::Failure;
    const glm::vec3 chaser = shipPosition();
    const glm::vec3 targetPosition = targetUnit->position();
    // With the target at x = 0, the chaser at x = 10 and an offset of 3, the goal is x = 3. A
    // chaser already closer, at x = 2, gets the same goal and so backs away to the offset.
    const glm::vec3 goal = targetPosition + math::SafeNormalize(chaser - targetPosition) * _followTargetPositionOffset;
    std::shared_ptr<PlottedPathInfo> path = PlotFromShip(goal);
    // The target moves, so there is no early success for a path already taken. Each new path makes
    // the follower start its segment indices afresh.
    if (path == nullptr || !HandOver(path, _chaseMovementSpeedMultiplier))
        return eNodeStatus::Failure;
    return eNodeStatus::Success;
}

} // namespace sf
