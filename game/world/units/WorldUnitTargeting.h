#pragma once
// The nearest enemy inside a range volume (a trigger sphere on this object), refreshed once a frame after
// every other update and announced through content-bound found and lost events.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitsInRange.h"

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace sf
{

class Collider;

class WorldUnitTargeting : public Component, public IWorldUnitBaseOwnTargetSetter
{
public:
    static void RegisterType(TypeBuilder<WorldUnitTargeting>& type);

    void SetOwnTarget(WorldUnitBaseTarget* target) override;

    // Code listeners beside the content bindings (the AI's target finder, tests).
    EventSink<WorldUnit*> targetFoundCodeEvent() { return _targetFoundCodeEvent.sink(); }
    EventSink<> targetLostCodeEvent() { return _targetLostCodeEvent.sink(); }

    WorldUnit* targetUnit() const;
    bool targetFound() const { return _targetFound; }
    std::size_t unitsInRangeCount() const { return _unitsInRange.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Refresh();

    PersistentEvent _targetFoundEvent;
    PersistentEvent _targetLostEvent;
    glm::vec4 _debugColor{0.0f, 0.0f, 1.0f, 1.0f};
    Ref<WorldUnitBaseTarget> _ownTarget;
    WorldUnitsInRange _unitsInRange;
    bool _targetFound = false;
    Ref<WorldUnit> _targetUnit;
    Ref<WorldUnit> _calculatedUnit;
    float _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    float _calculatedUnitDistanceLast = 0.0f;
    bool _warnedNoOwnTarget = false;
    Event<WorldUnit*> _targetFoundCodeEvent;
    Event<> _targetLostCodeEvent;
};

} // namespace sf
