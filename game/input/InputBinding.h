#pragma once
// How a named axis or button is made from the devices: keys, mouse buttons, controller sticks, triggers
// and buttons. Content lists them by the devices' names ("W", "Left", "LeftX", "TriggerRight").

#include "engine/platform/DeviceInput.h"

#include <optional>
#include <vector>

namespace sf
{

struct InputAxisBinding
{
    std::vector<eKey> negativeKeys;
    std::vector<eKey> positiveKeys;
    std::optional<eControllerAxis> controllerAxis;
    // Controllers report sticks with +y down; steering wants +y away from the player.
    bool isControllerAxisInverted = false;
    // Stick deflections at or below this read 0 (worn sticks rest a little off centre).
    float controllerDeadZone = 0.2f;

    // Keys win over the stick when both are in use: -1, 0 or 1 from the keys, else the stick.
    float Evaluate(const DeviceInput& device) const;
};

struct InputButtonBinding
{
    std::vector<eKey> keys;
    std::vector<eMouseButton> mouseButtons;
    std::vector<eControllerButton> controllerButtons;
    std::optional<eControllerAxis> controllerTrigger;
    float triggerThreshold = 0.5f;

    // `isMouseAllowed` is false for a mouse press that began on the UI (it belongs to a button there).
    bool Evaluate(const DeviceInput& device, const bool* isMouseAllowed) const;
};

} // namespace sf
