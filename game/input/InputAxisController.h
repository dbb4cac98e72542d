#pragma once
// Events for registered named axes: raised with the new value whenever an axis changes. An axis reads the
// input controller's bound axis of that name; while that is exactly 0, its stand-in device if it has one.

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sf
{

class IAxisDevice;

class InputAxisController
{
public:
    using EngineAxis = std::function<float(std::string_view name)>;

    explicit InputAxisController(EngineAxis engineAxis) : _engineAxis(std::move(engineAxis)) {}

    void RegisterAxis(const std::string& name, IAxisDevice* overrideDevice);
    void UnregisterAxis(const std::string& name);
    // The engine's value of the axis, without the stand-in.
    float GetAxis(std::string_view name) const { return _engineAxis ? _engineAxis(name) : 0.0f; }
    void ManualUpdate();

    EventSink<std::string, float> axisChangedEvent() { return _axisChangedEvent.sink(); }

private:
    struct Registered
    {
        IAxisDevice* fallback = nullptr;
        float lastValue = 0.0f;
    };
    float Value(std::string_view name, const Registered& entry) const;

    EngineAxis _engineAxis;
    std::map<std::string, Registered, std::less<>> _registeredAxis;
    Event<std::string, float> _axisChangedEvent;
};

} // namespace sf
