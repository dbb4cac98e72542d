#pragma once
// How much the renderer spends on looks: shadows, their sharpness and how many pixels the world is drawn
// at. Chosen at start-up from the device and kept with the player's settings, so a phone or a software
// driver still holds its frame rate.

#include <optional>
#include <string_view>

namespace sf
{

enum class eRenderQuality
{
    Off,  // no shadows, the world at a reduced size
    Low,  // small shadow map, one tap, the world at a reduced size
    High, // large shadow map, softened edges, the world at full size
};

// What a quality level buys. The UI is always drawn at the full size; only the world is scaled.
struct RenderQualityProfile
{
    int shadowMapSize = 0;   // texels per side; 0 for no shadows
    int shadowTaps = 0;      // map lookups per pixel: 1 for hard edges, 4 for softened ones
    float worldScale = 1.0f; // share of the screen's width and height the world is drawn at
    int shadowInterval = 1;  // frames one shadow map serves while the sun's view of the sea holds still
    int seaGridSide = 128;   // vertices per side of the sea's grid
};

RenderQualityProfile ProfileOf(eRenderQuality quality);

constexpr std::string_view RenderQualityName(eRenderQuality quality)
{
    switch (quality)
    {
    case eRenderQuality::Off:
        return "off";
    case eRenderQuality::Low:
        return "low";
    case eRenderQuality::High:
        return "high";
    }
    return "high";
}

constexpr std::optional<eRenderQuality> RenderQualityFromName(std::string_view name)
{
    for (eRenderQuality quality : {eRenderQuality::Off, eRenderQuality::Low, eRenderQuality::High})
        if (RenderQualityName(quality) == name)
            return quality;
    return std::nullopt;
}

// What a device can afford when the player has not chosen: a phone, or a driver that draws on the CPU with
// few cores to spare, gets "low"; everything else "high". `deviceName` is the driver's own name for the
// device (empty when there is none, headless).
eRenderQuality ChooseRenderQuality(std::string_view deviceName, unsigned cpuCores, bool isPhone);

} // namespace sf
