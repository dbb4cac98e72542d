#pragma once
// The window the game draws into and reads input from: a real one (SdlWindow) or a headless stand-in
// (NullWindow) chosen at start-up. Either keeps Display's screen size current and raises AppEvents' focus
// and quit events as it polls.

#include "engine/platform/PlatformEvent.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace sf
{

class IWindow
{
public:
    virtual ~IWindow() = default;

    // Drawable size in pixels (on high-density screens larger than the size in screen points).
    virtual glm::ivec2 size() const = 0;
    // Replaces outEvents' contents with the events that arrived since the last call, oldest first. Resizes
    // reach Display and focus and quit reach AppEvents before this returns.
    virtual void PollEvents(std::vector<PlatformEvent>& outEvents) = 0;
    // Shows the frame drawn since the last call.
    virtual void Present() = 0;
    // Whether an OpenGL context is current on this window (the GL renderer needs one).
    virtual bool hasGlContext() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // The screen's reported density in dots per inch; 0 when it reports none.
    virtual float screenDpi() const { return 0.0f; }
    // Whether a touch screen is attached; without one the mouse stands in for a finger.
    virtual bool touchSupported() const { return false; }

protected:
    // The app-wide side of polled events, in their order: screen size, focus, quit.
    static void PublishToApp(const std::vector<PlatformEvent>& events);
};

} // namespace sf
