/*
 * Holds the screen settings shared by the whole program in one object reached through Get. Sizes
 * are clamped as they are stored, whereas insets are kept as given and only reconciled with the
 * screen when safeArea is asked for. The parser is a free function that returns insets without
 * applying them, so its caller passes them on.
 */
#include "engine/platform/Display.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace sf
{
namespace
{
// A 2400 x 1080 phone held sideways: a notch 132 pixels deep and a home bar 63 pixels high.
constexpr double kNotchShareOfWidth = 0.055;
constexpr double kHomeBarShareOfHeight = 0.058;
} // namespace

Display& Display::Get()
{
    static Display display;
    return display;
}

void Display::SetScreenSize(glm::ivec2 size)
{
    // At least one pixel each way, so code that divides by the size never meets zero.
    _screenSize = {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1};
}

ScreenRect Display::safeArea() const
{
    const SafeAreaInsets& in = _safeAreaInsets;
    ScreenRect rect{{in.left, in.top}, {_screenSize.x - in.right, _screenSize.y - in.bottom}};
    // Each axis is repaired on its own when its insets meet or cross: a width of 100 with 60 kept
    // on both sides gives 60 to 40, which becomes 50 to 51.
    for (int axis = 0; axis < 2; ++axis)
        if (rect.max[axis] <= rect.min[axis])
        {
            rect.min[axis] = _screenSize[axis] / 2;
            rect.max[axis] = rect.min[axis] + 1;
        }
    return rect;
}

std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text, glm::ivec2 screen, std::string& outError)
{
    // On a 2400 x 1080 screen this gives 132 on each side and 63 at the bottom, after rounding
    // 62.64.
    if (text == "notch")
    {
        // A landscape phone reports its notch's depth on both long sides, so the layout stays centred, and
        // a home bar's strip along the bottom.
        const int side = static_cast<int>(std::lround(screen.x * kNotchShareOfWidth));
        const int bottom = static_cast<int>(std::lround(screen.y * kHomeBarShareOfHeight));
        return SafeAreaInsets{side, 0, side, bottom};
    }
    int values[4] = {};
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i)
    {
        // The last part takes all that remains, so a fifth number is not silently dropped: in
        // "1,2,3,4,5" it reads "4,5", parsing stops at the comma and the check below rejects it.
        const std::size_t comma = i < 3 ? rest.find(',') : rest.size();
        const std::string_view part = rest.substr(0, comma);
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, values[i]);
        // The whole part must be consumed, which refuses trailing text; from_chars skips no
        // leading spaces, so "132, 0,132,63" fails too. A number too large for int is caught
        // through ec.
        if (comma == std::string_view::npos || part.empty() || ec != std::errc{} || ptr != end || values[i] < 0)
        {
            outError = fmt::format("a safe area is 'notch' or four pixel insets LEFT,TOP,RIGHT,BOTTOM of 0 or "
                                   "more (e.g. 132,0,132,63), not '{}'",
                                   text);
            return std::nullopt;
        }
        rest = i < 3 ? rest.substr(comma + 1) : std::string_view{};
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

void Display::SetResolution(int width, int height, bool fullScreen)
{
    // A stored width above zero is what tells resolution() that a size was set; the clamp keeps a
    // zero request from reading as unset.
    _resolution = {width > 0 ? width : 1, height > 0 ? height : 1};
    _fullScreen = fullScreen;
}

std::vector<std::string> Display::TakeScreenshotRequests()
{
    // Empties the list while handing it over, so a request is not returned twice.
    return std::exchange(_screenshotRequests, {});
}

void Display::Reset()
{
    *this = Display{};
}

} // namespace sf
