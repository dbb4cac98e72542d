/*
 * Draws uniform integers; the mutex guards the seeded generator alone, because the other one is
 * local to its thread.
 */
#include "backend/core/RandomSource.h"

namespace sf::backend
{

RandomSource::RandomSource(std::optional<std::uint64_t> seed) : _seed(seed), _seeded(seed.value_or(0)) {}

std::int64_t RandomSource::UniformInt(std::int64_t low, std::int64_t high)
{
    if (high <= low)
    {
        // Nothing is drawn here, so a seeded sequence does not advance.
        return low;
    }
    std::uniform_int_distribution<std::int64_t> distribution(low, high);
    if (_seed)
    {
        std::lock_guard lock(_seededMutex);
        return distribution(_seeded);
    }
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return distribution(generator);
}

} // namespace sf::backend
