#include "game/screens/battle/ScreenWorldUIControlsHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"

namespace sf
{

void ScreenWorldUIControlsHint::RegisterType(TypeBuilder<ScreenWorldUIControlsHint>& type)
{
    type.Field("_text", &ScreenWorldUIControlsHint::_text, "the note")
        .Field("_holder", &ScreenWorldUIControlsHint::_holder, "shown while the note is")
        .Field("_showSeconds", &ScreenWorldUIControlsHint::_showSeconds, "how long the note stays");
}

UIText* ScreenWorldUIControlsHint::text() const
{
    return _text.Get();
}

void ScreenWorldUIControlsHint::Start()
{
    const InputController* input = InputController::Of(world());
    const bool isDesktop = input != nullptr && !input->device().touchSupported();
    _remainingSeconds = isDesktop ? _showSeconds : 0.0f;
    if (UIText* field = _text.Get(); field != nullptr && isDesktop)
        field->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "ControlsHintDesktop").value_or(""));
    if (GameObject* holder = _holder.Get())
        holder->SetActive(isShown());
}

void ScreenWorldUIControlsHint::Update()
{
    if (_remainingSeconds <= 0.0f)
        return;
    _remainingSeconds -= time().unscaledDeltaTime;
    if (_remainingSeconds <= 0.0f)
        if (GameObject* holder = _holder.Get())
            holder->SetActive(false);
}

} // namespace sf
