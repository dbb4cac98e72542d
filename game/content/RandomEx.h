#pragma once
// Random rotations and angles for scattering things in the world.

#include "game/content/RandomSource.h"

#include <glm/gtc/quaternion.hpp>

namespace sf
{

struct RandomEx
{
    // Three independent uniform Euler angles in [0, 360] (not uniform over all rotations).
    static glm::quat Quaternion(RandomSource::Engine& random = RandomSource::shared());
    // Uniform over the arc that runs from minAngle up to maxAngle, both taken into [0, 360); when the arc
    // passes 360 it wraps, and equal ends mean the whole circle. The result is in [0, 360).
    static float Angle(float minAngle, float maxAngle, RandomSource::Engine& random = RandomSource::shared());
};

} // namespace sf
