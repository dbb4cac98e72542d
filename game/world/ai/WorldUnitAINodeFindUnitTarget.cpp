/*
 * Searches for the nearest enemy ship inside a trigger collider and publishes the result for the
 * other nodes of the tree. Awake settles which collider to use, OnEnable and OnDisable start and
 * stop the tracking of what is inside it, and each OnEvaluate searches that set. SetOwnTarget has
 * to supply the ship's own target part first, because its group decides who counts as an enemy.
 */
#include "game/world/ai/WorldUnitAINodeFindUnitTarget.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <fmt/format.h>

#include <string>

namespace sf
{

using BehaviorTree::eNodeStatus;

void WorldUnitAINodeFindUnitTarget::RegisterType(TypeBuilder<WorldUnitAINodeFindUnitTarget>& type)
{
    type.Inherits<BehaviorTree::Node>()
        .Field("_collider", &WorldUnitAINodeFindUnitTarget::_collider,
               "trigger sphere of the search range; empty takes the collider on this object")
        .Field("_debugColor", &WorldUnitAINodeFindUnitTarget::_debugColor, "colour of the range in the content tool");
}

void WorldUnitAINodeFindUnitTarget::Awake()
{
    Node::Awake();
    // A collider set in the content wins over the one on this object.
    if (!_collider)
        _collider = gameObject().GetComponent<Collider>();
}

void WorldUnitAINodeFindUnitTarget::OnEnable()
{
    // Without a collider nothing is tracked, so searches run over an empty set.
    if (Collider* collider = _collider.Get())
        _unitsInRange.Listen(*collider);
}

void WorldUnitAINodeFindUnitTarget::OnDisable()
{
    _unitsInRange.Stop();
}

eNodeStatus WorldUnitAINodeFindUnitTarget::OnEvaluate()
{
    // The last result is cleared first, so that an evaluation without an own target publishes an
    // empty handle and not an old ship.
    _calculatedUnit.Reset();
    _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    const WorldUnitBaseTarget* own = _ownTarget.Get();
    if (own == nullptr)
    {
        // Without its own group the ship would pick itself: its own colliders are in range.
        if (!_warnedNoOwnTarget)
        {
            const std::string message =
                fmt::format("WorldUnitAINodeFindUnitTarget: '{}' has no own target", gameObject().Path());
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral, message);
        }
        // The tree can evaluate this node over and over, so the warning is given once per node.
        _warnedNoOwnTarget = true;
    }
    else
    {
        // The last distance returned by one search is passed into the next, so it must outlive the
        // evaluation, unlike the unit and its distance.
        const WorldUnitsInRange::Nearest nearest =
            _unitsInRange.FindNearestEnemy(transform().position(), own->targetGroup(), _calculatedUnitDistanceLast);
        _calculatedUnit = nearest.unit;
        _calculatedUnitDistance = nearest.distance;
        _calculatedUnitDistanceLast = nearest.distanceLast;
    }
    // Written on failure too: an empty handle replaces the previous target, so the chase node
    // stops chasing a ship that is no longer found.
    if (BehaviorTree::Root* treeRoot = root())
        treeRoot->SetData(BehaviorTree::eRootDataKey::TargetUnit, _calculatedUnit);
    return _calculatedUnit ? eNodeStatus::Success : eNodeStatus::Failure;
}

WorldUnit* WorldUnitAINodeFindUnitTarget::calculatedUnit() const
{
    return _calculatedUnit.Get();
}

Collider* WorldUnitAINodeFindUnitTarget::collider() const
{
    return _collider.Get();
}

WorldUnitBaseTarget* WorldUnitAINodeFindUnitTarget::ownTarget() const
{
    return _ownTarget.Get();
}

void WorldUnitAINodeFindUnitTarget::SetOwnTarget(WorldUnitBaseTarget* target)
{
    _ownTarget = target;
}

} // namespace sf
