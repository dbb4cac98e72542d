#pragma once
// Where input events come from: the window (a real screen, mouse, keyboard and controllers, or a headless
// stand-in) or a scripted pair of hands. The input controller drains every device once a frame and treats
// their events alike, so a script's touch takes the same path as a finger's.

#include "engine/platform/PlatformEvent.h"

#include <glm/vec2.hpp>

#include <vector>

namespace sf
{

class IWindow;

class InputDevice
{
public:
    virtual ~InputDevice() = default;
    // Appends the events since the last call, oldest first, in render pixels of a `screenSize` screen.
    // `frameTime` is how long the last frame took.
    virtual void PollEvents(std::vector<PlatformEvent>& inOutEvents, float frameTime, glm::vec2 screenSize) = 0;
};

} // namespace sf
