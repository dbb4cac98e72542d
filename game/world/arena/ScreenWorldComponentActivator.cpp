/*
 * Ties one component's enabled state to the activator's flag. Awake, Activate and Deactivate all
 * go through SetComponentEnabled, which logs a warning when there is no target.
 */
#include "game/world/arena/ScreenWorldComponentActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void ScreenWorldComponentActivator::RegisterType(TypeBuilder<ScreenWorldComponentActivator>& type)
{
    type.Inherits<ScreenWorldActivator>().Field("_component", &ScreenWorldComponentActivator::_component,
                                                "the component switched; the first component of the named object");
}

void ScreenWorldComponentActivator::Awake()
{
    // Activate can come before Awake when the object starts hidden. The flag is then already set,
    // and disabling the component here would undo that activation.
    if (!_isActive)
        SetComponentEnabled(false);
}

void ScreenWorldComponentActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldActivator::Activate(activatorGroup);
    SetComponentEnabled(true);
}

void ScreenWorldComponentActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    // An activator that is not switched on returns here, so its component's state is left as it
    // is.
    if (!_isActive)
        return;
    ScreenWorldActivator::Deactivate(activatorGroup);
    SetComponentEnabled(false);
}

void ScreenWorldComponentActivator::SetComponentEnabled(bool enabled) const
{
    if (Component* target = _component.Get())
        target->SetEnabled(enabled);
    else
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, gameObject().Path() + " has no _component to switch");
}

} // namespace sf
