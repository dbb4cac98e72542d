#include "engine/core/Random.h"

namespace sf
{

Random& Random::Shared()
{
    static Random shared(std::random_device{}());
    return shared;
}

void Random::SeedShared(std::uint64_t seed)
{
    Shared() = Random(seed);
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
