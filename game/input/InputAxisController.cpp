/*
 * Polls the registered axes on each ManualUpdate and raises an event for those whose value differs
 * from the last one seen.
 */
#include "game/input/InputAxisController.h"

#include "game/input/IInputDevices.h"

#include <vector>

namespace sf
{

float InputAxisController::Value(std::string_view name, const Registered& entry) const
{
    const float value = GetAxis(name);
    return value == 0.0f && entry.fallback != nullptr ? entry.fallback->GetValue() : value;
}

void InputAxisController::RegisterAxis(const std::string& name, IAxisDevice* overrideDevice)
{
    // A second registration keeps the first device and last value.
    if (_registeredAxis.contains(name))
        return;
    Registered entry{overrideDevice, 0.0f};
    // Seeding with the current value means an axis already deflected raises nothing until it
    // changes.
    entry.lastValue = Value(name, entry);
    _registeredAxis.emplace(name, entry);
}

void InputAxisController::UnregisterAxis(const std::string& name)
{
    _registeredAxis.erase(name);
}

void InputAxisController::ManualUpdate()
{
    // Handlers may register or unregister axes during Raise, so the loop walks copied names and
    // looks each up again.
    std::vector<std::string> names;
    for (const auto& [name, entry] : _registeredAxis)
        names.push_back(name);
    for (const std::string& name : names)
    {
        auto found = _registeredAxis.find(name);
        if (found == _registeredAxis.end())
            continue;
        const float value = Value(name, found->second);
        if (value == found->second.lastValue)
            continue;
        found->second.lastValue = value;
        _axisChangedEvent.Raise(name, value);
    }
}

} // namespace sf
