/*
 * Adds the AI component kinds to a type registry, so that objects can be built from them by name.
 * The general tree kinds come first, through their own registration function, followed by paths,
 * navigation and the ships' own nodes. A new AI component has to be added to this list to be
 * registered with the rest.
 */
#include "game/world/ai/WorldAIComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/ai/BehaviorTree.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/WorldAIConditionCheckPaused.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"
#include "game/world/ai/WorldUnitAINodeFindUnitTarget.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToDefaultPath.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToReviveUnit.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToTarget.h"

namespace sf
{

void RegisterWorldAIComponents(TypeRegistry& registry)
{
    // Covers Node, Selector, Sequence, Inverter, Wait and Root, so they need no lines of their own
    // here.
    BehaviorTree::RegisterBehaviorTreeComponents(registry);
    registry.Register<WorldPath>("WorldPath");
    registry.Register<WorldNavMesh>("WorldNavMesh");
    // Its Awake reads the mesh that WorldNavMesh publishes in its own Awake, so the WorldNavMesh
    // of an arena has to wake first.
    registry.Register<NavMeshRandomPointGenerator>("NavMeshRandomPointGenerator");
    registry.Register<WorldUnitAIFollowPath>("WorldUnitAIFollowPath");
    // The ships' own nodes; trees are composed of them in the ship templates.
    registry.Register<WorldAIConditionCheckPaused>("WorldAIConditionCheckPaused").Inherits<BehaviorTree::Node>();
    registry.Register<WorldUnitAINodeFindUnitTarget>("WorldUnitAINodeFindUnitTarget");
    registry.Register<WorldUnitBaseAINodeSetFollowPathToDefaultPath>("WorldUnitBaseAINodeSetFollowPathToDefaultPath")
        .Inherits<BehaviorTree::Node>();
    registry
        .Register<WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint>(
            "WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint")
        .Inherits<BehaviorTree::Node>();
    registry.Register<WorldUnitBaseAINodeSetFollowPathToReviveUnit>("WorldUnitBaseAINodeSetFollowPathToReviveUnit")
        .Inherits<BehaviorTree::Node>();
    registry.Register<WorldUnitBaseAINodeSetFollowPathToTarget>("WorldUnitBaseAINodeSetFollowPathToTarget");
}

} // namespace sf
