#pragma once
// The world's named axes and buttons, as the on-screen controls publish them ("MovementHorizontal",
// "AttackJoystick", ...) and the ships read them. Each name has two sources: the on-screen control, and the
// keys, mouse and controller bound to it; an axis reads the control while it is off centre, else the
// device, and a button is held while either holds it. A press or release is seen as "down" or "up" by
// everything that reads it in that frame, and a press and release within one frame are seen on two frames.
// One per world, as the world's service.

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace sf
{

class World;

class InputVirtualControls
{
public:
    explicit InputVirtualControls(World& world);
    virtual ~InputVirtualControls();
    InputVirtualControls(const InputVirtualControls&) = delete;
    InputVirtualControls& operator=(const InputVirtualControls&) = delete;

    static InputVirtualControls* Of(World& world);

    // Raw: no dead zone, so a slight deflection reads as what it is.
    virtual float GetAxisRaw(std::string_view name) const;
    virtual bool GetButtonDown(std::string_view name) const;
    virtual bool GetButton(std::string_view name) const;
    virtual bool GetButtonUp(std::string_view name) const;

    // The on-screen control's value and hold.
    void SetAxis(std::string_view name, float value);
    // `name` may be an alias: the button it stands for is set.
    void SetButton(std::string_view name, bool held);
    // The bound devices' value and hold.
    void SetDeviceAxis(std::string_view name, float value);
    void SetDeviceButton(std::string_view name, bool held);
    // Setting `alias` sets `button`; reading goes by the button's own name.
    void SetButtonAlias(std::string_view alias, std::string_view button);

protected:
    World& world() const { return *_world; }

private:
    struct AxisState
    {
        float control = 0.0f;
        float device = 0.0f;
    };
    struct ButtonState
    {
        bool control = false;
        bool device = false;
        bool held = false;
        bool down = false;
        bool up = false;
        bool upNextFrame = false;
    };
    ButtonState& Button(std::string_view name);
    static void Refresh(ButtonState& state);

    World* _world;
    std::map<std::string, AxisState, std::less<>> _axes;
    std::map<std::string, ButtonState, std::less<>> _buttons;
    std::map<std::string, std::string, std::less<>> _buttonAliases;
    ScopedConnection _endOfFrame;
};

} // namespace sf
