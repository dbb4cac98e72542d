#include "game/screens/battle/ScreenWorldUIInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioTypes.h"
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/ui/UISounds.h"

namespace sf
{

void ScreenWorldUIInput::RegisterType(TypeBuilder<ScreenWorldUIInput>& type)
{
    type.Field("_joystickMovement", &ScreenWorldUIInput::_joystickMovement, "the steering joystick")
        .Field("_joystickAction", &ScreenWorldUIInput::_joystickAction, "the aiming joystick")
        .Field("_specialButton", &ScreenWorldUIInput::_specialButton, "the captain's special-attack button")
        .Field("_transition", &ScreenWorldUIInput::_transition, "shows and hides the controls")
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

void ScreenWorldUIInput::SetSpecialFill(float amount)
{
    ScreenWorldUIInputSpecialButton* button = _specialButton.Get();
    if (button == nullptr)
        return;
    if (amount >= 1.0f && !button->isActive())
    {
        button->SetActive(true);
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
    _isInputEnabled = value;
    for (GameObject* joystick : {_joystickMovement.Get(), _joystickAction.Get()})
        if (joystick != nullptr)
            joystick->SetActive(value);
    if (ScreenWorldUIInputSpecialButton* button = _specialButton.Get())
        button->SetEnabled(value);
    if (ScreenElementTransition* shown = _transition.Get())
    {
        if (value)
            shown->TransitionIn();
        else
            shown->TransitionOut();
    }
}

} // namespace sf
