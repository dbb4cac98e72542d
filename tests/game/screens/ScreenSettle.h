#pragma once
// Ticks a test world until its screen controller has no transition running or queued, then one frame more
// so the screen that came in has had its first update.

#include "engine/core/World.h"
#include "game/screens/framework/ScreenController.h"

namespace sf::testing
{

inline void TickFrames(World& world, int count, float frame)
{
    for (int i = 0; i < count; ++i)
        world.Tick(frame);
}

inline void SettleScreens(World& world, const ScreenController& controller, float frame, int limit = 200)
{
    for (int i = 0; i < limit && (controller.isBusy() || controller.queuedCount() > 0); ++i)
        world.Tick(frame);
    world.Tick(frame);
}

} // namespace sf::testing
