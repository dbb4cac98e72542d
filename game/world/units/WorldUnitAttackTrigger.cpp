#include "game/world/units/WorldUnitAttackTrigger.h"

#include "game/world/units/WorldUnitBaseTarget.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void WorldUnitAttackTrigger::RegisterType(TypeBuilder<WorldUnitAttackTrigger>& type)
{
    type.Field("maxTriggerCount", &WorldUnitAttackTrigger::_maxTriggerCount, "firings allowed; negative: no limit")
        .Method("TryTrigger", &WorldUnitAttackTrigger::TryTrigger);
}

void WorldUnitAttackTrigger::TryTrigger()
{
    if (_maxTriggerCount >= 0 && _triggerCount >= _maxTriggerCount)
        return;
    ++_triggerCount;
    OnTrigger();
}

WorldUnitBaseTarget* WorldUnitAttackTrigger::ownTarget() const
{
    return _ownTarget.Get();
}

void WorldUnitAttackTrigger::SetOwnTarget(WorldUnitBaseTarget* target)
{
    _ownTarget = target;
}

} // namespace sf
