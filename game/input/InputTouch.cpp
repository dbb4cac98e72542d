/*
 * Follows one finger from frame to frame and classifies what its movement amounts to. Update takes
 * over the finger's device record, restarts the press when it has just begun, derives movement and
 * speed, and calls SetAction last. That order matters, because SetAction reads the phase, speed,
 * position and press time that the same call has just written.
 */
#include "game/input/InputTouch.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace sf
{

InputTouch::InputTouch(const DeviceTouch& engineTouch) : _engineTouch(engineTouch), _fingerId(engineTouch.fingerId)
{
    _startPos = _moveStartPos = _currentPos = engineTouch.position;
}

bool InputTouch::Update(const std::vector<DeviceTouch>& currentTouches, float dragThreshold, float frameTime,
                        glm::vec2 screenSize)
{
    const auto found = std::find_if(currentTouches.begin(), currentTouches.end(),
                                    [this](const DeviceTouch& t) { return t.fingerId == _fingerId; });
    if (found != currentTouches.end())
        _engineTouch = *found;
    else if (_engineTouch.phase != eTouchPhase::Ended && _engineTouch.phase != eTouchPhase::Canceled)
    {
        // Gone without ending (the device lost it): it must still end, or it would count as held for ever.
        _engineTouch.phase = eTouchPhase::Canceled;
        _engineTouch.deltaPosition = glm::vec2(0.0f);
    }

    _phase = _engineTouch.phase;
    // A press that begins again on this record starts over, while _taps and _totalPressTime carry
    // on.
    if (_phase == eTouchPhase::Began)
    {
        ++_taps;
        _currentPressTime = 0.0f;
        _distanceTraveled = 0.0f;
        _startPos = _moveStartPos = _engineTouch.position;
        _hasMoved = false;
    }

    _currentPos = _engineTouch.position;
    _velocity = _engineTouch.deltaPosition;
    _magnitude = glm::length(_velocity);
    // A touch that has just begun has no time to move in.
    _speed = _engineTouch.deltaTime > 0.0f ? InputDefs::PixelsToTouchUnits(_magnitude) / _engineTouch.deltaTime : 0.0f;
    _axis = screenSize.x > 0.0f && screenSize.y > 0.0f ? _velocity / screenSize : glm::vec2(0.0f);

    // Measured from the start of the press, and _hasMoved then stays set even if the finger
    // returns there.
    if (glm::length(_currentPos - _startPos) > dragThreshold)
    {
        _hasMoved = true;
        // Counted in drag thresholds: with a threshold of 10, a frame that moves 25 pixels adds
        // 2.5.
        _distanceTraveled += _magnitude / dragThreshold;
    }

    const bool finished = isFinished();
    if (!finished)
    {
        _currentPressTime += frameTime;
        _totalPressTime += frameTime;
    }
    SetAction();
    return finished;
}

void InputTouch::SetAction()
{
    if (!_hasMoved)
    {
        if (isFinished() && _currentPressTime < InputDefs::kLongPressTime)
            _action = eTouchAction::TAP;
        else if (_currentPressTime > InputDefs::kLongPressTime)
            _action = eTouchAction::LONG_PRESS;
        return;
    }
    bool isReset = true;
    // A swipe that slows down stays a swipe and keeps its axis and direction; it does not turn
    // into a drag.
    if (_speed > InputDefs::kSwipeThreshold)
        _action = eTouchAction::SWIPE;
    else if (_action == eTouchAction::SWIPE)
        isReset = false;
    else
        _action = eTouchAction::DRAG;
    if (isReset)
    {
        const glm::vec2 difference = _currentPos - _moveStartPos;
        // The longer component decides: a difference of (30, -12) gives X and Right. When both are
        // equally long, the earlier axis and direction stay.
        if (std::abs(difference.x) > std::abs(difference.y))
        {
            _moveAxis = eAxis::X;
            _moveDirection = difference.x < 0.0f ? eTouchDirection::Left : eTouchDirection::Right;
        }
        else if (std::abs(difference.y) > std::abs(difference.x))
        {
            _moveAxis = eAxis::Y;
            _moveDirection = difference.y < 0.0f ? eTouchDirection::Down : eTouchDirection::Up;
        }
    }
    // Slow drags are measured frame by frame; a swipe from where it became fast.
    if (_speed <= InputDefs::kSwipeThreshold)
        _moveStartPos = _currentPos;
}

} // namespace sf
