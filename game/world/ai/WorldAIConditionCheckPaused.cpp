/*
 * Asks the world's pause service afresh at each evaluation and never answers Running, so the node
 * finishes and is cleared every time.
 */
#include "game/world/ai/WorldAIConditionCheckPaused.h"

#include "engine/core/World.h"
#include "game/world/units/WorldUnitTypes.h"

namespace sf
{

BehaviorTree::eNodeStatus WorldAIConditionCheckPaused::OnEvaluate()
{
    const auto* pause = world().service<IWorldGameplayPause>();
    return pause != nullptr && pause->IsGameplayPaused() ? BehaviorTree::eNodeStatus::Success
                                                         : BehaviorTree::eNodeStatus::Failure;
}

} // namespace sf
