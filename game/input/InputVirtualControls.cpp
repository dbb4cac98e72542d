/*
 * Merges two sources into each named control and keeps button edges readable for a frame. Setters
 * create a name on first use; reading an unknown name gives zero or false and adds nothing. The
 * end-of-frame phase captures `this` and the destructor uses the world, so the world must outlive
 * this object.
 */
#include "game/input/InputVirtualControls.h"

#include "engine/core/World.h"

namespace sf
{

InputVirtualControls::InputVirtualControls(World& world) : _world(&world)
{
    world.SetService<InputVirtualControls>(this);
    _endOfFrame = world.AddEndOfFramePhase(
        [this]
        {
            for (auto& [name, state] : _buttons)
            {
                state.down = false;
                // A press and release both made in frame 1 show down in frame 1; here the delayed
                // release becomes up, which is read in frame 2 and cleared at its end.
                state.up = state.upNextFrame;
                state.upNextFrame = false;
            }
        });
}

InputVirtualControls::~InputVirtualControls()
{
    // Another instance may have become the service since, and must stay registered.
    if (_world->service<InputVirtualControls>() == this)
        _world->SetService<InputVirtualControls>(nullptr);
}

InputVirtualControls* InputVirtualControls::Of(World& world)
{
    return world.service<InputVirtualControls>();
}

float InputVirtualControls::GetAxisRaw(std::string_view name) const
{
    auto it = _axes.find(name);
    if (it == _axes.end())
        return 0.0f;
    // Compared with exactly zero, so a control at 0.01 still hides a device at 1.
    return it->second.control != 0.0f ? it->second.control : it->second.device;
}

bool InputVirtualControls::GetButtonDown(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.down;
}

bool InputVirtualControls::GetButton(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.held;
}

bool InputVirtualControls::GetButtonUp(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.up;
}

void InputVirtualControls::SetAxis(std::string_view name, float value)
{
    _axes[std::string(name)].control = value;
}

void InputVirtualControls::SetDeviceAxis(std::string_view name, float value)
{
    _axes[std::string(name)].device = value;
}

void InputVirtualControls::SetButtonAlias(std::string_view alias, std::string_view button)
{
    _buttonAliases.insert_or_assign(std::string(alias), std::string(button));
}

InputVirtualControls::ButtonState& InputVirtualControls::Button(std::string_view name)
{
    // One step only: an alias that points to another alias is not followed further.
    const auto alias = _buttonAliases.find(name);
    return _buttons[alias != _buttonAliases.end() ? alias->second : std::string(name)];
}

void InputVirtualControls::Refresh(ButtonState& state)
{
    const bool held = state.control || state.device;
    // No edge arises while the other source holds the button: with the key down, pressing and
    // releasing the on-screen button changes nothing for readers.
    if (held == state.held)
        return;
    state.held = held;
    if (held)
        state.down = true;
    else if (state.down)
        state.upNextFrame = true; // the readers of this frame have the press to see first
    else
        state.up = true;
}

void InputVirtualControls::SetButton(std::string_view name, bool held)
{
    ButtonState& state = Button(name);
    state.control = held;
    Refresh(state);
}

void InputVirtualControls::SetDeviceButton(std::string_view name, bool held)
{
    ButtonState& state = Button(name);
    state.device = held;
    Refresh(state);
}

} // namespace sf
