/*
 * Registers the one authored field renderers share, `color`, read as four numbers into the base
 * colour that EffectiveColor() starts from.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFieldReaders.h"

namespace sf
{

void Renderer::RegisterType(TypeBuilder<Renderer>& type)
{
    type.Field(
        "color", [](Renderer& r, const Json& v, LoadContext& ctx) { r._color = render_fields::ReadColor<4>(v, ctx); },
        "[r, g, b, a] from 0 to 1; tints what is drawn");
}

} // namespace sf
