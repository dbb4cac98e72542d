/*
 * Presses and releases a weapon's fire command in a cycle while a target is set. A single
 * countdown serves as the hold time while pressed and as the cooldown while released. SetTarget
 * starts the cycle, Update moves it on, and ClearTarget ends it.
 */
#include "game/world/units/WorldUnitWeaponAIInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/world/units/WorldUnit.h"

namespace sf
{

void WorldUnitWeaponAIInput::RegisterType(TypeBuilder<WorldUnitWeaponAIInput>& type)
{
    type.Field("aimPressedEvent", &WorldUnitWeaponAIInput::_aimPressedEvent, "the AI presses fire")
        .Field("aimReleasedEvent", &WorldUnitWeaponAIInput::_aimReleasedEvent, "the AI releases fire")
        .Field("autoAimPressCooldownDuration", &WorldUnitWeaponAIInput::_autoAimPressCooldownDuration,
               "seconds released between presses")
        .Field("autoAimHoldDuration", &WorldUnitWeaponAIInput::_autoAimHoldDuration,
               "seconds a press is held; 0 or less releases at once")
        .Method("SetTarget", &WorldUnitWeaponAIInput::SetTarget)
        .Method("ClearTarget", &WorldUnitWeaponAIInput::ClearTarget);
}

// Switching targets leaves a running countdown alone, so frequent calls do not make the weapon
// press faster.
void WorldUnitWeaponAIInput::SetTarget(WorldUnit* unit)
{
    _targetUnit = unit;
    TryFlip();
}

void WorldUnitWeaponAIInput::ClearTarget()
{
    _targetUnit.Reset();
    if (_isAutoAimPressed)
        Release();
    // Has to follow Release, which starts the cooldown; in the other order the next target would
    // wait for it.
    _autoAimCountdown = 0.0f;
}

void WorldUnitWeaponAIInput::Update()
{
    // A countdown already at 0 waits for SetTarget or ClearTarget: there is nothing to shoot at.
    if (_autoAimCountdown > 0.0f)
    {
        _autoAimCountdown -= world().time().deltaTime;
        TryFlip();
    }
}

// Flips the command only once the countdown has run out. A hold of 0.5 s and a cooldown of 1 s
// give a press about every 1.5 s, a little later in practice because each phase ends on a frame.
void WorldUnitWeaponAIInput::TryFlip()
{
    if (_autoAimCountdown > 0.0f || !_targetUnit)
        return;
    if (_isAutoAimPressed)
    {
        Release();
        return;
    }
    _isAutoAimPressed = true;
    _autoAimCountdown = _autoAimHoldDuration;
    _aimPressedEvent.Invoke();
    // Without a hold time both events go out in this one call, and the countdown goes straight to
    // the cooldown.
    if (_autoAimHoldDuration <= 0.0f)
        Release();
}

void WorldUnitWeaponAIInput::Release()
{
    _isAutoAimPressed = false;
    _autoAimCountdown = _autoAimPressCooldownDuration;
    _aimReleasedEvent.Invoke();
}

WorldUnit* WorldUnitWeaponAIInput::targetUnit() const
{
    return _targetUnit.Get();
}

} // namespace sf
