#pragma once
// Where a world point lands on the screen as a camera sees it, for markers drawn over the 3D view.

#include <glm/glm.hpp>

namespace sf
{

class Camera;

struct ScreenPoint
{
    // Pixels from the bottom-left corner of the screen.
    glm::vec2 position{0.0f};
    // Distance in front of the camera along its forward axis; negative behind it.
    float depth = 0.0f;
    bool isInFront = false;
    // In front and inside the screen rectangle.
    bool isOnScreen = false;
};

// A point behind the camera keeps the side it lies on (a target behind and to the left comes out left of
// centre), so edge markers still point the right way; use isInFront to tell it apart.
ScreenPoint WorldToScreenPoint(const Camera& camera, const glm::vec3& worldPoint, const glm::vec2& screenSize);

} // namespace sf
