#include "game/world/units/WorldTriggerEventRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace sf
{

void WorldTriggerEventRelay::RegisterType(TypeBuilder<WorldTriggerEventRelay>& type)
{
    type.Field("triggerEnterEvent", &WorldTriggerEventRelay::_triggerEnterEvent,
               "a collider entered; it is the argument")
        .Field("triggerExitEvent", &WorldTriggerEventRelay::_triggerExitEvent, "a collider left; it is the argument");
}

void WorldTriggerEventRelay::OnEnable()
{
    auto* collider = gameObject().GetComponent<Collider>();
    if (collider == nullptr)
        return;
    _enterConnection =
        collider->triggerEnterEvent().Subscribe([this](Collider& other) { _triggerEnterEvent.Invoke(&other); });
    _exitConnection =
        collider->triggerExitEvent().Subscribe([this](Collider& other) { _triggerExitEvent.Invoke(&other); });
}

void WorldTriggerEventRelay::OnDisable()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
}

} // namespace sf
