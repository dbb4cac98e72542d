#pragma once
// The tree's pause check: Success while battle gameplay is paused (ended, cached or in a cutscene), so a
// selector that asks it first keeps its other branches from starting meanwhile.

#include "game/world/ai/BehaviorTree.h"

namespace sf
{

class WorldAIConditionCheckPaused final : public BehaviorTree::Condition
{
protected:
    // The world's IWorldGameplayPause; a world without one is never paused.
    BehaviorTree::eNodeStatus OnEvaluate() override;
};

} // namespace sf
