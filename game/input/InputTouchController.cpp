/*
 * Keeps one record for each finger and derives the two-finger pinch from them. ManualUpdate drops
 * the records that finished last frame, takes the device's touches or builds them from the mouse,
 * adds records for new fingers, updates them and measures the pinch last. The two
 * InputTouchCreator objects remember position and tap count between frames, so each simulated
 * finger must go through Begin, Update and End in that order.
 */
#include "game/input/InputTouchController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{
// The pinch's own "moved" test, in pixels whatever the density.
constexpr float kPinchMovedPixels = 10.0f;
// Fingers closer than this at the start of a pinch give no ratio to scale by.
constexpr float kPinchStartEpsilon = 1e-3f;
} // namespace

DeviceTouch InputTouchCreator::Begin(glm::vec2 position)
{
    _lastPosition = position;
    return DeviceTouch{.fingerId = _fingerId,
                       .phase = eTouchPhase::Began,
                       .tapCount = ++_tapCount,
                       .deltaTime = 0.0f,
                       .position = position,
                       .deltaPosition = glm::vec2(0.0f),
                       .rawPosition = position};
}

DeviceTouch InputTouchCreator::Update(glm::vec2 position, float frameTime, float dragThreshold)
{
    // Without a last position the movement counts as zero, not as a jump from the screen's origin.
    const glm::vec2 delta = _lastPosition ? position - *_lastPosition : glm::vec2(0.0f);
    _lastPosition = position;
    // The phase looks at this frame's movement alone: with a threshold of 10, a finger creeping 4
    // pixels a frame stays Stationary, though deltaPosition still reports the 4 pixels.
    return DeviceTouch{.fingerId = _fingerId,
                       .phase = glm::length(delta) > dragThreshold ? eTouchPhase::Moved : eTouchPhase::Stationary,
                       .tapCount = _tapCount,
                       .deltaTime = frameTime,
                       .position = position,
                       .deltaPosition = delta,
                       .rawPosition = position};
}

DeviceTouch InputTouchCreator::End(glm::vec2 position, float frameTime)
{
    // Update supplies the final movement; the phase it chooses is overwritten, so the zero
    // threshold has no effect.
    DeviceTouch touch = Update(position, frameTime, 0.0f);
    touch.phase = eTouchPhase::Ended;
    _lastPosition.reset();
    return touch;
}

DeviceTouch InputTouchCreator::Empty()
{
    return DeviceTouch{.fingerId = -1, .phase = eTouchPhase::Canceled};
}

InputTouchController::InputTouchController(float dragThreshold, float uiDragThreshold)
    : _dragThreshold(dragThreshold), _uiDragThreshold(uiDragThreshold)
{
}

// The record stays owned by _touches, so the pointer must not be kept beyond the frame in which
// the touch finishes: the next ManualUpdate destroys it.
InputTouch* InputTouchController::GetTouchForFingerId(std::int64_t fingerId) const
{
    for (const auto& touch : _touches)
        if (touch->fingerId() == fingerId)
            return touch.get();
    return nullptr;
}

void InputTouchController::ManualUpdate(const DeviceInput& device, float frameTime, glm::vec2 screenSize)
{
    // Records that ended last frame were readable for the rest of it; now they go.
    std::erase_if(_touches,
                  [this](const std::unique_ptr<InputTouch>& t)
                  {
                      return std::find(_finishedFingers.begin(), _finishedFingers.end(), t->fingerId()) !=
                                 _finishedFingers.end() &&
                             t->isFinished();
                  });
    _finishedFingers.clear();

    if (device.touchSupported())
        _engineTouches = device.touches();
    else
        MakeMouseTouches(device, frameTime, screenSize);

    // Finished records are gone by now, so a finger id that comes back at once gets a new record.
    // That record is updated below in the same frame, where a Began phase raises its tap count to
    // 1.
    for (const DeviceTouch& current : _engineTouches)
        if (current.fingerId >= 0 && GetTouchForFingerId(current.fingerId) == nullptr)
            _touches.push_back(std::make_unique<InputTouch>(current));
    for (auto it = _touches.rbegin(); it != _touches.rend(); ++it)
        if ((*it)->Update(_engineTouches, _dragThreshold, frameTime, screenSize))
            _finishedFingers.push_back((*it)->fingerId());
    UpdatePinch();
}

