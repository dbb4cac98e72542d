/*
 * Sends every firing through one gate: TryTrigger checks the limit, counts, plays the effect and
 * then calls the OnTrigger of the concrete kind.
 */
#include "game/world/units/WorldUnitAttackTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitBaseTarget.h"

namespace sf
{

void WorldUnitAttackTrigger::RegisterType(TypeBuilder<WorldUnitAttackTrigger>& type)
{
    type.Field("maxTriggerCount", &WorldUnitAttackTrigger::_maxTriggerCount, "firings allowed; negative: no limit")
        .Field("vfxTrigger", &WorldUnitAttackTrigger::_vfxTrigger,
               "effect at the trigger on each firing (a muzzle flash), under it; may be empty")
        .Method("TryTrigger", &WorldUnitAttackTrigger::TryTrigger);
}

void WorldUnitAttackTrigger::TryTrigger()
{
    // A limit of 2 lets two calls through and stops the third; 0 lets none through.
    if (_maxTriggerCount >= 0 && _triggerCount >= _maxTriggerCount)
        return;
    // Counted before OnTrigger, which reports no result, so a firing that produces nothing still
    // uses one up.
    ++_triggerCount;
    if (!_vfxTrigger.empty())
        if (auto* vfx = world().service<VfxController>())
            vfx->CreateVfx(_vfxTrigger, transform().position(), transform().rotation(), &gameObject());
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
