#pragma once
// The named axes and buttons the ships' input parts read ("MovementHorizontal", "AttackJoystick", ...).
// Until device input lands this is a scriptable source: tests and the simulator set axes and hold or
// release buttons; a press or release counts as "down" or "up" for the frame that follows it. One per
// world, set as the world's service; a world without one reads every axis as 0 and no button as held.

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace sf
{

class World;

class WorldUnitInputSource
{
public:
    explicit WorldUnitInputSource(World& world);
    virtual ~WorldUnitInputSource();
    WorldUnitInputSource(const WorldUnitInputSource&) = delete;
    WorldUnitInputSource& operator=(const WorldUnitInputSource&) = delete;

    static WorldUnitInputSource* Of(World& world);

    // Raw: no dead zone, so a slight deflection reads as what it is.
    virtual float GetAxisRaw(std::string_view name) const;
    virtual bool GetButtonDown(std::string_view name) const;
    virtual bool GetButton(std::string_view name) const;
    virtual bool GetButtonUp(std::string_view name) const;

    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool held);

private:
    struct ButtonState
    {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    World* _world;
    std::map<std::string, float, std::less<>> _axes;
    std::map<std::string, ButtonState, std::less<>> _buttons;
    ScopedConnection _endOfFrame;
};

} // namespace sf
