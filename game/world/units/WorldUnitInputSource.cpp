#include "game/world/units/WorldUnitInputSource.h"

#include "engine/core/World.h"
#include "game/world/units/WorldUnitCaptainPlayerInput.h"

namespace sf
{

WorldUnitInputSource::WorldUnitInputSource(World& world) : _world(&world)
{
    world.SetService<WorldUnitInputSource>(this);
    SetButtonAlias(kHudSpecialButton, WorldUnitCaptainPlayerInput::kButton);
    // Edges last one frame: the frame after the press or release was scripted.
    _endOfFrame = world.AddEndOfFramePhase(
        [this]
        {
            for (auto& [name, state] : _buttons)
                state.down = state.up = false;
        });
}

WorldUnitInputSource::~WorldUnitInputSource()
{
    if (_world->service<WorldUnitInputSource>() == this)
        _world->SetService<WorldUnitInputSource>(nullptr);
}

WorldUnitInputSource* WorldUnitInputSource::Of(World& world)
{
    return world.service<WorldUnitInputSource>();
}

float WorldUnitInputSource::GetAxisRaw(std::string_view name) const
{
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.0f : it->second;
}

bool WorldUnitInputSource::GetButtonDown(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.down;
}

bool WorldUnitInputSource::GetButton(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.held;
}

bool WorldUnitInputSource::GetButtonUp(std::string_view name) const
{
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.up;
}

void WorldUnitInputSource::SetAxis(std::string_view name, float value)
{
    _axes.insert_or_assign(std::string(name), value);
}

void WorldUnitInputSource::SetButtonAlias(std::string_view alias, std::string_view button)
{
    _buttonAliases.insert_or_assign(std::string(alias), std::string(button));
}

void WorldUnitInputSource::SetButton(std::string_view name, bool held)
{
    const auto alias = _buttonAliases.find(name);
    ButtonState& state = _buttons[alias != _buttonAliases.end() ? alias->second : std::string(name)];
    if (state.held == held)
        return;
    state.held = held;
    (held ? state.down : state.up) = true;
}

} // namespace sf
