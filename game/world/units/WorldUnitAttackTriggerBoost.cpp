/*
 * Starts a boost on the unit that carries this trigger.
 */
#include "game/world/units/WorldUnitAttackTriggerBoost.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackBoost.h"

namespace sf
{

void WorldUnitAttackTriggerBoost::RegisterType(TypeBuilder<WorldUnitAttackTriggerBoost>& type)
{
    RegisterCalculator(type);
}

void WorldUnitAttackTriggerBoost::OnTrigger()
{
    // The trigger may sit on a child object, so the unit is sought upwards; without one, nothing
    // starts.
    if (WorldUnit* unit = gameObject().GetComponentInParent<WorldUnit>())
        WorldUnitAttackBoost::Create(*this, *unit);
}

} // namespace sf
