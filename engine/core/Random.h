#pragma once
// The game's seedable random source. Gameplay draws from it so that a run with the same seed plays the
// same; identities and secrets never do (they need a cryptographically strong source).

#include <cstdint>
#include <random>

namespace sf
{

class World;

class Random
{
public:
    explicit Random(std::uint64_t seed) : _seed(seed), _engine(seed) {}

    // The world's source: its Random service (the game's services seed it from `--seed` or the clock), or
    // for a world without one, a source of its own seeded from the system.
    static Random& Of(World& world);

    std::uint64_t seed() const { return _seed; }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max] for floats; [minInclusive, maxExclusive) for integers, min when the range is
    // empty.
    float Range(float min, float max);
    int Range(int minInclusive, int maxExclusive);

    std::mt19937_64& engine() { return _engine; }

private:
    std::uint64_t _seed;
    std::mt19937_64 _engine;
};

} // namespace sf
