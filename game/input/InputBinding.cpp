/*
 * Turns device state into one axis value or one held flag, without keeping state between calls.
 */
#include "game/input/InputBinding.h"

#include <algorithm>
#include <cmath>

namespace sf
{

float InputAxisBinding::Evaluate(const DeviceInput& device) const
{
    const auto anyHeld = [&device](const std::vector<eKey>& keys)
    { return std::any_of(keys.begin(), keys.end(), [&device](eKey k) { return device.GetKey(k); }); };
    // Opposite keys held together give 1 - 1 = 0, which lets the stick through.
    const float keys = (anyHeld(positiveKeys) ? 1.0f : 0.0f) - (anyHeld(negativeKeys) ? 1.0f : 0.0f);
    if (keys != 0.0f || !controllerAxis)
        return keys;
    const float stick = device.GetControllerAxis(*controllerAxis) * (isControllerAxisInverted ? -1.0f : 1.0f);
    // The dead zone cuts but does not rescale: with 0.2, a deflection of 0.1 gives 0 and 0.3 gives
    // 0.3.
    return std::abs(stick) > controllerDeadZone ? stick : 0.0f;
}

bool InputButtonBinding::Evaluate(const DeviceInput& device, const bool* isMouseAllowed) const
{
    if (std::any_of(keys.begin(), keys.end(), [&device](eKey k) { return device.GetKey(k); }))
        return true;
    // A null array allows all mouse buttons; otherwise it is indexed by button, so it needs an
    // entry for each.
    for (eMouseButton button : mouseButtons)
        if (device.GetMouseButton(button) && (isMouseAllowed == nullptr || isMouseAllowed[static_cast<int>(button)]))
            return true;
    if (std::any_of(controllerButtons.begin(), controllerButtons.end(),
                    [&device](eControllerButton b) { return device.GetControllerButton(b); }))
        return true;
    return controllerTrigger && device.GetControllerAxis(*controllerTrigger) > triggerThreshold;
}

} // namespace sf
