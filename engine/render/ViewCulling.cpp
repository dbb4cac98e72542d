#include "engine/render/ViewCulling.h"

#include <glm/vec4.hpp>

#include <array>

namespace sf
{

bool BoxOutsideView(const glm::mat4& clip, glm::vec3 low, glm::vec3 high)
{
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = clip * glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1.0f);
    // One bit per side of the clip volume a corner lies beyond; a side all eight share hides the box.
    unsigned shared = 0x3F;
    for (const glm::vec4& c : corners)
    {
        const unsigned beyond = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) |
                                (c.y > c.w ? 8u : 0u) | (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
        shared &= beyond;
        if (shared == 0)
            return false;
    }
    return true;
}

} // namespace sf
