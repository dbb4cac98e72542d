/*
 * Turns the held state of registered keys into edge events by comparing it with the state stored
 * at the previous update, so ManualUpdate is meant to run once a frame.
 */
#include "game/input/InputKeyController.h"

#include "game/input/IInputDevices.h"

#include <vector>

namespace sf
{

bool InputKeyController::IsHeld(eKey key, const Registered& entry, const DeviceInput& device)
{
    return device.GetKey(key) || (entry.fallback != nullptr && entry.fallback->GetValue());
}

void InputKeyController::RegisterKey(eKey key, IKeyDevice* overrideDevice, const DeviceInput& device)
{
    if (_registeredKey.contains(key))
        return;
    Registered entry{overrideDevice, false};
    entry.lastValue = IsHeld(key, entry, device);
    _registeredKey.emplace(key, entry);
}

void InputKeyController::UnregisterKey(eKey key)
{
    _registeredKey.erase(key);
}

void InputKeyController::ManualUpdate(const DeviceInput& device)
{
    // Listeners may register or unregister keys; the keys of this frame are fixed first.
    std::vector<eKey> keys;
    for (const auto& [key, entry] : _registeredKey)
        keys.push_back(key);
    for (eKey key : keys)
    {
        // Looked up afresh, because a listener called for an earlier key may have erased this one;
        // a key registered meanwhile waits for the next update.
        auto found = _registeredKey.find(key);
        if (found == _registeredKey.end())
            continue;
        const bool held = IsHeld(key, found->second, device);
        const bool last = found->second.lastValue;
        // Stored before the event is raised: a listener may unregister this very key, which would
        // leave `found` dangling.
        found->second.lastValue = held;
        if (held && !last)
            _keyPressedEvent.Raise(key);
        else if (held)
            _keyDownEvent.Raise(key);
        else if (last)
            _keyReleasedEvent.Raise(key);
    }
}

} // namespace sf
