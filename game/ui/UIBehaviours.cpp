/*
 * Holds independent behaviours that share no state; each works on its own object or on one it
 * refers to. The arrow and the destroyed notice act on lifecycle calls, while the others recompute
 * a UV rectangle, a rotation or a field of view, mostly once per frame. Those that need another
 * component look it up at each use and do nothing when it is absent.
 */
#include "game/ui/UIBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRawImage.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{
// The camera the player looks through: the enabled one drawn last (the highest depth).
Camera* MainCamera(World& world)
{
    Camera* best = nullptr;
    for (Scene* scene : world.scenes())
        for (GameObject* root : scene->roots())
        {
            std::vector<Camera*> cameras;
            root->GetComponentsInChildren(cameras);
            for (Camera* c : cameras)
                if (c->isActiveAndEnabled() && (best == nullptr || c->depth() > best->depth()))
                    best = c;
        }
    return best;
}
} // namespace

void UpgradeArrowAnimation::RegisterType(TypeBuilder<UpgradeArrowAnimation>& type)
{
    type.Field("pointerTrans", &UpgradeArrowAnimation::_pointerTrans, "the arrow that moves")
        .Field("maxheight", &UpgradeArrowAnimation::_maxheight, "how far it rises");
}

void UpgradeArrowAnimation::PlayAnimation()
{
    // Ends a running loop first, so that two tweens never move the same arrow.
    TryStopAnimation();
    GameObject* pointer = _pointerTrans.Get();
    if (pointer == nullptr)
        return;
    Transform& t = pointer->transform();
    // The offset is turned by the arrow's own rotation, so it moves along the way it points:
    // turned 90 degrees about z with a height of 10, it moves by (-10, 0, 0). SetRelative below
    // makes this an offset from the current position, not a destination.
    _sequence = TweenLocalPosition(t, t.localRotation() * glm::vec3(0.0f, _maxheight, 0.0f), 1.0f);
    _sequence->SetRelative().SetEase(eEase::InOutSine).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void UpgradeArrowAnimation::TryStopAnimation()
{
    if (_sequence)
        _sequence->Kill(false);
    _sequence.reset();
}

void RawImageTileAndScroll::RegisterType(TypeBuilder<RawImageTileAndScroll>& type)
{
    type.Field("scrollSpeedX", &RawImageTileAndScroll::scrollSpeedX, "UV widths per ten seconds, sideways")
        .Field("scrollSpeedY", &RawImageTileAndScroll::scrollSpeedY, "UV heights per ten seconds, up and down")
        .Field("scaleOnUpdate", &RawImageTileAndScroll::scaleOnUpdate,
               "re-tile every frame (a rectangle that resizes)");
}

UIRawImage* RawImageTileAndScroll::image() const
{
    return gameObject().GetComponent<UIRawImage>();
}
RectTransform* RawImageTileAndScroll::rect() const
{
    return gameObject().GetComponent<RectTransform>();
}

void RawImageTileAndScroll::RefreshTextureScale(bool resetUV)
{
    UIRawImage* raw = image();
    const RectTransform* r = rect();
    if (raw == nullptr || r == nullptr)
        return;
    const glm::vec2 texture = raw->textureSize();
    // A texture without a size would make the division below divide by zero.
    if (texture.x <= 0.0f || texture.y <= 0.0f)
        return;
    glm::vec4 uv = raw->uvRect();
    if (resetUV)
        uv.x = uv.y = 0.0f;
    // A 200 x 100 rectangle over a 50 x 50 texture gives (4, 2): four repeats across and two down.
    const glm::vec2 size = r->size() / texture;
    raw->SetUVRect({uv.x, uv.y, size.x, size.y});
}

void RawImageTileAndScroll::Update()
{
    // Tiling comes before scrolling because the scroll step below is scaled by the UV size set
    // here.
    if (scaleOnUpdate)
        RefreshTextureScale(false);
    UIRawImage* raw = image();
    if (raw == nullptr)
        return;
    glm::vec4 uv = raw->uvRect();
    const float dt = time().deltaTime;
    // Whole repeats look the same on a repeating texture, so only the fraction is kept and the
    // offset does not grow until float precision suffers. Negative values wrap too: -0.25 becomes
    // 0.75.
    auto wrap = [](float v) { return v - std::floor(v); };
    // The step scales with the UV size, so the speed on screen follows the rectangle, not the
    // texture: speed 2, UV width 4 and 0.5 s move the offset by 0.4.
    uv.x = wrap(uv.x + scrollSpeedX * 0.1f * uv.z * dt);
    uv.y = wrap(uv.y + scrollSpeedY * 0.1f * uv.w * dt);
    raw->SetUVRect(uv);
}

void Billboard::LateUpdate()
{
    // Runs in LateUpdate so that camera turns made in Update are already in. It copies the
    // camera's rotation and does not aim at its position, so all billboards stay parallel to the
    // view. With no active camera the rotation is left alone.
    if (Camera* camera = MainCamera(world()))
        transform().SetRotation(camera->transform().rotation());
}

void RotateOverTime::RegisterType(TypeBuilder<RotateOverTime>& type)
{
    type.Field("axis", &RotateOverTime::_axis, "in the object's own space")
        .Field("speed", &RotateOverTime::_speed, "degrees per second");
}

void RotateOverTime::Update()
{
    // Normalizing a zero axis would put NaN into the rotation.
    if (glm::length(_axis) <= 0.0f)
        return;
    // 90 degrees per second over a 1/60 s frame is a step of 1.5 degrees. Multiplying it on the
    // right turns about the object's own axis; on the left it would turn about the parent's.
    const glm::quat step = glm::angleAxis(glm::radians(_speed * time().deltaTime), glm::normalize(_axis));
    transform().SetLocalRotation(transform().localRotation() * step);
}

void VirtualCameraFixedHorizontalPerspectiveFOV::RegisterType(
    TypeBuilder<VirtualCameraFixedHorizontalPerspectiveFOV>& type)
{
    type.Field("horizontalFOV", &VirtualCameraFixedHorizontalPerspectiveFOV::_horizontalFOV, "degrees")
        .Field("minVerticalFOV", &VirtualCameraFixedHorizontalPerspectiveFOV::_minVerticalFOV,
               "degrees the vertical view never goes below; 0 for none")
        .Field("refreshOnUpdate", &VirtualCameraFixedHorizontalPerspectiveFOV::_refreshOnUpdate,
               "follow screen changes");
}

std::optional<float> VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(float horizontalFovDegrees,
                                                                                glm::vec2 screen,
                                                                                float minVerticalFovDegrees)
{
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return std::nullopt;
    const float half = glm::radians(horizontalFovDegrees) * 0.5f;
    // The tangent of the half angle scales with the screen side, the angle itself does not. 90
    // degrees across on 1920 x 1080 gives 2 * atan(0.5625), about 58.7 degrees; a minimum of 70
    // would raise that to 70.
    return std::max(minVerticalFovDegrees, glm::degrees(2.0f * std::atan(std::tan(half) * screen.y / screen.x)));
}

void VirtualCameraFixedHorizontalPerspectiveFOV::Refresh()
{
    Camera* camera = gameObject().GetComponent<Camera>();
    const auto fov = VerticalFovFor(_horizontalFOV, glm::vec2(Display::Get().screenSize()), _minVerticalFOV);
    // With no usable screen size the camera keeps its last field of view.
    if (camera != nullptr && fov)
        camera->SetFieldOfView(*fov);
}

void VirtualCameraFixedHorizontalPerspectiveFOV::Update()
{
    if (_refreshOnUpdate)
        Refresh();
}

void DestroyedListener::RegisterType(TypeBuilder<DestroyedListener>& type)
{
    type.Field("destroyedEvent", &DestroyedListener::_destroyedEvent, "called when the object is destroyed");
}

void DestroyedListener::OnDestroy()
{
    // Listeners run while the component still exists, those set in data first and code subscribers
    // second. They must not keep the reference after the call.
    _destroyedEvent.Invoke(static_cast<Object*>(this));
    _destroyedCodeEvent.Raise(*this);
}

} // namespace sf
