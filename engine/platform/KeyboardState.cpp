/*
 * Replays a frame's events in order into two tables: fresh presses, wiped at each BeginFrame, and
 * held keys, which carry over until a KeyUp, Release or loss of focus.
 */
#include "engine/platform/KeyboardState.h"

namespace sf
{

void KeyboardState::BeginFrame(const std::vector<PlatformEvent>& events)
{
    _wentDown.fill(false);
    for (const PlatformEvent& event : events)
    {
        // Keys let go while another window had them stay down here otherwise.
        if (event.type == ePlatformEventType::FocusLost)
            _held.fill(false);
        if (event.key == eKey::Unknown || event.key >= eKey::Count)
            continue;
        if (event.type == ePlatformEventType::KeyDown)
        {
            // A system repeat is no fresh press, yet it marks the key held again if a focus loss
            // cleared it.
            if (!event.repeat)
                _wentDown[Index(event.key)] = true;
            _held[Index(event.key)] = true;
        }
        else if (event.type == ePlatformEventType::KeyUp)
            _held[Index(event.key)] = false;
    }
}

void KeyboardState::Press(eKey key)
{
    _wentDown[Index(key)] = true;
    _held[Index(key)] = true;
}

} // namespace sf
