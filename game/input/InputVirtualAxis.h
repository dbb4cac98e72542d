#pragma once
// An axis value set by an on-screen control, standing in for a physical axis in the axis controller.

#include "game/input/IInputDevices.h"

namespace sf
{

class InputVirtualAxis final : public IAxisDevice
{
public:
    float GetValue() const override { return _value; }
    void SetValue(float value) { _value = value; }

private:
    float _value = 0.0f;
};

} // namespace sf
