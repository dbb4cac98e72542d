/*
 * Passes the killed event of the hull above to the attack triggers on the same object. Awake
 * gathers both once, and the subscription lasts from OnEnable to OnDisable.
 */
#include "game/world/units/WorldUnitAttackTriggerOnUnitKilled.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitBase.h"

namespace sf
{

void WorldUnitAttackTriggerOnUnitKilled::RegisterType(TypeBuilder<WorldUnitAttackTriggerOnUnitKilled>&) {}

void WorldUnitAttackTriggerOnUnitKilled::Awake()
{
    _base = gameObject().GetComponentInParent<WorldUnitBase>();
    std::vector<WorldUnitAttackTrigger*> triggers;
    gameObject().GetComponents(triggers);
    for (WorldUnitAttackTrigger* trigger : triggers)
        _triggers.emplace_back(trigger);
}

void WorldUnitAttackTriggerOnUnitKilled::OnEnable()
{
    if (WorldUnitBase* base = _base.Get())
        _killConnection = base->killedEvent().Subscribe(
            [this]
            {
                // The references are resolved at the kill, and one that yields nothing is skipped.
                // A trigger added after Awake is not in the list and does not fire.
                for (const Ref<WorldUnitAttackTrigger>& trigger : _triggers)
                    if (WorldUnitAttackTrigger* live = trigger.Get())
                        live->TryTrigger();
            });
}

void WorldUnitAttackTriggerOnUnitKilled::OnDisable()
{
    _killConnection.Disconnect();
}

} // namespace sf
