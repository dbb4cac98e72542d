/*
 * Polls the aim axes and the fire button once per Update and raises events from them. A hold runs
 * from pressed, through aim changes while the button is down, to an auto or a manual release. The
 * direction kept from the frame before picks the kind of release, so it is stored last. Being
 * switched off in the middle of a hold raises the cancel instead.
 */
#include "game/world/units/WorldUnitWeaponPlayerInput.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

void WorldUnitWeaponPlayerInput::RegisterType(TypeBuilder<WorldUnitWeaponPlayerInput>& type)
{
    type.Field("aimPressedEvent", &WorldUnitWeaponPlayerInput::_aimPressedEvent, "the fire button went down")
        .Field("autoAimReleasedEvent", &WorldUnitWeaponPlayerInput::_autoAimReleasedEvent, "released without aiming")
        .Field("manualAimReleasedEvent", &WorldUnitWeaponPlayerInput::_manualAimReleasedEvent,
               "released after aiming with the stick")
        .Field("canceledEvent", &WorldUnitWeaponPlayerInput::_canceledEvent, "held while the input was switched off")
        .Field("aimChangedEvent", &WorldUnitWeaponPlayerInput::_aimChangedEvent, "the aim direction; zero for none");
}

void WorldUnitWeaponPlayerInput::Update()
{
    WorldUnitInputSource* input = WorldUnitInputSource::Of(world());
    if (input == nullptr)
        return;
    // The stick's strength is dropped and only its heading kept: (0.3, 0, 0.4) becomes (0.6, 0,
    // 0.8). The checks below compare with an exact zero for a centred stick.
    _aimDirection = math::SafeNormalize(
        glm::vec3(input->GetAxisRaw(kAimHorizontalAxis), 0.0f, input->GetAxisRaw(kAimVerticalAxis)));
    if (input->GetButtonDown(kAttackButton))
    {
        // Done for this frame: the last direction is left as it was.
        _aimPressedEvent.Invoke();
        return;
    }
    if (input->GetButtonUp(kAttackButton))
    {
        // The previous frame decides, because the stick may centre in the very frame the button
        // comes up. Last (0, 0, 1) and now zero is still a manual release, followed by a zero aim.
        if (_aimDirectionLast == glm::vec3(0.0f))
            _autoAimReleasedEvent.Invoke();
        else
            _manualAimReleasedEvent.Invoke();
        if (_aimDirection == glm::vec3(0.0f))
            _aimChangedEvent.Invoke(glm::vec3(0.0f));
    }
    else if (input->GetButton(kAttackButton))
    {
        // A deflected stick raises its direction on each held frame, a centred one raises zero
        // once, on the frame it returns.
        if (_aimDirection != glm::vec3(0.0f))
            _aimChangedEvent.Invoke(_aimDirection);
        else if (_aimDirectionLast != glm::vec3(0.0f))
            _aimChangedEvent.Invoke(glm::vec3(0.0f));
    }
    _aimDirectionLast = _aimDirection;
}

void WorldUnitWeaponPlayerInput::OnDisable()
{
    // Cleared so that a direction from before the switch-off can't turn the next release into a
    // manual one.
    _aimDirection = _aimDirectionLast = glm::vec3(0.0f);
    WorldUnitInputSource* input = WorldUnitInputSource::Of(world());
    if (input != nullptr && input->GetButton(kAttackButton))
    {
        _canceledEvent.Invoke();
        _aimChangedEvent.Invoke(glm::vec3(0.0f));
    }
}

} // namespace sf
