#pragma once
// Rotation comparisons with a tolerance in degrees.

#include <glm/gtc/quaternion.hpp>

namespace sf
{

struct QuaternionEx
{
    // Whether the angle between the rotations is below `amount` degrees; q and -q are the same rotation,
    // and rotations the engine treats as equal have angle 0.
    static bool Approximately(const glm::quat& q1, const glm::quat& q2, float amount);
    static float AngleBetween(const glm::quat& q1, const glm::quat& q2);
};

} // namespace sf
