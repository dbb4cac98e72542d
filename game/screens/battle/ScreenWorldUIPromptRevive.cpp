/*
 * Sets the revive prompt's texts on Awake and pulses its title for as long as its transition
 * points inwards. Update compares that direction with the pulse handle each frame and starts or
 * stops the tween when they disagree. The handle is the only record of the state, so StopPulse
 * must clear it. Disabling and destroying end the pulse too.
 */
#include "game/screens/battle/ScreenWorldUIPromptRevive.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenElementTransition.h"

namespace sf
{

void ScreenWorldUIPromptRevive::RegisterType(TypeBuilder<ScreenWorldUIPromptRevive>& type)
{
    type.Field("_title", &ScreenWorldUIPromptRevive::_title, "the prompt's title, pulsing while shown")
        .Field("_description", &ScreenWorldUIPromptRevive::_description, "what to do")
        .Field("_transition", &ScreenWorldUIPromptRevive::_transition, "shows and hides the prompt");
}

UIText* ScreenWorldUIPromptRevive::title() const
{
    return _title.Get();
}
UIText* ScreenWorldUIPromptRevive::description() const
{
    return _description.Get();
}
ScreenElementTransition* ScreenWorldUIPromptRevive::transition() const
{
    return _transition.Get();
}

void ScreenWorldUIPromptRevive::Awake()
{
    if (UIText* field = _title.Get())
        field->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "ReviveTitle").value_or(""));
    if (UIText* field = _description.Get())
        field->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "ReviveDescription").value_or(""));
}

void ScreenWorldUIPromptRevive::Update()
{
    // An unset transition counts as hidden, so the title then never pulses.
    const ScreenElementTransition* shown = _transition.Get();
    const bool isShown = shown != nullptr && shown->currentDirection() == eScreenElementTransitionDirection::In;
    if (isShown && !isPulsing())
        StartPulse();
    else if (!isShown && isPulsing())
        StopPulse();
}

void ScreenWorldUIPromptRevive::StartPulse()
{
    UIText* field = _title.Get();
    // Returning here leaves the handle empty, so Update tries again on the next frame.
    if (field == nullptr || TweenManager::Find(world()) == nullptr)
        return;
    // The tween is given only its end value, so the low end is set by hand first. The title then
    // swings between 0.9 and 1.1, 0.5 s each way.
    field->transform().SetLocalScale(glm::vec3(kPulseScaleFrom));
    _pulseTween = TweenLocalScale(field->transform(), glm::vec3(kPulseScaleTo), kPulseDuration);
    _pulseTween->SetEase(eEase::Linear).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void ScreenWorldUIPromptRevive::StopPulse()
{
    if (_pulseTween)
        _pulseTween->Kill(false);
    _pulseTween = nullptr;
    // A killed tween leaves the title at any size between the two ends, so the normal scale is put
    // back.
    if (UIText* field = _title.Get())
        field->transform().SetLocalScale(glm::vec3(1.0f));
}

// The cleared handle also lets Update start a new pulse if the prompt is enabled again while
// shown.
void ScreenWorldUIPromptRevive::OnDisable()
{
    StopPulse();
}

void ScreenWorldUIPromptRevive::OnDestroy()
{
    StopPulse();
}

} // namespace sf
