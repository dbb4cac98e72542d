/*
 * Draws random rotations and angles from the engine passed in.
 */
#include "game/content/RandomEx.h"

#include "engine/core/MathUtil.h"

namespace sf
{

glm::quat RandomEx::Quaternion(RandomSource::Engine& random)
{
    // Separate statements fix the order of the draws, so a seed repeats the same rotation.
    const float x = RandomSource::Value(random) * 360.0f;
    const float y = RandomSource::Value(random) * 360.0f;
    const float z = RandomSource::Value(random) * 360.0f;
    return math::FromEuler({x, y, z});
}

float RandomEx::Angle(float minAngle, float maxAngle, RandomSource::Engine& random)
{
    const float from = math::Repeat(minAngle, 360.0f);
    const float to = math::Repeat(maxAngle, 360.0f);
    const float r = RandomSource::Value(random);
    if (from < to)
        return from + (to - from) * r;
    // From 350 to 10 the arc is 20 wide; r = 0.75 gives 365, which wraps to 5.
    return math::Repeat(from + (360.0f - from + to) * r, 360.0f);
}

} // namespace sf
