#include "game/world/ai/WorldUnitAINodeFindUnitTarget.h"

#include "game/log/DebugLoggerChannels.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

#include <fmt/format.h>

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
    if (!_collider)
        _collider = gameObject().GetComponent<Collider>();
}

void WorldUnitAINodeFindUnitTarget::OnEnable()
{
    Collider* collider = _collider.Get();
    if (collider == nullptr)
        return;
    _enterConnection = collider->triggerEnterEvent().Subscribe([this](Collider& other) {
        if (WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>())
            _unitsInRange.emplace_back(unit);
    });
    _exitConnection = collider->triggerExitEvent().Subscribe([this](Collider& other) {
        WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>();
        if (unit == nullptr)
            return;
        for (auto it = _unitsInRange.begin(); it != _unitsInRange.end(); ++it)
            if (*it == unit)
            {
                _unitsInRange.erase(it);
                return;
            }
    });
}

void WorldUnitAINodeFindUnitTarget::OnDisable()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
    // Switched on again, the trigger reports everything inside once more.
    _unitsInRange.clear();
}

eNodeStatus WorldUnitAINodeFindUnitTarget::OnEvaluate()
{
    _calculatedUnit.Reset();
    _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    const WorldUnitBaseTarget* own = _ownTarget.Get();
    if (own == nullptr)
    {
        // Without its own group the ship would pick itself: its own colliders are in range.
        if (!_warnedNoOwnTarget)
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                                fmt::format("WorldUnitAINodeFindUnitTarget: '{}' has no own target", gameObject().Path()));
        _warnedNoOwnTarget = true;
    }
    else
    {
        const glm::vec3 from = transform().position();
        for (std::size_t i = _unitsInRange.size(); i-- > 0;)
        {
            WorldUnit* unit = _unitsInRange[i].Get();
            if (unit == nullptr)
            {
                _unitsInRange.erase(_unitsInRange.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const WorldUnitBaseTarget* target = unit->base() != nullptr ? unit->base()->target() : nullptr;
            if (target == nullptr || target->targetGroup() == own->targetGroup())
                continue;
            const float distance = glm::distance(from, target->transform().position());
            _calculatedUnitDistanceLast = distance;
            // Strictly nearer: of equal distances the later entry, met first walking back, wins.
            if (distance < _calculatedUnitDistance)
            {
                _calculatedUnit = unit;
                _calculatedUnitDistance = distance;
            }
        }
    }
    if (BehaviorTree::Root* treeRoot = root())
        treeRoot->SetData(BehaviorTree::eRootDataKey::TargetUnit, _calculatedUnit);
    return _calculatedUnit ? eNodeStatus::Success : eNodeStatus::Failure;
}

WorldUnit* WorldUnitAINodeFindUnitTarget::calculatedUnit() const
{
    return _calculatedUnit.Get();
}

void WorldUnitAINodeFindUnitTarget::SetOwnTarget(WorldUnitBaseTarget* target)
{
    _ownTarget = target;
}

} // namespace sf
