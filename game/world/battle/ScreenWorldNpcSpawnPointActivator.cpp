/*
 * Registers the type on top of ScreenWorldActivator; its behaviour comes from the class template.
 */
#include "game/world/battle/ScreenWorldNpcSpawnPointActivator.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldNpcSpawnPointActivator::RegisterType(TypeBuilder<ScreenWorldNpcSpawnPointActivator>& type)
{
    type.Inherits<ScreenWorldActivator>();
}

} // namespace sf
