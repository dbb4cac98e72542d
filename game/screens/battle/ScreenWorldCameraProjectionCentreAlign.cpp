#include "game/screens/battle/ScreenWorldCameraProjectionCentreAlign.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/screens/battle/ScreenWorld.h"

#include <cmath>

namespace sf
{

void ScreenWorldCameraProjectionCentreAlign::RegisterType(TypeBuilder<ScreenWorldCameraProjectionCentreAlign>&) {}

std::optional<glm::vec3> ScreenWorldCameraProjectionCentreAlign::AlignedPosition(const glm::vec3& cameraPosition,
                                                                                 float pitchDegrees)
{
    // In double: a float 90 degrees rounds past a right angle and a camera looking straight down would
    // read as pitched back.
    const double tanPitch = std::tan(static_cast<double>(pitchDegrees) * static_cast<double>(kDegreesToRadians));
    // A level or raised camera would divide by zero or land behind itself, and the inf or NaN would
    // spread to everything under the aligner.
    if (!(tanPitch > kMinTanPitch))
        return std::nullopt;
    return glm::vec3(cameraPosition.x, 0.0f, static_cast<float>(cameraPosition.z + cameraPosition.y / tanPitch));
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
