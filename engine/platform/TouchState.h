#pragma once
// The fingers on the screen, fed from the platform's events by the frame loop (a world service): how many
// are down and since when the first of them has been.

#include "engine/platform/PlatformEvent.h"

#include <cstdint>
#include <map>
#include <vector>

namespace sf
{

class TouchState
{
public:
    // Before the frame's tick, with its events and the unscaled time they arrived by.
    void BeginFrame(const std::vector<PlatformEvent>& events, double now);
    int count() const { return static_cast<int>(_downSince.size()); }
    // How long the earliest finger still down has been down; 0 with none.
    double FirstHeldSeconds(double now) const;

private:
    std::map<std::int64_t, double> _downSince;
};

} // namespace sf
