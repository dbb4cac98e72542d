#pragma once
// Events for registered keys: pressed on the frame a key goes down, down on every frame it stays held,
// released on the frame it comes up. A key may have a stand-in device that holds it instead.

#include "engine/core/Event.h"
#include "engine/platform/DeviceInput.h"

#include <map>

namespace sf
{

class IKeyDevice;

class InputKeyController
{
public:
    // Registering twice does nothing; the last value starts as the current one, so no press is invented.
    void RegisterKey(eKey key, IKeyDevice* overrideDevice, const DeviceInput& device);
    void UnregisterKey(eKey key);
    void ManualUpdate(const DeviceInput& device);

    EventSink<eKey> keyPressedEvent() { return _keyPressedEvent.sink(); }
    EventSink<eKey> keyDownEvent() { return _keyDownEvent.sink(); }
    EventSink<eKey> keyReleasedEvent() { return _keyReleasedEvent.sink(); }

private:
    struct Registered
    {
        IKeyDevice* fallback = nullptr;
        bool lastValue = false;
    };
    static bool IsHeld(eKey key, const Registered& entry, const DeviceInput& device);

    std::map<eKey, Registered> _registeredKey;
    Event<eKey> _keyPressedEvent;
    Event<eKey> _keyDownEvent;
    Event<eKey> _keyReleasedEvent;
};

} // namespace sf
