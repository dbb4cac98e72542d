/*
 * Seeds the bound world's engine from std::random_device when it is constructed, so a repeatable
 * run has to call Seed before drawing.
 */
#include "game/content/RandomSource.h"

#include "engine/core/World.h"

namespace sf
{

namespace
{
struct SharedEngine
{
    RandomSource::Engine engine{std::random_device{}()};
};
} // namespace

RandomSource::Engine& RandomSource::shared()
{
    return World::boundLocal<SharedEngine>().engine;
}

} // namespace sf
