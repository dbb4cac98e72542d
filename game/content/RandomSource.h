#pragma once
// The random source of the helpers when no other is given: gameplay picks, shuffles and angles. One per
// world, that of the world bound to the calling thread; seeded, so a run can be repeated; never use it
// for identities (see Guid.h).

#include <cstdint>
#include <random>

namespace sf
{

class RandomSource
{
public:
    using Engine = std::mt19937;

    // The bound world's engine (see World::bound).
    static Engine& shared();
    static void Seed(std::uint32_t seed) { shared().seed(seed); }

    // Uniform in [0, 1].
    template <typename URBG> static float Value(URBG& random)
    {
        return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(random);
    }
    // Uniform over minInclusive .. maxInclusive.
    template <typename URBG> static std::size_t Index(URBG& random, std::size_t maxInclusive)
    {
        return std::uniform_int_distribution<std::size_t>(0, maxInclusive)(random);
    }
};

} // namespace sf
