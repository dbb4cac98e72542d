/*
 * Registers the scope as a component type with no authored fields.
 */
#include "engine/render/RenderScope.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void RenderScope::RegisterType(TypeBuilder<RenderScope>&) {}

} // namespace sf
