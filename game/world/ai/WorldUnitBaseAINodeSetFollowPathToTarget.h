#pragma once
// Chase: a path, plotted anew at every evaluation, to a point `_followTargetPositionOffset` short of the
// blackboard's target ship on the line from the target to the chaser. Fails without a living target.

#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"

namespace sf
{

class WorldUnitBaseAINodeSetFollowPathToTarget final : public WorldUnitBaseAINodeSetFollowPath
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseAINodeSetFollowPathToTarget>& type);

protected:
    BehaviorTree::eNodeStatus OnEvaluate() override;

private:
    float _chaseMovementSpeedMultiplier = 1.0f;
    float _followTargetPositionOffset = 0.0f;
};

} // namespace sf
