/*
 * Launches a shock wave from the trigger's place and keeps its three damage amounts under the same
 * modifiers.
 */
#include "game/world/units/WorldUnitAttackTriggerAreaExpand.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitAttackAreaExpand.h"

namespace sf
{

void WorldUnitAttackTriggerAreaExpand::RegisterType(TypeBuilder<WorldUnitAttackTriggerAreaExpand>& type)
{
    RegisterCalculator(type);
}

// Replaces the base version, which would change only the opponent damage and leave the other two
// behind.
void WorldUnitAttackTriggerAreaExpand::AddDamageModifierData(const ModifierPtr& modifier)
{
    _attackStatCalculator.damageOpponentValue().AddModifierData(modifier);
    _attackStatCalculator.damageFriendlyValue().AddModifierData(modifier);
    _attackStatCalculator.damageSelfValue().AddModifierData(modifier);
}

// Has to mirror the adding, value by value, or a modifier would linger on one of them.
void WorldUnitAttackTriggerAreaExpand::RemoveDamageModifierData(const ModifierPtr& modifier)
{
    _attackStatCalculator.damageOpponentValue().RemoveModifierData(modifier.get());
    _attackStatCalculator.damageFriendlyValue().RemoveModifierData(modifier.get());
    _attackStatCalculator.damageSelfValue().RemoveModifierData(modifier.get());
}

void WorldUnitAttackTriggerAreaExpand::OnTrigger()
{
    // The result is not kept: the wave runs on by itself, and without a table there is none.
    WorldUnitAttackAreaExpand::Create(*this, transform().position(), ownTarget());
}

} // namespace sf
