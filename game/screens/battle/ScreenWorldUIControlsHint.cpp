/*
 * Shows a short note about the desktop controls while the player can actually steer, for a limited
 * number of seconds. Start decides whether this device gets the note by filling or zeroing the
 * remaining time; Update then spends that time and switches the holder. Time is spent only while
 * the note may show, so an interruption hides it and it later resumes with what was left.
 */
#include "game/screens/battle/ScreenWorldUIControlsHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/battle/ScreenWorldUIInput.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/battle/ScreenWorldStatus.h"

namespace sf
{

void ScreenWorldUIControlsHint::RegisterType(TypeBuilder<ScreenWorldUIControlsHint>& type)
{
    type.Field("_text", &ScreenWorldUIControlsHint::_text, "the note")
        .Field("_holder", &ScreenWorldUIControlsHint::_holder, "shown while the note is")
        .Field("_input", &ScreenWorldUIControlsHint::_input, "the controls; the note shows only while they take input")
        .Field("_showSeconds", &ScreenWorldUIControlsHint::_showSeconds, "how long the note stays");
}

UIText* ScreenWorldUIControlsHint::text() const
{
    return _text.Get();
}

void ScreenWorldUIControlsHint::Start()
{
    const InputController* input = InputController::Of(world());
    // Any touch support rules the note out, and so does a missing input controller.
    const bool isDesktop = input != nullptr && !input->device().touchSupported();
    _remainingSeconds = isDesktop ? _showSeconds : 0.0f;
    if (UIText* field = _text.Get(); field != nullptr && isDesktop)
        field->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "ControlsHintDesktop").value_or(""));
    // Hidden from the start; Update shows it once play begins.
    if (GameObject* holder = _holder.Get())
        holder->SetActive(false);
}

void ScreenWorldUIControlsHint::Update()
{
    // Its seconds run only while the player can sail: not behind the intro, nor over a sunk ship's prompt.
    const ScreenWorld* screen = ScreenWorld::Current();
    const ScreenWorldUIInput* input = _input.Get();
    const ScreenElementTransition* controls = input != nullptr ? input->transition() : nullptr;
    // Unbound controls, or controls without a transition, don't block the note. With them bound,
    // input must be enabled and the last transition must have been inward.
    const bool isSailing =
        screen != nullptr && HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Playing) &&
        (input == nullptr || input->isInputEnabled()) &&
        (controls == nullptr || controls->currentDirection() == eScreenElementTransitionDirection::In);
    // Unscaled time, so slowing the game doesn't stretch the note's stay.
    if (_remainingSeconds > 0.0f && isSailing)
        _remainingSeconds -= time().unscaledDeltaTime;
    // The holder is touched only when its state has to change, not on every frame.
    if (GameObject* holder = _holder.Get())
        if (const bool shown = isShown() && isSailing; holder->activeSelf() != shown)
            holder->SetActive(shown);
}

} // namespace sf
