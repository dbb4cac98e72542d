#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace sf
{

RenderQualityProfile ProfileOf(eRenderQuality quality)
{
    // Under a software driver a frame's cost is the pixels the sea fills; three quarters of the width and
    // height is about half of them, and the world's flat colours take the upscaling well. The driver also
    // runs every vertex on the game's own thread: below high the sea's grid is halved (its cells stay a few
    // pixels wide at the reduced size) and the sun's map, whose sun never moves, is drawn every other frame.
    switch (quality)
    {
    case eRenderQuality::Off:
        return {0, 0, 0.75f, 1, 64};
    case eRenderQuality::Low:
        return {1024, 1, 0.75f, 2, 64};
    case eRenderQuality::High:
        return {2048, 4, 1.0f, 1, 128};
    }
    return {2048, 4, 1.0f, 1, 128};
}

eRenderQuality ChooseRenderQuality(std::string_view deviceName, unsigned cpuCores, bool isPhone)
{
    if (isPhone)
        return eRenderQuality::Low;
    std::string name(deviceName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The names software rasterisers give themselves.
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software"};
    const bool software = std::any_of(kSoftware.begin(), kSoftware.end(),
                                      [&name](std::string_view s) { return name.find(s) != std::string::npos; });
    return software && cpuCores <= 2 ? eRenderQuality::Low : eRenderQuality::High;
}

} // namespace sf
