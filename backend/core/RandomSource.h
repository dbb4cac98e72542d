// Every roll of the server comes from here. Unseeded, each worker thread has its own generator; seeded (tests),
// one shared generator gives a reproducible sequence.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>

namespace sf::backend
{

class RandomSource
{
public:
    explicit RandomSource(std::optional<std::uint64_t> seed = std::nullopt);

    // Uniform in [low, high], both included; low when high < low.
    std::int64_t UniformInt(std::int64_t low, std::int64_t high);

private:
    std::optional<std::uint64_t> _seed;
    std::mt19937_64 _seeded;
    std::mutex _seededMutex;
};

} // namespace sf::backend
