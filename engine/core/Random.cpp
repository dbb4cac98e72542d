#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace sf
{

namespace
{
struct UnseededRandom
{
    Random random{std::random_device{}()};
};
} // namespace

Random& Random::Of(World& world)
{
    if (Random* service = world.service<Random>())
        return *service;
    return world.local<UnseededRandom>().random;
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly, so 1.0 is reachable and the steps are even.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(_engine() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(_engine);
}

} // namespace sf
