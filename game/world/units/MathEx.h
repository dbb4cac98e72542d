#pragma once
// Small vector operations shared by movement, aiming and paths. Nothing here returns NaN: zero-length
// inputs give zero or the line's start.

#include <glm/glm.hpp>

namespace sf
{

class Random;

namespace MathEx
{

// vector − n (n · vector); n is taken as unit length.
glm::vec3 ProjectVectorOnPlane(const glm::vec3& planeNormal, const glm::vec3& vector);
glm::vec3 Clamp(const glm::vec3& vector, const glm::vec3& clampMin, const glm::vec3& clampMax);
// Each angle above 180 degrees reduced by 360.
glm::vec3 GetRelativeAngles(const glm::vec3& angles);
glm::vec3 ClosestPositionOnLine(const glm::vec3& vA, const glm::vec3& vB, const glm::vec3& vPoint);
glm::vec3 ProjectPointOnLine(const glm::vec3& linePoint, const glm::vec3& lineVec, const glm::vec3& point);
// A point on the circle of `distance` round the origin, at a uniformly random angle.
glm::vec2 GetRandomPositionAtDistance(float distance, Random& random);
glm::vec3 ClampLength(const glm::vec3& vector, float maxLength);
bool Approximately(const glm::vec3& pos1, const glm::vec3& pos2, float amount);

} // namespace MathEx
} // namespace sf
