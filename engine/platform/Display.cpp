/*
 * Keeps one process-wide record of screen settings, clamping sizes to at least one pixel per axis.
 */
#include "engine/platform/Display.h"

#include <utility>

namespace sf
{

Display& Display::Get()
{
    static Display display;
    return display;
}

void Display::SetScreenSize(glm::ivec2 size)
{
    _screenSize = {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1};
}

void Display::SetResolution(int width, int height, bool fullScreen)
{
    // resolution() reads a positive x as "set", so even SetResolution(0, 0, false) yields 1 x 1,
    // not the screen size.
    _resolution = {width > 0 ? width : 1, height > 0 ? height : 1};
    _fullScreen = fullScreen;
}

std::vector<std::string> Display::TakeScreenshotRequests()
{
    return std::exchange(_screenshotRequests, {});
}

void Display::Reset()
{
    *this = Display{};
}

} // namespace sf
