#pragma once
// The game's math conventions, fixed once: +y up, +z forward, yaw = atan2(x, z) (a positive yaw turns +z
// toward +x). Euler angles are degrees in [0, 360), composed as q = yaw(Y) * pitch(X) * roll(Z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf::math
{

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr float kNormalizeEpsilon = 1e-5f;

// Below kNormalizeEpsilon in length the answer is the zero vector, never NaN.
glm::vec3 SafeNormalize(const glm::vec3& v);

// Rotation whose +z looks along forward with +y toward up; a zero forward keeps `previous`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp,
                       const glm::quat& previous = glm::quat(1, 0, 0, 0));
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);

// Euler angles in degrees (pitch x, yaw y, roll z), each in [0, 360).
glm::quat FromEuler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);

float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// Normalised quaternion lerp along the short arc, t clamped to [0, 1].
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
// Interpolates degrees along the shortest way round.
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float value);

// Half to even, as damage rounding wants: 2.5 -> 2, 3.5 -> 4.
double RoundHalfEven(double value);
int RoundHalfEvenToInt(double value);

// Heading of a direction on the sea plane, degrees, 0 along +z, 90 along +x.
float YawOf(const glm::vec3& direction);

// The smallest positive float, where the game wants "just above zero".
float SmallestPositiveFloat();

} // namespace sf::math
