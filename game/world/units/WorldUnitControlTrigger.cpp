/*
 * Switches a control object on or off as a whole and tells bound listeners. The flag is the
 * trigger's own record, separate from the object's activity, and both methods change flag and
 * object before raising their event.
 */
#include "game/world/units/WorldUnitControlTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void WorldUnitControlTrigger::RegisterType(TypeBuilder<WorldUnitControlTrigger>& type)
{
    type.Field("activeEvent", &WorldUnitControlTrigger::_activeEvent, "raised when this control is switched on")
        .Field("inactiveEvent", &WorldUnitControlTrigger::_inactiveEvent, "raised when this control is switched off")
        .Method("SetActive", &WorldUnitControlTrigger::SetActive)
        .Method("SetInactive", &WorldUnitControlTrigger::SetInactive);
}

void WorldUnitControlTrigger::SetActive()
{
    _isActive = true;
    gameObject().SetActive(true);
    // Raised last, so a listener asking isActive already gets the new state.
    _activeEvent.Invoke();
}

void WorldUnitControlTrigger::SetInactive()
{
    _isActive = false;
    gameObject().SetActive(false);
    _inactiveEvent.Invoke();
}

} // namespace sf
