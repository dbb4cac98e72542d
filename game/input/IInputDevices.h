#pragma once
// Stand-ins for a physical key or axis: the key and axis controllers read them when the device itself
// reports nothing (an on-screen button for a key, an on-screen stick for an axis).

namespace sf
{

class IKeyDevice
{
public:
    virtual ~IKeyDevice() = default;
    virtual bool GetValue() const = 0;
};

class IAxisDevice
{
public:
    virtual ~IAxisDevice() = default;
    virtual float GetValue() const = 0;
};

} // namespace sf
