#pragma once
// The tree's target search: the nearest ship of another group among those whose colliders are inside the
// node's trigger sphere, put on the blackboard under TargetUnit (a weak handle, or an empty one).

#include "engine/core/Object.h"
#include "game/world/ai/BehaviorTree.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitsInRange.h"

#include <glm/vec4.hpp>

#include <limits>

namespace sf
{

class Collider;

class WorldUnitAINodeFindUnitTarget final : public BehaviorTree::Node, public IWorldUnitBaseOwnTargetSetter
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAINodeFindUnitTarget>& type);

    void SetOwnTarget(WorldUnitBaseTarget* target) override;

    // One entry per collider inside, so a ship may be listed more than once.
    std::size_t unitsInRangeCount() const { return _unitsInRange.size(); }
    WorldUnit* calculatedUnit() const;
    Collider* collider() const;
    WorldUnitBaseTarget* ownTarget() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    BehaviorTree::eNodeStatus OnEvaluate() override;

private:
    Ref<Collider> _collider;
    glm::vec4 _debugColor{0.0f, 0.0f, 1.0f, 1.0f};
    Ref<WorldUnitBaseTarget> _ownTarget;
    WorldUnitsInRange _unitsInRange;
    Ref<WorldUnit> _calculatedUnit;
    float _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    float _calculatedUnitDistanceLast = 0.0f;
    bool _warnedNoOwnTarget = false;
};

} // namespace sf
