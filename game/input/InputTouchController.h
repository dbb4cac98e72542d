#pragma once
// The list of current touches, each an InputTouch, and the two-finger pinch. On a device without a touch
// screen the mouse makes the touches: the left button is finger 0, and Left Control adds a finger 1
// mirrored across the screen, so that pinches can be tried on a desktop.

#include "engine/platform/DeviceInput.h"
#include "game/input/InputTouch.h"

#include <memory>
#include <optional>
#include <vector>

namespace sf
{

// Builds the device touch record of one simulated finger, field by field, frame after frame.
class InputTouchCreator
{
public:
    explicit InputTouchCreator(std::int64_t fingerId) : _fingerId(fingerId) {}

    DeviceTouch Begin(glm::vec2 position);
    DeviceTouch Update(glm::vec2 position, float frameTime, float dragThreshold);
    DeviceTouch End(glm::vec2 position, float frameTime);
    // The record of a finger not in use: id -1, canceled.
    static DeviceTouch Empty();

private:
    std::int64_t _fingerId;
    int _tapCount = 0;
    std::optional<glm::vec2> _lastPosition;
};

class InputTouchController
{
public:
    // `dragThreshold` in pixels, fixed for the controller's life; `uiDragThreshold` is the UI's, which
    // decides whether a mouse finger moved this frame.
    InputTouchController(float dragThreshold, float uiDragThreshold);

    void ManualUpdate(const DeviceInput& device, float frameTime, glm::vec2 screenSize);

    const std::vector<std::unique_ptr<InputTouch>>& touches() const { return _touches; }
    InputTouch* GetTouchForFingerId(std::int64_t fingerId) const;
    // The mouse touches when the mouse makes them, else the device's own.
    const std::vector<DeviceTouch>& engineTouches() const { return _engineTouches; }
    bool IsTouchPinching() const { return _isPinching; }

    eTouchPhase pinchPhase() const { return _pinchPhase; }
    float pinchDistance() const { return _pinchDistance; }
    float pinchRatio() const { return _pinchRatio; }
    float pinchDistanceLast() const { return _pinchDistanceLast; }
    float pinchRatioLast() const { return _pinchRatioLast; }
    float pinchDistanceDelta() const { return _pinchDistanceDelta; }
    float pinchRatioDelta() const { return _pinchRatioDelta; }
    float dragThreshold() const { return _dragThreshold; }

private:
    void MakeMouseTouches(const DeviceInput& device, float frameTime, glm::vec2 screenSize);
    void UpdatePinch();

    float _dragThreshold;
    float _uiDragThreshold;
    std::vector<std::unique_ptr<InputTouch>> _touches;
    std::vector<std::int64_t> _finishedFingers;
    std::vector<DeviceTouch> _engineTouches;
    InputTouchCreator _touchCreator[2] = {InputTouchCreator(0), InputTouchCreator(1)};
    DeviceTouch _mouseTouch1 = InputTouchCreator::Empty();
    DeviceTouch _mouseTouch2 = InputTouchCreator::Empty();
    bool _isMouseFinger0InUse = false;
    bool _isMouseFinger1InUse = false;
    bool _isPinching = false;
    eTouchPhase _pinchPhase = eTouchPhase::Ended;
    float _pinchDistance = 0.0f;
    float _pinchRatio = 1.0f;
    float _pinchDistanceLast = 0.0f;
    float _pinchRatioLast = 1.0f;
    float _pinchDistanceDelta = 0.0f;
    float _pinchRatioDelta = 0.0f;
};

} // namespace sf
