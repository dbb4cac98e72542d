/*
 * Registers the objective base type, which adds no content fields.
 */
#include "game/world/battle/ScreenWorldObjective.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldObjective::RegisterType(TypeBuilder<ScreenWorldObjective>&) {}

} // namespace sf
