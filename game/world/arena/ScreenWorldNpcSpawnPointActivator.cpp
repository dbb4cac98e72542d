/*
 * Registers the NPC activator directly under ScreenWorldActivator, passing over the template base
 * between them.
 */
#include "game/world/arena/ScreenWorldNpcSpawnPointActivator.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldNpcSpawnPointActivator::RegisterType(TypeBuilder<ScreenWorldNpcSpawnPointActivator>& type)
{
    type.Inherits<ScreenWorldActivator>();
}

} // namespace sf
