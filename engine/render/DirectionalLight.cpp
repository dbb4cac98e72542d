/*
 * Holds the colour, strength and ambient term of a light whose direction comes from its transform.
 * Content and code both set the intensity, each path with its own check: a bad field fails the
 * load, a bad call throws.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFieldReaders.h"

#include <fmt/format.h>

#include <stdexcept>

namespace sf
{

void DirectionalLight::RegisterType(TypeBuilder<DirectionalLight>& type)
{
    type.Field(
            "color",
            [](DirectionalLight& l, const Json& v, LoadContext& ctx)
            { l._color = render_fields::ReadColor<3>(v, ctx); },
            "[r, g, b] from 0 to 1")
        .Field(
            "intensity",
            [](DirectionalLight& l, const Json& v, LoadContext& ctx)
            {
                FieldCodec<float>::Read(l._intensity, v, ctx);
                // The negated test catches NaN as well as negatives. There is no upper limit, so 2
                // doubles the colour.
                if (!(l._intensity >= 0.0f))
                    ctx.Fail(fmt::format("must be 0 or more, found {}", l._intensity));
            },
            "multiplies the colour; 0 or more")
        .Field(
            "ambient",
            [](DirectionalLight& l, const Json& v, LoadContext& ctx)
            { l._ambient = render_fields::ReadColor<3>(v, ctx); },
            "[r, g, b] from 0 to 1, added to every lit face");
}

// Only the transform's rotation matters here; moving the object does not change the light.
glm::vec3 DirectionalLight::direction() const
{
    return transform().forward();
}

void DirectionalLight::SetIntensity(float intensity)
{
    // Checked before storing, so a throw keeps the previous intensity.
    if (!(intensity >= 0.0f))
        throw std::invalid_argument(fmt::format("a light's intensity is 0 or more, not {}", intensity));
    _intensity = intensity;
}

} // namespace sf
