#include "game/cutscenes/OnboardingPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/content/TextDefs.h"

#include <glm/gtc/quaternion.hpp>

namespace sf
{

void OnboardingPointer::RegisterType(TypeBuilder<OnboardingPointer>& type)
{
    type.Field("_pointerTrans", &OnboardingPointer::_pointerTrans, "the pointing hand")
        .Field("_descriptionBoxTrans", &OnboardingPointer::_descriptionBoxTrans, "the explanation box")
        .Field("_descriptionText", &OnboardingPointer::_descriptionText, "the explanation's text");
}

void OnboardingPointer::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
}

void OnboardingPointer::Start()
{
    PlayPointerAnimation();
}

void OnboardingPointer::OnDestroy()
{
    StopPointerAnimation();
}

void OnboardingPointer::SetDialogueText(const std::string& textId)
{
    if (RectTransform* box = _descriptionBoxTrans.Get())
        box->gameObject().SetActive(true);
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
    StopPointerAnimation();
    RectTransform* hand = _pointerTrans.Get();
    if (hand == nullptr)
        return;
    _pointerRestPosition = hand->anchoredPosition();
    const glm::vec3 up = hand->transform().localRotation() * glm::vec3(0.0f, kPointerDistance, 0.0f);
    _pointerTween = TweenAnchorPos(*hand, glm::vec2(up), kPointerDuration);
    _pointerTween->SetRelative()
        .SetEase(eEase::InCubic)
        .SetDelay(kPointerDelay)
        .SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void OnboardingPointer::StopPointerAnimation()
{
    if (_pointerTween == nullptr)
        return;
    _pointerTween->Kill(false);
    _pointerTween.reset();
    if (RectTransform* hand = _pointerTrans.Get())
        hand->SetAnchoredPosition(_pointerRestPosition);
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
