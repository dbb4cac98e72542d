/*
 * Supplies the screen density and the UI drag threshold derived from it.
 */
#include "game/input/InputDefs.h"

#include <algorithm>
#include <cmath>

namespace sf
{

float InputDefs::GetDpi(float reportedDpi, eRuntimePlatform platform)
{
    // Infinity passes the first test, so isfinite is needed too.
    if (reportedDpi > 0.0f && std::isfinite(reportedDpi))
        return reportedDpi;
    switch (platform)
    {
    case eRuntimePlatform::IPhone:
        return kFallbackDpiIPhone;
    case eRuntimePlatform::Android:
        return kFallbackDpiAndroid;
    default:
        return kFallbackDpi;
    }
}

float InputDefs::EventSystemDragThreshold(float screenDpi)
{
    // 326 dpi gives 20.375, so 20; 5 dpi gives 0.3125, which rounds to 0 and is raised to 1.
    return std::max(1.0f, static_cast<float>(std::lround(screenDpi * 10.0f / 160.0f)));
}

} // namespace sf
