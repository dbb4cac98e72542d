/*
 * Forwards the trigger enters and exits of the collider on the same object to two events that
 * content can bind. Both directions go through Passes, which lets everything through unless the
 * enemy filter is on. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/world/units/WorldTriggerEventRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/world/units/WorldUnitBaseTarget.h"

namespace sf
{

void WorldTriggerEventRelay::RegisterType(TypeBuilder<WorldTriggerEventRelay>& type)
{
    type.Field("triggerEnterEvent", &WorldTriggerEventRelay::_triggerEnterEvent,
               "a collider entered; it is the argument")
        .Field("triggerExitEvent", &WorldTriggerEventRelay::_triggerExitEvent, "a collider left; it is the argument")
        .Field("onlyEnemyUnits", &WorldTriggerEventRelay::_onlyEnemyUnits,
               "pass on only ships of another target group than the ship this relay sails with");
}

bool WorldTriggerEventRelay::Passes(Collider& other) const
{
    if (!_onlyEnemyUnits)
        return true;
    // The relay's own ship is searched for up the hierarchy, but the other's target must sit on
    // the very object whose collider entered.
    const auto* own = gameObject().GetComponentInParent<WorldUnitBaseTarget>();
    const auto* theirs = other.gameObject().GetComponent<WorldUnitBaseTarget>();
    // With the filter on, a missing target on either side blocks the event, as does the ship's own
    // target or one of the same group.
    return own != nullptr && theirs != nullptr && theirs != own && theirs->targetGroup() != own->targetGroup();
}

void WorldTriggerEventRelay::OnEnable()
{
    auto* collider = gameObject().GetComponent<Collider>();
    if (collider == nullptr)
        return;
    _enterConnection = collider->triggerEnterEvent().Subscribe(
        [this](Collider& other)
        {
            if (Passes(other))
                _triggerEnterEvent.Invoke(&other);
        });
    _exitConnection = collider->triggerExitEvent().Subscribe(
        [this](Collider& other)
        {
            // The filter is judged afresh on leaving; the result from the enter is not remembered.
            if (Passes(other))
                _triggerExitEvent.Invoke(&other);
        });
}

void WorldTriggerEventRelay::OnDisable()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
}

} // namespace sf
