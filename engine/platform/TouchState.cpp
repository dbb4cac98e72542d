/*
 * Keeps the time each finger went down, keyed by finger id, so the hold time is just the current
 * time minus the smallest stored one.
 */
#include "engine/platform/TouchState.h"

#include <algorithm>

namespace sf
{

void TouchState::BeginFrame(const std::vector<PlatformEvent>& events, double now)
{
    for (const PlatformEvent& event : events)
    {
        // A repeated down for the same finger keeps its first time, because emplace doesn't
        // overwrite.
        if (event.type == ePlatformEventType::TouchDown)
            _downSince.emplace(event.fingerId, now);
        else if (event.type == ePlatformEventType::TouchUp)
            _downSince.erase(event.fingerId);
        else if (event.type == ePlatformEventType::FocusLost)
            _downSince.clear();
    }
}

double TouchState::FirstHeldSeconds(double now) const
{
    if (_downSince.empty())
        return 0.0;
    // The map is ordered by finger id, not by time, so the values must be searched.
    const auto earliest = std::min_element(_downSince.begin(), _downSince.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    return now - earliest->second;
}

} // namespace sf
