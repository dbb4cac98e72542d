#pragma once
// The intercept solution projectile aimers use: the velocity a shot of speed s needs from the muzzle to
// meet a target moving at constant velocity.

#include <glm/glm.hpp>

namespace sf::TrajectoryMath
{

struct PredictiveAimResult
{
    // False when no true intercept exists; the velocity then points where the target will be in one
    // second, scaled to the projectile speed (zero for a speed of 0 or less).
    bool valid = false;
    glm::vec3 velocity{0.0f};
    // Seconds to intercept (1 when invalid).
    float time = 1.0f;
};

PredictiveAimResult PredictiveAim(const glm::vec3& muzzlePosition, float projectileSpeed,
                                  const glm::vec3& targetPosition, const glm::vec3& targetVelocity);

} // namespace sf::TrajectoryMath
