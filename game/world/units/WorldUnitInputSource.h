#pragma once
// The named axes and buttons the ships' input parts read ("MovementHorizontal", "AttackJoystick", ...).
// Until device input lands this is a scriptable source: tests and the simulator set axes and hold or
// release buttons; a press or release counts as "down" or "up" for the frame that follows it. One per
// world, set as the world's service; a world without one reads every axis as 0 and no button as held.
// The HUD's buttons publish under their own names; an alias joins such a name to the input a ship reads
// (the special button's "PlayerSpecial" is the captain's "CaptainAttackButton").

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

    static constexpr const char* kHudSpecialButton = "PlayerSpecial";

    void SetAxis(std::string_view name, float value);
    // `name` may be an alias: the button it stands for is set.
    void SetButton(std::string_view name, bool held);
    // Setting `alias` sets `button`; reading goes by the button's own name.
    void SetButtonAlias(std::string_view alias, std::string_view button);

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
    std::map<std::string, std::string, std::less<>> _buttonAliases;
    ScopedConnection _endOfFrame;
};

} // namespace sf
