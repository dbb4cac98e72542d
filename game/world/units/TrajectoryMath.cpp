/*
 * Solves for the time at which a shot and a steadily moving target meet, then turns that time into
 * a launch velocity. With D the level offset from target to muzzle, it needs |D - V t| = s t,
 * which squares to a t² + b t - d² = 0. The smallest positive root is used.
 */
#include "game/world/units/TrajectoryMath.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sf::TrajectoryMath
{

PredictiveAimResult PredictiveAim(const glm::vec3& muzzlePosition, float projectileSpeed,
                                  const glm::vec3& targetPosition, const glm::vec3& targetVelocity)
{
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    PredictiveAimResult result;
    // A shot that does not move meets nothing; the formulas below would divide by zero.
    if (!(projectileSpeed > 0.0f))
        return result;

    const float s = projectileSpeed;
    const glm::vec3& V = targetVelocity;
    const float vsq = glm::dot(V, V);
    const float vs = std::sqrt(vsq);
    glm::vec3 D = muzzlePosition - targetPosition;
    // Height difference is dropped, so the solution is for level distance and the shot's vertical
    // speed equals the target's.
    D.y = 0.0f;
    const float dsq = glm::dot(D, D);
    const float d = std::sqrt(dsq);
    const glm::vec3 u = math::SafeNormalize(D);
    const float c = vsq > 0.0f ? glm::dot(u, V / vs) : 1.0f;

    const float ssq = s * s;
    float t = 1.0f;
    bool valid = false;
    // At equal speeds a is almost 0 and the quadratic would divide by it; what remains is linear.
    // With d = 10, both speeds 5 and the target heading straight for the muzzle, t = 10 * 0.5 / 5
    // = 1.
    if (std::abs(ssq - vsq) < std::max(1e-6f * std::max(std::abs(ssq), std::abs(vsq)), 8.0f * kTiny))
    {
        if (c > 0.0f && vs * c > 0.0f)
        {
            t = d * 0.5f / (vs * c);
            valid = true;
        }
    }
    else
    {
        const float a = ssq - vsq;
        const float b = 2.0f * d * vs * c;
        const float disc = 4.0f * a * dsq + b * b;
        if (disc >= 0.0f)
        {
            const float r = std::sqrt(disc);
            const float t1 = (r - b) * 0.5f / a;
            const float t2 = (-b - r) * 0.5f / a;
            // For a still target with d = 10 and s = 5, a = 25, b = 0 and r = 100, giving roots 2
            // and -2. The smaller is in the past, so 2 is taken.
            t = std::min(t1, t2);
            if (t < kTiny)
                t = std::max(t1, t2);
            if (t < kTiny)
                t = 1.0f;
            else
                valid = true;
        }
    }

    result.valid = valid;
    result.time = t;
    result.velocity = V - D / t;
    if (!valid)
        result.velocity = math::SafeNormalize(result.velocity) * s;
    return result;
}

} // namespace sf::TrajectoryMath
