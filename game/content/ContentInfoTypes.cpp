/*
 * Enters the content area's record kinds in the registry it is given, under the names used for
 * lookup.
 */
#include "game/content/ContentInfoTypes.h"

#include "game/content/InfoTypeRegistry.h"
#include "game/content/SerializableVector3.h"

namespace sf
{

void RegisterContentInfoTypes(InfoTypeRegistry& registry)
{
    registry.Register<SerializableVector3>("SerializableVector3");
}

} // namespace sf
