/*
 * Registers the base of the objectives, with no content fields.
 */
#include "game/world/arena/ScreenWorldObjective.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldObjective::RegisterType(TypeBuilder<ScreenWorldObjective>&) {}

} // namespace sf
