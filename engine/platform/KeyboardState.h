#pragma once
// Which keys are held and which went down this frame, fed from the platform's events by the frame loop (a
// world service). A key that went down and up within one frame still counts as gone down.

#include "engine/platform/PlatformEvent.h"

#include <array>
#include <vector>

namespace sf
{

class KeyboardState
{
public:
    // Before the frame's tick, with the events polled for it.
    void BeginFrame(const std::vector<PlatformEvent>& events);
    bool IsHeld(eKey key) const { return _held[Index(key)]; }
    bool WentDown(eKey key) const { return _wentDown[Index(key)]; }
    // As if the key were pressed (tests, tools).
    void Press(eKey key);
    void Release(eKey key) { _held[Index(key)] = false; }

private:
    static std::size_t Index(eKey key) { return static_cast<std::size_t>(key); }

    std::array<bool, static_cast<std::size_t>(eKey::Count)> _held{};
    std::array<bool, static_cast<std::size_t>(eKey::Count)> _wentDown{};
};

} // namespace sf
