#include "game/world/ai/WorldAIComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/ai/BehaviorTree.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"

namespace sf
{

void RegisterWorldAIComponents(TypeRegistry& registry)
{
    BehaviorTree::RegisterBehaviorTreeComponents(registry);
    registry.Register<WorldPath>("WorldPath");
    registry.Register<WorldNavMesh>("WorldNavMesh");
    registry.Register<NavMeshRandomPointGenerator>("NavMeshRandomPointGenerator");
    registry.Register<WorldUnitAIFollowPath>("WorldUnitAIFollowPath");
}

} // namespace sf
