#pragma once
// Patrol: hands the ship the default path its spawn point put on the blackboard. Fails when none was
// stored, so a tree can fall through to wandering on ships spawned without a path.

#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"

namespace sf
{

class WorldUnitBaseAINodeSetFollowPathToDefaultPath final : public WorldUnitBaseAINodeSetFollowPath
{
protected:
    BehaviorTree::eNodeStatus OnEvaluate() override;
};

} // namespace sf
