/*
 * Moves its object after a target, easing position and rotation separately toward a wanted pose.
 * LateUpdate closes a share of the gap each frame, and SnapToTarget closes all of it at once. The
 * first target given through SetTarget is snapped to unless following has already begun; later
 * ones are eased to. With no target the object stays where it is.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace sf
{
namespace
{

// The share of the gap closed in `dt` when most of it closes in `smoothTime`; the same path at any frame
// rate.
float SmoothFactor(float smoothTime, float dt)
{
    // Zero means no smoothing; returning here also avoids dividing by it.
    if (smoothTime <= 0.0f)
        return 1.0f;
    // With a smooth time of 0.5, one step of 0.5 s closes about 63% of the gap. Two steps of 0.25
    // s close about 39% each, leaving 0.61 × 0.61, the same 37%.
    return 1.0f - std::exp(-dt / smoothTime);
}

float ReadSmoothTime(const Json& value, LoadContext& ctx)
{
    float seconds = 0.0f;
    FieldCodec<float>::Read(seconds, value, ctx);
    if (!(seconds >= 0.0f))
        ctx.Fail(fmt::format("a smooth time is 0 or more seconds, not {}", value.dump()));
    return seconds;
}

} // namespace

void FollowCamera::RegisterType(TypeBuilder<FollowCamera>& type)
{
    type.Field("camera", &FollowCamera::_camera, "the camera moved; the one on this object when unset")
        .Field("target", &FollowCamera::_target, "the object followed from the start; usually set by the game")
        .Field("followOffset", &FollowCamera::_followOffset, "where the camera sits relative to the target")
        .Field("lookAtOffset", &FollowCamera::_lookAtOffset, "the point looked at, relative to the target")
        .Field(
            "positionSmoothTime",
            [](FollowCamera& c, const Json& v, LoadContext& ctx) { c._positionSmoothTime = ReadSmoothTime(v, ctx); },
            "seconds to close most of the distance to the wanted position; 0 follows rigidly")
        .Field(
            "rotationSmoothTime",
            [](FollowCamera& c, const Json& v, LoadContext& ctx) { c._rotationSmoothTime = ReadSmoothTime(v, ctx); },
            "seconds to close most of the turn toward the target; 0 turns at once")
        .Field("isOffsetTurnedWithTarget", &FollowCamera::_isOffsetTurnedWithTarget,
               "true keeps the offset in the target's heading, so the camera stays behind it");
}

void FollowCamera::Awake()
{
    if (!_camera)
        _camera = gameObject().GetComponent<Camera>();
}

// Looks on this object whenever the reference gives nothing, so it can answer before Awake has
// filled it in.
Camera* FollowCamera::camera() const
{
    if (Camera* named = _camera.Get())
        return named;
    return gameObject().GetComponent<Camera>();
}

void FollowCamera::SetTarget(GameObject* target)
{
    _target = target;
    // Snapping spares the first view a long glide from wherever the camera was placed. Clearing
    // the target does not reset the flag, so a target set afterwards is eased to.
    if (target != nullptr && !_hasFollowed)
        SnapToTarget();
}

void FollowCamera::SetSmoothTimes(float position, float rotation)
{
    // Both times are checked before either is stored; NaN is refused too.
    if (!(position >= 0.0f && rotation >= 0.0f))
        throw std::invalid_argument(fmt::format("smooth times are 0 or more, not {} and {}", position, rotation));
    _positionSmoothTime = position;
    _rotationSmoothTime = rotation;
}

glm::vec3 FollowCamera::WantedPosition() const
{
    GameObject* followed = _target.Get();
    if (followed == nullptr)
        return transform().position();
    const Transform& t = followed->transform();
    glm::vec3 offset = _followOffset;
    if (_isOffsetTurnedWithTarget)
    {
        // Heading only: a ship rolling in the swell must not swing the camera.
        const float yaw = math::YawOf(t.forward());
        // A yaw of 90 degrees turns an offset of (0, 3, -8) into (-8, 3, 0), still behind a target
        // now facing +x.
        offset = glm::angleAxis(glm::radians(yaw), math::kUp) * offset;
    }
    return t.position() + offset;
}

// Takes the viewing position as a parameter because callers ask before the transform has been
// moved there.
glm::quat FollowCamera::WantedRotation(const glm::vec3& from) const
{
    GameObject* followed = _target.Get();
    const glm::quat current = transform().rotation();
    if (followed == nullptr)
        return current;
    // The look-at offset is added in world axes; unlike the follow offset, it does not turn with
    // the target.
    const glm::vec3 lookAt = followed->transform().position() + _lookAtOffset;
    return math::LookRotation(lookAt - from, math::kUp, current);
}

void FollowCamera::SnapToTarget()
{
    if (_target.Get() == nullptr)
        return;
    const glm::vec3 position = WantedPosition();
    transform().SetPositionAndRotation(position, WantedRotation(position));
    _hasFollowed = true;
}

void FollowCamera::LateUpdate()
{
    if (_target.Get() == nullptr)
        return;
    const float dt = time().deltaTime;
    const glm::vec3 position =
        math::Lerp(transform().position(), WantedPosition(), SmoothFactor(_positionSmoothTime, dt));
    // Aims from the eased position, not the wanted one, so the view turns toward the target even
    // while the camera lags behind.
    const glm::quat rotation =
        math::Lerp(transform().rotation(), WantedRotation(position), SmoothFactor(_rotationSmoothTime, dt));
    transform().SetPositionAndRotation(position, rotation);
    // A target authored in content counts as followed from the first LateUpdate, so a later
    // SetTarget eases instead of snapping.
    _hasFollowed = true;
}

} // namespace sf
