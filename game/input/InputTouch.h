#pragma once
// One finger as the game sees it: where its press began and is now, how far and fast it moves, how long it
// has been held, and what it amounts to (down, long press, tap, swipe or drag).

#include "engine/platform/DeviceInput.h"
#include "game/input/InputDefs.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace sf
{

class InputTouch
{
public:
    explicit InputTouch(const DeviceTouch& engineTouch);

    // One frame: refresh from `currentTouches` by finger id and classify. A finger no longer among them that
    // never ended is taken as canceled. Returns whether the record is finished (ended or canceled) and is to
    // be dropped once the frame is over.
    bool Update(const std::vector<DeviceTouch>& currentTouches, float dragThreshold, float frameTime,
                glm::vec2 screenSize);

    const DeviceTouch& engineTouch() const { return _engineTouch; }
    std::int64_t fingerId() const { return _fingerId; }
    int taps() const { return _taps; }
    eTouchPhase phase() const { return _phase; }
    eTouchAction action() const { return _action; }
    bool hasMoved() const { return _hasMoved; }
    glm::vec2 startPos() const { return _startPos; }
    glm::vec2 currentPos() const { return _currentPos; }
    float magnitude() const { return _magnitude; }
    float speed() const { return _speed; }
    glm::vec2 velocity() const { return _velocity; }
    float distanceTraveled() const { return _distanceTraveled; }
    // This frame's movement in fractions of the screen.
    glm::vec2 Axis() const { return _axis; }
    eAxis moveAxis() const { return _moveAxis; }
    eTouchDirection moveDirection() const { return _moveDirection; }
    float currentPressTime() const { return _currentPressTime; }
    float totalPressTime() const { return _totalPressTime; }
    bool isFinished() const { return _phase == eTouchPhase::Ended || _phase == eTouchPhase::Canceled; }

private:
    void SetAction();

    DeviceTouch _engineTouch;
    std::int64_t _fingerId = -1;
    int _taps = 0;
    eTouchPhase _phase = eTouchPhase::Began;
    eTouchAction _action = eTouchAction::DOWN;
    bool _hasMoved = false;
    glm::vec2 _startPos{0.0f};
    glm::vec2 _currentPos{0.0f};
    float _magnitude = 0.0f;
    float _speed = 0.0f;
    glm::vec2 _velocity{0.0f};
    float _distanceTraveled = 0.0f;
    glm::vec2 _axis{0.0f};
    eAxis _moveAxis = eAxis::NONE;
    eTouchDirection _moveDirection = eTouchDirection::None;
    glm::vec2 _moveStartPos{0.0f};
    float _currentPressTime = 0.0f;
    float _totalPressTime = 0.0f;
};

} // namespace sf
