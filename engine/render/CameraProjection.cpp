#include "engine/render/CameraProjection.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace sf
{

ScreenPoint WorldToScreenPoint(const Camera& camera, const glm::vec3& worldPoint, const glm::vec2& screenSize)
{
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::vec4 view = camera.ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = camera.ProjectionMatrix(aspect) * view;
    // Dividing by |w| rather than w keeps a point behind the camera on its own side instead of mirroring
    // it; a point in the camera's plane would divide by zero, so it is pushed just off it.
    constexpr float kMinW = 1e-6f;
    const float w = std::max(std::abs(clip.w), kMinW);
    const glm::vec2 ndc(clip.x / w, clip.y / w);

    ScreenPoint point;
    point.position = (ndc * 0.5f + 0.5f) * screenSize;
    point.depth = view.z;
    point.isInFront = view.z > 0.0f;
    point.isOnScreen = point.isInFront && point.position.x >= 0.0f && point.position.y >= 0.0f &&
                       point.position.x <= screenSize.x && point.position.y <= screenSize.y;
    return point;
}

} // namespace sf