void InputTouchController::MakeMouseTouches(const DeviceInput& device, float frameTime, glm::vec2 screenSize)
{
    const glm::vec2 mouse = device.mousePosition();
    // On a screen 1280 wide, a mouse at x 300 puts finger 1 at x 980, 680 pixels away; moving the
    // mouse to x 200 spreads them to 880.
    const glm::vec2 mirrored(screenSize.x - mouse.x, mouse.y);
    const bool inside = mouse.x >= 0.0f && mouse.y >= 0.0f && mouse.x <= screenSize.x && mouse.y <= screenSize.y;

    if (device.GetKeyDown(eKey::LeftCtrl))
    {
        _mouseTouch2 = _touchCreator[1].Begin(mirrored);
        _isMouseFinger1InUse = true;
    }
    else if (_isMouseFinger1InUse && device.GetKey(eKey::LeftCtrl))
        _mouseTouch2 = _touchCreator[1].Update(mirrored, frameTime, _uiDragThreshold);
    else if (_isMouseFinger1InUse)
    {
        _mouseTouch2 = _touchCreator[1].End(mirrored, frameTime);
        _isMouseFinger1InUse = false;
    }
    else
        _mouseTouch2 = InputTouchCreator::Empty();

    const bool held = device.GetMouseButton(eMouseButton::Left);
    // Only a press that starts inside the screen makes a finger, so holding the button outside and
    // moving in does nothing.
    if (!_isMouseFinger0InUse && device.GetMouseButtonDown(eMouseButton::Left) && inside)
    {
        _mouseTouch1 = _touchCreator[0].Begin(mouse);
        _isMouseFinger0InUse = true;
    }
    else if (_isMouseFinger0InUse && held)
    {
        // Held outside the window the finger stays down where the mouse is; the captured release ends it.
        _mouseTouch1 = _touchCreator[0].Update(mouse, frameTime, _uiDragThreshold);
    }
    else if (_isMouseFinger0InUse)
    {
        _mouseTouch1 = _touchCreator[0].End(mouse, frameTime);
        _isMouseFinger0InUse = false;
        // Letting go of the button ends finger 1 too, even with Control still down. It returns
        // only when Control is pressed anew, since the held branch above needs the flag cleared
        // here. If Control came up in this same frame, the flag is already false and the finger is
        // not ended twice.
        if (_isMouseFinger1InUse)
        {
            _mouseTouch2 = _touchCreator[1].End(mirrored, frameTime);
            _isMouseFinger1InUse = false;
        }
    }
    else
        _mouseTouch1 = InputTouchCreator::Empty();

    _engineTouches = device.touches();
    // The simulated second finger counts only while Control makes it; an empty record is no finger.
    for (const DeviceTouch* simulated : {&_mouseTouch1, &_mouseTouch2})
        if (simulated->fingerId >= 0)
            _engineTouches.push_back(*simulated);
}

void InputTouchController::UpdatePinch()
{
    // A third finger stops the pinch. A finger that finished this frame still counts, as its
    // record stays until the next ManualUpdate.
    _isPinching = _touches.size() == 2 &&
                  std::none_of(_touches.begin(), _touches.end(),
                               [](const auto& t) { return t->action() == eTouchAction::SWIPE; }) &&
                  std::all_of(_touches.begin(), _touches.end(),
                              [](const auto& t) { return t->totalPressTime() > InputDefs::kPinchDelay; });
    if (!_isPinching)
    {
        // Ended doubles as the resting phase from which the next pinch begins, and a resting ratio
        // of 1 means no scaling.
        _pinchPhase = eTouchPhase::Ended;
        _pinchDistance = _pinchDistanceLast = _pinchDistanceDelta = _pinchRatioDelta = 0.0f;
        _pinchRatio = _pinchRatioLast = 1.0f;
        return;
    }
    // On the first frame of a pinch these take the resting values, so the first deltas hold all
    // movement since the fingers went down: starting 200 pixels apart and now 260, the distance is
    // 60 and the ratio 1.3, with deltas of 60 and 0.3.
    _pinchDistanceLast = _pinchDistance;
    _pinchRatioLast = _pinchRatio;
    const float apart = glm::length(_touches[0]->currentPos() - _touches[1]->currentPos());
    const float startApart = glm::length(_touches[0]->startPos() - _touches[1]->startPos());
    _pinchDistance = apart - startApart;
    _pinchRatio = startApart > kPinchStartEpsilon ? apart / startApart : 1.0f;
    _pinchDistanceDelta = _pinchDistance - _pinchDistanceLast;
    _pinchRatioDelta = _pinchRatio - _pinchRatioLast;
    if (_pinchPhase == eTouchPhase::Ended)
        _pinchPhase = eTouchPhase::Began;
    else
        _pinchPhase = std::abs(_pinchDistanceDelta) > kPinchMovedPixels ? eTouchPhase::Moved : eTouchPhase::Stationary;
}

} // namespace sf
