/*
 * Vector, rotation, angle and rounding helpers built on glm, without shared state. Rotation
 * functions go through unit quaternions, and degenerate input such as a zero direction or parallel
 * axes gets a branch of its own. Euler results and headings pass through Wrap360, while
 * differences between angles go through Repeat and DeltaAngle.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace sf::math
{

glm::vec3 SafeNormalize(const glm::vec3& v)
{
    const float length = glm::length(v);
    return length < kNormalizeEpsilon ? glm::vec3(0.0f) : v / length;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& previous)
{
    const glm::vec3 f = SafeNormalize(forward);
    if (f == glm::vec3(0.0f))
        return previous;
    // The cross product of up and forward gives right, and forward cross right gives an up that is
    // exactly perpendicular. The caller's up is therefore only a hint.
    glm::vec3 u = SafeNormalize(up);
    glm::vec3 r = glm::cross(u, f);
    if (glm::length(r) < kNormalizeEpsilon)
    {
        // Forward is parallel to up: pick any perpendicular right vector.
        r = std::abs(f.y) < 0.9f ? glm::cross(kUp, f) : glm::cross(kForward, f);
    }
    r = glm::normalize(r);
    u = glm::cross(f, r);
    const glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(const glm::quat& a, const glm::quat& b)
{
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain. Rotations closer than about 0.16 degrees count as equal.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle == 0.0f)
        return to;
    // The share of the arc to cover: 30 degrees allowed out of 90 gives t = 1/3, and a larger
    // allowance stops at the target.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

glm::quat FromEuler(const glm::vec3& degrees)
{
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
    // The rightmost factor applies first: roll, then pitch, then yaw. ToEuler relies on this
    // order.
    return yaw * pitch * roll;
}

namespace
{
float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative input plus 360 can round to 360 itself, which must become 0 to stay in
    // range.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

glm::vec3 ToEuler(const glm::quat& qIn)
{
    // Inverse of R = Ry(yaw) * Rx(pitch) * Rz(roll).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; element (row 1, col 2) = -sin(pitch).
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis and the usual
    // terms approach zero.
    if (std::abs(sinPitch) < 0.9999f)
    {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Flipping the sign when the dot product is negative keeps the blend on the short arc.
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

float Repeat(float t, float length)
{
    // floor makes negative input wrap upward: -30 with length 360 gives 330. The clamp absorbs
    // rounding, so the result can equal length.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target)
{
    // From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes
    // -20. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float InverseLerp(float a, float b, float value)
{
    if (a == b)
        return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

double RoundHalfEven(double value)
{
    // nearbyint follows the thread's current rounding mode, so the mode is set for the call and
    // then restored.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}

int RoundHalfEvenToInt(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

float YawOf(const glm::vec3& direction)
{
    return Wrap360(glm::degrees(std::atan2(direction.x, direction.z)));
}

float SmallestPositiveFloat()
{
    return std::numeric_limits<float>::denorm_min();
}

} // namespace sf::math
