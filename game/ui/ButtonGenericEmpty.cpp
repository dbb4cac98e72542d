/*
 * Handles pointer events for a button, giving press feedback by scale and passing clicks to its
 * listeners. The pointer handlers first ask IsInteractable, which combines the button's own flags
 * with a cached answer from the canvas groups. That cache is refreshed on enabling and on group
 * change events, so Awake and OnEnable must have run before input counts.
 */
#include "game/ui/ButtonGenericEmpty.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/audio/UISounds.h"

namespace sf
{

void ButtonGenericEmpty::RegisterType(TypeBuilder<ButtonGenericEmpty>& type)
{
    type.Field("onClick", &ButtonGenericEmpty::_onClick, "called on every click: [{target, component, method}]")
        .Field("isReactiveWhenInactive", &ButtonGenericEmpty::_isReactiveWhenInactive,
               "scales and clicks even while it shows as inactive")
        .Method("SetActive", &ButtonGenericEmpty::SetActive);
}

// The scale found here is the base for both states, so later changes to the transform's scale last
// only until the next state change.
void ButtonGenericEmpty::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
    _defaultScale = transform().localScale();
}

void ButtonGenericEmpty::OnEnable()
{
    // Read afresh because group changes made while the button was disabled were not heard.
    RefreshGroups();
    if (UISystem* ui = UISystem::Find(world()))
        _groupChanged = ui->canvasGroupChangedEvent().Subscribe([this](CanvasGroup&) { RefreshGroups(); });
}

void ButtonGenericEmpty::OnDisable()
{
    // The handler captures `this`, and a disabled button needs no updates: OnEnable reads the
    // groups again.
    _groupChanged.Disconnect();
}

void ButtonGenericEmpty::OnDestroy()
{
    // The jump tween loops without end and moves this object's transform, so it has to be stopped
    // before the object goes.
    if (_tween)
        _tween->Kill(false);
}

void ButtonGenericEmpty::RefreshGroups()
{
    _groupsAllowInteraction = CanvasGroup::AllowsInteraction(gameObject());
}

// The reactive flag only makes up for `_isActive` being false; a blocking group or a disabled
// component still refuses input.
bool ButtonGenericEmpty::IsInteractable() const
{
    return _groupsAllowInteraction && isActiveAndEnabled() && (_isActive || _isReactiveWhenInactive);
}

void ButtonGenericEmpty::SetStateDefault()
{
    _state = eButtonState::Default;
    transform().SetLocalScale(_defaultScale);
}

void ButtonGenericEmpty::SetStatePressed()
{
    _state = eButtonState::Pressed;
    // Scaled from the stored default, not the current scale, so repeated presses don't add up: a
    // default of 2 gives 1.86 each time.
    transform().SetLocalScale(_defaultScale * _pressedScaleFactor);
}

void ButtonGenericEmpty::OnPointerDown(PointerEventData&)
{
    if (IsInteractable())
        SetStatePressed();
}

void ButtonGenericEmpty::OnPointerUp(PointerEventData&)
{
    if (IsInteractable())
        SetStateDefault();
}

void ButtonGenericEmpty::OnPointerClick(PointerEventData& data)
{
    // Only pointer button 0 counts as a click; anything else ends here without sound or listeners.
    if (!IsInteractable() || data.button != 0)
        return;
    UISounds::Play(eAudioSfxName::GenericButtonSfx, eAudioSfxPlayMode::PlayOnce);
    _onClick.Invoke();
    _onClickListeners.Raise();
}

void ButtonGenericEmpty::PlayJumpTween(float amount)
{
    // Stops the earlier jump, so two endless tweens never drive the same position.
    if (_tween)
        _tween->Kill(false);
    _tween = JumpLocalPosition(transform(), {0.0f, amount, 0.0f}, 1.0f, 1, 1.0f);
    _tween->SetRelative().SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

} // namespace sf
