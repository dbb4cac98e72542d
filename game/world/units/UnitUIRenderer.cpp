/*
 * Runs a preview rig around two parts looked up once in Awake: the display it turns and the camera
 * that draws it. Update adds a small turn per frame, while the setters pass a pose, a target
 * texture or a position straight to the part concerned. Both references are tested before use, so
 * a rig lacking one part still works with the other.
 */
#include "game/world/units/UnitUIRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/world/units/UnitUserDisplay.h"

#include <glm/gtc/quaternion.hpp>

namespace sf
{

void UnitUIRenderer::RegisterType(TypeBuilder<UnitUIRenderer>& type)
{
    type.Field("unitRotationSpeed", &UnitUIRenderer::_unitRotationSpeed,
               "degrees per second the display turns about the vertical");
}

void UnitUIRenderer::Awake()
{
    _unitUserDisplay = gameObject().GetComponentInChildren<UnitUserDisplay>(true);
    _renderCamera = gameObject().GetComponentInChildren<Camera>(true);
}

void UnitUIRenderer::Update()
{
    UnitUserDisplay* display = _unitUserDisplay.Get();
    if (display == nullptr || _unitRotationSpeed == 0)
        return;
    // Scaled by the frame time, so the turn rate does not depend on the frame rate: 90 at 0.02
    // seconds gives 1.8 degrees.
    const float degrees = static_cast<float>(_unitRotationSpeed) * world().time().deltaTime;
    Transform& t = display->transform();
    // The step is multiplied on the left, which turns the display about the world's vertical even
    // when it is tilted.
    t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * t.rotation());
}

void UnitUIRenderer::SetRotation(const glm::vec3& eulerAngles)
{
    if (UnitUserDisplay* display = _unitUserDisplay.Get())
        display->transform().SetRotation(math::FromEuler(eulerAngles));
}

void UnitUIRenderer::SetCameraRenderTexture(std::shared_ptr<RenderTexture> texture)
{
    if (Camera* camera = _renderCamera.Get())
        camera->SetTargetTexture(std::move(texture));
}

void UnitUIRenderer::SetCameraToDefaultDistance()
{
    if (Camera* camera = _renderCamera.Get())
        camera->transform().SetPosition(glm::vec3(0.0f));
}

UnitUserDisplay* UnitUIRenderer::unitUserDisplay() const
{
    return _unitUserDisplay.Get();
}

Camera* UnitUIRenderer::renderCamera() const
{
    return _renderCamera.Get();
}

} // namespace sf
