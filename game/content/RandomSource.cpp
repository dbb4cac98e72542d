/*
 * Holds the shared engine, seeded from the random device on first use.
 */
#include "game/content/RandomSource.h"

namespace sf
{

RandomSource::Engine& RandomSource::shared()
{
    static Engine engine{std::random_device{}()};
    return engine;
}

} // namespace sf
