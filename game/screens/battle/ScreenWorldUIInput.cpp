/*
 * Joins the on-screen controls with the desktop bindings and switches them together. Each frame
 * Update gives the bindings the ship's place on screen as the point to aim from. SetSpecialFill
 * turns a charge amount into the special button's fill, active state and sound, and EnableInput
 * turns all of the controls on or off. Every control is an optional reference, so a layout may
 * leave some out.
 */
#include "game/screens/battle/ScreenWorldUIInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/UISounds.h"
#include "game/input/InputDesktopBindings.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitUser.h"

#include <optional>

namespace sf
{

void ScreenWorldUIInput::RegisterType(TypeBuilder<ScreenWorldUIInput>& type)
{
    type.Field("_joystickMovement", &ScreenWorldUIInput::_joystickMovement, "the steering joystick")
        .Field("_joystickAction", &ScreenWorldUIInput::_joystickAction, "the aiming joystick")
        .Field("_specialButton", &ScreenWorldUIInput::_specialButton, "the captain's special-attack button")
        .Field("_transition", &ScreenWorldUIInput::_transition, "shows and hides the controls")
        .Field("_desktopBindings", &ScreenWorldUIInput::_desktopBindings,
               "the keys, mouse and controller beside the on-screen controls")
        .Method("EnableInput", &ScreenWorldUIInput::EnableInput);
}

ScreenWorldUIInputSpecialButton* ScreenWorldUIInput::specialButton() const
{
    return _specialButton.Get();
}
ScreenElementTransition* ScreenWorldUIInput::transition() const
{
    return _transition.Get();
}

InputDesktopBindings* ScreenWorldUIInput::desktopBindings() const
{
    return _desktopBindings.Get();
}

void ScreenWorldUIInput::Update()
{
    InputDesktopBindings* bindings = _desktopBindings.Get();
    if (bindings == nullptr)
        return;
    // The mouse aims from where the player's ship shows on screen.
    std::optional<glm::vec2> origin;
    // Each link in this chain may be missing, for instance when there is no player ship, so every
    // step passes null along instead of failing.
    ScreenWorld* screen = ScreenWorld::Current();
    const ScreenWorldUnitController* units = screen != nullptr ? screen->unitController() : nullptr;
    const WorldUnitUser* player = units != nullptr ? units->playerUnit() : nullptr;
    FollowCamera* rig = screen != nullptr ? screen->followCamera() : nullptr;
    const Camera* camera = rig != nullptr ? rig->camera() : nullptr;
    const UISystem* ui = UISystem::Find(world());
    if (player != nullptr && camera != nullptr && ui != nullptr)
    {
        const glm::vec2 size = ui->screenSize();
        const ScreenPoint point = WorldToScreenPoint(*camera, player->transform().position(), size);
        // A point behind the camera still projects to coordinates, but meaningless ones, so it is
        // dropped. The y axis is flipped to match the bindings: on a screen 1080 high, 300 becomes
        // 780.
        if (point.isInFront)
            origin = glm::vec2(point.position.x, size.y - point.position.y);
    }
    // Passed on even when empty, so the bindings don't go on aiming from an outdated position.
    bindings->SetAimOrigin(origin);
}

void ScreenWorldUIInput::SetSpecialFill(float amount)
{
    ScreenWorldUIInputSpecialButton* button = _specialButton.Get();
    if (button == nullptr)
        return;
    // Only the step from charging to full enters here, so the sound plays once per charge: calls
    // with 0.9, 1.0, 1.0 play it on the second alone. Once the fill drops below 1 the button goes
    // inactive, and the next full charge can sound again.
    if (amount >= 1.0f && !button->isActive())
    {
        button->SetActive(true);
        // A charge that completes while the controls are off still makes the button active, but
        // silently.
        if (button->enabled())
            UISounds::Play(eAudioSfxName::SpecialFullyChargedSfx, eAudioSfxPlayMode::PlayOnce);
        button->SetFill(amount);
        return;
    }
    if (amount < 1.0f && button->isActive())
        button->SetActive(false);
    button->SetFill(amount);
}

void ScreenWorldUIInput::EnableInput(bool value)
{
    // The controls hint reads this flag as well as the transition's direction, so both have to
    // change together here.
    _isInputEnabled = value;
    for (GameObject* joystick : {_joystickMovement.Get(), _joystickAction.Get()})
        if (joystick != nullptr)
            joystick->SetActive(value);
    // The joysticks are deactivated as objects, while the button is only disabled: it keeps its
    // fill and active state, and SetSpecialFill can go on updating it.
    if (ScreenWorldUIInputSpecialButton* button = _specialButton.Get())
        button->SetEnabled(value);
    if (InputDesktopBindings* bindings = _desktopBindings.Get())
        bindings->SetEnabled(value);
    if (ScreenElementTransition* shown = _transition.Get())
    {
        if (value)
            shown->TransitionIn();
        else
            shown->TransitionOut();
    }
}

} // namespace sf
