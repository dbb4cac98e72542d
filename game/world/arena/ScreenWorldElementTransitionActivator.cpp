/*
 * Brings the panel on the activator's own object in when switched on and out when switched off,
 * looking it up through transition() each time. Without a panel the flag still changes and a
 * warning is logged.
 */
#include "game/world/arena/ScreenWorldElementTransitionActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenElementTransition.h"

namespace sf
{

void ScreenWorldElementTransitionActivator::RegisterType(TypeBuilder<ScreenWorldElementTransitionActivator>& type)
{
    type.Inherits<ScreenWorldActivator>().Field(
        "_isSetAutoControlledOnActivate", &ScreenWorldElementTransitionActivator::_isSetAutoControlledOnActivate,
        "whether screen transitions play the panel once it has been brought in");
}

ScreenElementTransition* ScreenWorldElementTransitionActivator::transition() const
{
    auto* found = gameObject().GetComponent<ScreenElementTransition>();
    if (found == nullptr)
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, gameObject().Path() + " has no element transition");
    return found;
}

void ScreenWorldElementTransitionActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldActivator::Activate(activatorGroup);
    if (ScreenElementTransition* panel = transition())
    {
        // Set before the transition starts, so the panel already has its mode while it comes in.
        panel->SetAutoControlled(_isSetAutoControlledOnActivate);
        panel->TransitionIn();
    }
}

void ScreenWorldElementTransitionActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldActivator::Deactivate(activatorGroup);
    // Only the movement is reversed; the auto-controlled setting made by Activate is not put back
    // here.
    if (ScreenElementTransition* panel = transition())
        panel->TransitionOut();
}

} // namespace sf
