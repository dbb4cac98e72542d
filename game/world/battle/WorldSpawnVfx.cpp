#include "game/world/battle/WorldSpawnVfx.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void WorldSpawnVfx::RegisterType(TypeBuilder<WorldSpawnVfx>& type)
{
    type.Method("TimelineGenericCallbackHandler", &WorldSpawnVfx::TimelineGenericCallbackHandler);
}

void WorldSpawnVfx::TimelineGenericCallbackHandler(std::string triggerId)
{
    // Copied first: the callback may release this effect.
    if (auto callback = _callback)
        callback(triggerId);
}

} // namespace sf
