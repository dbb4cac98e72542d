/*
 * Drives the hand's nudging motion and the text box beside it. Awake looks up the transform that
 * owners use to place the pointer, Start sets the hand moving, and OnDestroy stops it. The box is
 * controlled separately, through SetDialogueText and HideDialogue.
 */
#include "game/cutscenes/OnboardingPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void OnboardingPointer::RegisterType(TypeBuilder<OnboardingPointer>& type)
{
    type.Field("_pointerTrans", &OnboardingPointer::_pointerTrans, "the pointing hand")
        .Field("_descriptionBoxTrans", &OnboardingPointer::_descriptionBoxTrans, "the explanation box")
        .Field("_descriptionText", &OnboardingPointer::_descriptionText, "the explanation's text");
}

// Until this has run, rectTransform() returns null.
void OnboardingPointer::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
}

void OnboardingPointer::Start()
{
    PlayPointerAnimation();
}

// The motion repeats without end, so it has to be stopped before the hand it moves goes away.
void OnboardingPointer::OnDestroy()
{
    StopPointerAnimation();
}

void OnboardingPointer::SetDialogueText(const std::string& textId)
{
    if (RectTransform* box = _descriptionBoxTrans.Get())
        box->gameObject().SetActive(true);
    // An id without a text gives an empty string, so the box stays up but blank instead of keeping
    // the previous words.
    if (UIText* text = _descriptionText.Get())
        text->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::Onboarding, textId).value_or(""));
}

void OnboardingPointer::HideDialogue()
{
    if (RectTransform* box = _descriptionBoxTrans.Get())
        box->gameObject().SetActive(false);
}

void OnboardingPointer::PlayPointerAnimation()
{
    // The offset has no x part: the hand travels 70 units along its own y axis in 0.5 seconds.
    _pointerHint.Play(_pointerTrans.Get(), {0.0f, kPointerDistance}, kPointerDuration, eEase::InCubic, kPointerDelay);
}

void OnboardingPointer::StopPointerAnimation()
{
    _pointerHint.Stop();
}

RectTransform* OnboardingPointer::pointerTrans() const
{
    return _pointerTrans.Get();
}

RectTransform* OnboardingPointer::descriptionBoxTrans() const
{
    return _descriptionBoxTrans.Get();
}

UIText* OnboardingPointer::descriptionText() const
{
    return _descriptionText.Get();
}

} // namespace sf
