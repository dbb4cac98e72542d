/*
 * Holds a camera's lens settings and turns them, with its transform, into view and projection
 * matrices. Content fields are checked one at a time as they load, so the relation between the
 * clip planes is tested later, in Awake, which only warns. The setters used by code throw instead.
 */
#include "engine/render/Camera.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFieldReaders.h"
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace sf
{

void Camera::RegisterType(TypeBuilder<Camera>& type)
{
    type.Field(
            "fieldOfView",
            [](Camera& c, const Json& v, LoadContext& ctx)
            { c._fieldOfView = render_fields::ReadBetween(v, ctx, 0, 180); },
            "vertical field of view in degrees, between 0 and 180")
        .Field(
            "nearClip",
            [](Camera& c, const Json& v, LoadContext& ctx) { c._nearClip = render_fields::ReadPositive(v, ctx); },
            "distance of the near clip plane, more than 0")
        .Field(
            "farClip",
            [](Camera& c, const Json& v, LoadContext& ctx) { c._farClip = render_fields::ReadPositive(v, ctx); },
            "distance of the far clip plane, beyond the near one")
        .Field(
            "clearColor",
            [](Camera& c, const Json& v, LoadContext& ctx) { c._clearColor = render_fields::ReadColor<4>(v, ctx); },
            "[r, g, b, a] from 0 to 1; alpha 0 draws over the cameras below")
        .Field("depth", &Camera::_depth, "cameras draw in order of depth, lowest first");
}

void Camera::Awake()
{
    // Near and far may be authored in either order, so they can be compared only once both have
    // been read.
    if (!HasValidClipPlanes())
        DebugEx::LogWarning("General",
                            fmt::format("Camera on {} draws nothing: its far clip ({}) is not beyond its near "
                                        "clip ({})",
                                        gameObject().Path(), _farClip, _nearClip));
}

void Camera::SetFieldOfView(float degrees)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument(fmt::format("a field of view is between 0 and 180 degrees, not {}", degrees));
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip)
{
    // Both planes are checked as a pair before either is stored, so a refused call leaves the old
    // ones in place.
    if (!(nearClip > 0.0f && farClip > nearClip))
        throw std::invalid_argument(
            fmt::format("clip planes need 0 < near < far, not near {} and far {}", nearClip, farClip));
    _nearClip = nearClip;
    _farClip = farClip;
}

float Camera::AspectFor(float screenAspect) const
{
    return _targetTexture ? _targetTexture->aspect() : screenAspect;
}

glm::mat4 Camera::ViewMatrix() const
{
    // Position and rotation only: a scaled parent must not squash the picture.
    const Transform& t = transform();
    // The inverse of the camera's placement takes world points into its space: for an unturned
    // camera at (0, 0, -5), the world origin lands at (0, 0, 5), in front of it.
    return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

// An aspect of 0 or less, as from a window without area, is replaced by 1 because the projection
// divides by it. The clip planes are used as they are, so test HasValidClipPlanes first.
glm::mat4 Camera::ProjectionMatrix(float aspect) const
{
    // Our world keeps +x right, +y up and +z forward, which is left-handed.
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect > 0.0f ? aspect : 1.0f, _nearClip, _farClip);
}

} // namespace sf
