/*
 * Stateless vector helpers: projections onto planes and lines, clamping by component or by length,
 * angle wrapping, a random point on a circle and a distance test. They work on their arguments
 * alone, apart from the random point, which advances the generator passed in.
 */
#include "game/world/units/MathEx.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace sf::MathEx
{

glm::vec3 ProjectVectorOnPlane(const glm::vec3& planeNormal, const glm::vec3& vector)
{
    return vector - planeNormal * glm::dot(planeNormal, vector);
}

glm::vec3 Clamp(const glm::vec3& vector, const glm::vec3& clampMin, const glm::vec3& clampMax)
{
    return {std::clamp(vector.x, clampMin.x, clampMax.x), std::clamp(vector.y, clampMin.y, clampMax.y),
            std::clamp(vector.z, clampMin.z, clampMax.z)};
}

// 350 becomes -10, while 180 stays 180. A single turn is taken off, so 725 gives 365, and negative
// angles pass through unchanged.
glm::vec3 GetRelativeAngles(const glm::vec3& angles)
{
    glm::vec3 out = angles;
    for (int i = 0; i < 3; ++i)
        if (out[i] > 180.0f)
            out[i] -= 360.0f;
    return out;
}

glm::vec3 ClosestPositionOnLine(const glm::vec3& vA, const glm::vec3& vB, const glm::vec3& vPoint)
{
    const glm::vec3 direction = math::SafeNormalize(vB - vA);
    const float length = glm::distance(vA, vB);
    const float t = glm::dot(vPoint - vA, direction);
    // When both ends coincide the direction is zero, so t is 0 and the start is returned.
    if (t <= 0.0f)
        return vA;
    if (t >= length)
        return vB;
    return vA + direction * t;
}

// The line has no ends here, and lineVec must be unit length: a vector of length 2 would scale the
// offset by 4.
glm::vec3 ProjectPointOnLine(const glm::vec3& linePoint, const glm::vec3& lineVec, const glm::vec3& point)
{
    return linePoint + lineVec * glm::dot(point - linePoint, lineVec);
}

glm::vec2 GetRandomPositionAtDistance(float distance, Random& random)
{
    const float angle = glm::radians(random.Range(0.0f, 360.0f));
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

glm::vec3 ClampLength(const glm::vec3& vector, float maxLength)
{
    const float length = glm::length(vector);
    if (length <= maxLength || length <= 0.0f)
        return vector;
    // A negative limit counts as 0 and gives the zero vector.
    return vector * (std::max(maxLength, 0.0f) / length);
}

bool Approximately(const glm::vec3& pos1, const glm::vec3& pos2, float amount)
{
    return glm::distance(pos1, pos2) < amount;
}

} // namespace sf::MathEx
