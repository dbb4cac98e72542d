/*
 * Reads the default path from the tree's blackboard and gives it to the follower at normal speed,
 * unless the follower already has it.
 */
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToDefaultPath.h"

#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"

namespace sf
{

using BehaviorTree::eNodeStatus;

eNodeStatus WorldUnitBaseAINodeSetFollowPathToDefaultPath::OnEvaluate()
{
    const BehaviorTree::Root* treeRoot = root();
    const auto* path =
        treeRoot != nullptr
            ? treeRoot->GetDataAs<std::shared_ptr<PlottedPathInfo>>(BehaviorTree::eRootDataKey::DefaultFollowPath)
            : nullptr;
    if (path == nullptr || *path == nullptr)
        return eNodeStatus::Failure;
    const WorldUnitAIFollowPath* follower = followPath();
    // Handing the same path over again would drop a return path in use, so a ship already on it
    // just reports success.
    if (follower != nullptr && follower->targetPath() == *path)
        return eNodeStatus::Success;
    return HandOver(*path, 1.0f) ? eNodeStatus::Success : eNodeStatus::Failure;
}

} // namespace sf
