#pragma once
// An arena object that keeps itself on the sea plane straight ahead of the battle camera, so what hangs
// under it (sea effects, bounds) stays centred on what the player sees.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <optional>

namespace sf
{

class ScreenWorldCameraProjectionCentreAlign final : public Component
{
public:
    // After the follow camera has moved this frame.
    static constexpr int kExecutionOrder = 950;
    static constexpr float kDegreesToRadians = 0.017453292f;
    // Below this tan(pitch) the camera looks level or up and the sea point is at infinity or behind it.
    static constexpr float kMinTanPitch = 1e-3f;

    static void RegisterType(TypeBuilder<ScreenWorldCameraProjectionCentreAlign>& type);

    // The point of the sea (height 0) ahead of a camera at `cameraPosition` pitched `pitchDegrees` about x;
    // nothing when it is not looking down enough to meet the sea ahead.
    static std::optional<glm::vec3> AlignedPosition(const glm::vec3& cameraPosition, float pitchDegrees);

protected:
    void LateUpdate() override;
};

} // namespace sf
