/*
 * Moves screen elements between an in and an out look, by scale or by anchored position. The base
 * class keeps the direction, the one-time starting look and the running state, while the derived
 * kinds supply the two looks and the tween between them. Awake of a derived kind captures the
 * authored look, so it has to run before a look is applied. A transition then goes through
 * Animate, which applies the starting look if needed, builds the tween and waits for it.
 */
#include "game/screens/framework/ScreenElementTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenUITransitions.h"

namespace sf
{

void ScreenElementTransition::RegisterType(TypeBuilder<ScreenElementTransition>& type)
{
    type.Field("isAutoControlled", &ScreenElementTransition::_isAutoControlled, "played by the screen's transitions")
        .Field("startingDirection", &ScreenElementTransition::_startingDirection,
               "the look before the first frame: In or Out")
        .Field("duration", &ScreenElementTransition::_duration, "seconds; the kind's default when left out");
}

// Runs once, from Start or from the first Animate. For example, TransitionOut on a new element
// that starts In records Out first; this then applies the In look but keeps Out as the direction,
// and the tween runs from In to Out.
void ScreenElementTransition::ApplyStartingValues()
{
    if (_isStartingValuesApplied)
        return;
    // SetIn and SetOut also record a direction; the flag makes SetDirectionByHand ignore that
    // while the starting look goes on.
    _applyingStartingLook = true;
    if (_startingDirection == eScreenElementTransitionDirection::Out)
        SetOut();
    else
        SetIn();
    _applyingStartingLook = false;
    if (!_directionSetByHand)
        _currentDirection = _startingDirection;
    _isStartingValuesApplied = true;
}

Task<> ScreenElementTransition::Animate(eScreenElementTransitionDirection direction)
{
    _isTransitioning = true;
    ApplyStartingValues();
    // Awaited on its own (not through TransitionIn/Out), the animation still says where the element ends up.
    SetDirectionByHand(direction);
    // Built only after the starting look is on, because the tween sets out from wherever the
    // element stands.
    TweenPtr tween = MakeTween(direction);
    co_await WaitForCompletion(tween);
    _isTransitioning = false;
}

void ScreenElementTransition::TransitionIn()
{
    // Recorded before the task starts, so currentDirection() already gives the target when this
    // returns.
    SetDirectionByHand(eScreenElementTransitionDirection::In);
    StartTask(TransitionInAsync(), "ElementTransition.In");
}

void ScreenElementTransition::TransitionOut()
{
    SetDirectionByHand(eScreenElementTransitionDirection::Out);
    StartTask(TransitionOutAsync(), "ElementTransition.Out");
}

void ScreenUIScaleTransition::RegisterType(TypeBuilder<ScreenUIScaleTransition>& type)
{
    type.Inherits<ScreenElementTransition>().Field("outScale", &ScreenUIScaleTransition::_outScale,
                                                   "the scale when out");
}

void ScreenUIScaleTransition::Awake()
{
    // The authored scale is the in look, so it must be read before SetOut can overwrite it.
    _inScale = transform().localScale();
}

void ScreenUIScaleTransition::SetIn()
{
    ScreenElementTransition::SetIn();
    transform().SetLocalScale(_inScale);
}

void ScreenUIScaleTransition::SetOut()
{
    ScreenElementTransition::SetOut();
    transform().SetLocalScale(_outScale);
}

TweenPtr ScreenUIScaleTransition::MakeTween(eScreenElementTransitionDirection direction)
{
    const glm::vec3 target = direction == eScreenElementTransitionDirection::In ? _inScale : _outScale;
    return TweenLocalScale(transform(), target, _duration);
}

void ScreenUIAnchoredSlideTransition::Awake()
{
    _rect = gameObject().GetComponent<RectTransform>();
    // Without a RectTransform _rect stays null, and SetIn, SetOut and MakeTween then leave the
    // position alone.
    if (_rect != nullptr)
        _inPosition = _rect->anchoredPosition();
}

void ScreenUIAnchoredSlideTransition::SetIn()
{
    ScreenElementTransition::SetIn();
    if (_rect != nullptr)
        _rect->SetAnchoredPosition(_inPosition);
}

void ScreenUIAnchoredSlideTransition::SetOut()
{
    ScreenElementTransition::SetOut();
    if (_rect != nullptr)
        _rect->SetAnchoredPosition(OutPosition());
}

TweenPtr ScreenUIAnchoredSlideTransition::MakeTween(eScreenElementTransitionDirection direction)
{
    if (_rect == nullptr)
        return nullptr;
    const glm::vec2 target = direction == eScreenElementTransitionDirection::In ? _inPosition : OutPosition();
    TweenPtr tween = TweenAnchorPos(*_rect, target, _duration);
    // Runs on unscaled time, so the slide does not follow changes to the game's time scale.
    tween->SetUpdate(eTimeStream::Unscaled);
    return tween;
}

void ScreenUISlideTransition::RegisterType(TypeBuilder<ScreenUISlideTransition>& type)
{
    type.Inherits<ScreenElementTransition>().Field("outPosition", &ScreenUISlideTransition::_outPosition,
                                                   "the anchored position when out");
}

void ScreenUISlideOffScreenTransition::RegisterType(TypeBuilder<ScreenUISlideOffScreenTransition>& type)
{
    type.Inherits<ScreenElementTransition>().Field("outDirection", &ScreenUISlideOffScreenTransition::_outDirection,
                                                   "the side it leaves by: Down, Up, Left or Right");
}

void ScreenUISlideOffScreenTransition::Awake()
{
    // The base call finds _rect and the in position, which OutPosition and LateUpdate depend on.
    ScreenUIAnchoredSlideTransition::Awake();
    _screenBaseUI = gameObject().GetComponentInParent<ScreenBaseUI>();
}

// Keeps a resting out element just past the edge when the screen, its parent or its own size
// changes. During a transition the tween owns the position, so this stays away.
void ScreenUISlideOffScreenTransition::LateUpdate()
{
    if (_rect == nullptr || isTransitioning() || currentDirection() != eScreenElementTransitionDirection::Out)
        return;
    if (const glm::vec2 out = OutPosition(); out != _rect->anchoredPosition())
        _rect->SetAnchoredPosition(out);
}

// Finds the anchored position at which the element just touches the screen edge from outside.
// Example for Down, without scaling: the screen's bottom is 0, the parent spans 50 to 1050 and the
// anchor is 0.5, so the anchor point is at 550. With height 200 and pivot 0.5 the result is 0 -
// 550 - 100 = -650: the pivot lands at -100 and the top edge at 0. The other axis keeps its in
// value. With no screen, parent or direction the in position comes back, so the element does not
// move.
glm::vec2 ScreenUISlideOffScreenTransition::OutPosition() const
{
    if (_rect == nullptr)
        return _inPosition;
    const RectTransform* screenRect = _screenBaseUI ? _screenBaseUI->rectTransform() : nullptr;
    const RectTransform* parentRect = _rect->parentRect();
    if (screenRect == nullptr || parentRect == nullptr)
        return _inPosition;
    // Measured from the screen's edges, not the parent's: a parent kept to the safe area stops short of them.
    const UIRect screen = screenRect->worldRect();
    const UIRect parent = parentRect->worldRect();
    const glm::vec2 own = _rect->size();
    // Stretched anchors are reduced to their midpoint: a minimum of 0 and a maximum of 1 give 0.5.
    const glm::vec2 anchor = (_rect->anchorMin() + _rect->anchorMax()) * 0.5f;
    const glm::vec2 anchorPoint = parent.min + parent.size() * anchor;
    const glm::vec2 pivot = _rect->pivot();
    switch (_outDirection)
    {
    case eDirection::Down:
        return {_inPosition.x, screen.min.y - anchorPoint.y - own.y * (1.0f - pivot.y)};
    case eDirection::Up:
        return {_inPosition.x, screen.max.y - anchorPoint.y + own.y * pivot.y};
    case eDirection::Left:
        return {screen.min.x - anchorPoint.x - own.x * (1.0f - pivot.x), _inPosition.y};
    case eDirection::Right:
        return {screen.max.x - anchorPoint.x + own.x * pivot.x, _inPosition.y};
    case eDirection::None:
        break;
    }
    return _inPosition;
}

} // namespace sf
