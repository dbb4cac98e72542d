/*
 * Gets the angle between two unit quaternions from their dot product and compares it with a
 * tolerance.
 */
#include "game/content/QuaternionEx.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace sf
{

float QuaternionEx::AngleBetween(const glm::quat& q1, const glm::quat& q2)
{
    const float dot = std::fabs(glm::dot(q1, q2));
    if (dot > 1.0f - 1e-6f)
        return 0.0f;
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

bool QuaternionEx::Approximately(const glm::quat& q1, const glm::quat& q2, float amount)
{
    // The comparison is strict, so an amount of 0 rejects even equal rotations.
    return AngleBetween(q1, q2) < amount;
}

} // namespace sf
