#include "game/world/battle/ScreenWorldCameraProjectionCentreAlign.h"

#include "game/world/battle/ScreenWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

#include <cmath>

namespace sf
{

void ScreenWorldCameraProjectionCentreAlign::RegisterType(TypeBuilder<ScreenWorldCameraProjectionCentreAlign>&) {}

std::optional<glm::vec3> ScreenWorldCameraProjectionCentreAlign::AlignedPosition(const glm::vec3& cameraPosition,
                                                                                 float pitchDegrees)
{
    const float tanPitch = std::tan(pitchDegrees * kDegreesToRadians);
    // A level or raised camera would divide by zero or land behind itself, and the inf or NaN would
    // spread to everything under the aligner.
    if (!(tanPitch > kMinTanPitch))
        return std::nullopt;
    return glm::vec3(cameraPosition.x, 0.0f, cameraPosition.z + cameraPosition.y / tanPitch);
}

void ScreenWorldCameraProjectionCentreAlign::LateUpdate()
{
    ScreenWorld* screen = ScreenWorld::Current();
    FollowCamera* rig = screen != nullptr ? screen->followCamera() : nullptr;
    Camera* camera = rig != nullptr ? rig->camera() : nullptr;
    if (camera == nullptr)
        return;
    const Transform& view = camera->transform();
    if (const auto aligned = AlignedPosition(view.position(), view.eulerAngles().x))
        transform().SetPosition(*aligned);
}

} // namespace sf
