/*
 * Registers the item activator directly under ScreenWorldActivator, passing over the template base
 * between them.
 */
#include "game/world/arena/ScreenWorldItemSpawnPointActivator.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldItemSpawnPointActivator::RegisterType(TypeBuilder<ScreenWorldItemSpawnPointActivator>& type)
{
    type.Inherits<ScreenWorldActivator>();
}

} // namespace sf
