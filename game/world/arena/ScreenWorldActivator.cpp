/*
 * Keeps the flag that derived activators test before they call these base methods, and finds the
 * owning group by searching from the object upwards; the result is null when none is there.
 */
#include "game/world/arena/ScreenWorldActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"

namespace sf
{

void ScreenWorldActivator::RegisterType(TypeBuilder<ScreenWorldActivator>&) {}

void ScreenWorldActivator::Activate(ScreenWorldActivatorGroup&)
{
    _isActive = true;
}

void ScreenWorldActivator::Deactivate(ScreenWorldActivatorGroup&)
{
    _isActive = false;
}

ScreenWorldActivatorGroup* ScreenWorldActivator::group() const
{
    return gameObject().GetComponentInParent<ScreenWorldActivatorGroup>();
}

} // namespace sf
