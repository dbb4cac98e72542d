#pragma once
// What the input devices hold this frame: keys, mouse buttons and position, touches with their phases, and
// game controllers' sticks, triggers and buttons. It is latched once a frame from that frame's events,
// whichever device sent them (the window, or a scripted stand-in), so every reader in a frame sees the same
// "went down this frame".

#include "engine/platform/PlatformEvent.h"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

namespace sf
{

enum class eTouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger as the device reports it this frame; positions in screen pixels, +y down.
struct DeviceTouch
{
    std::int64_t fingerId = -1;
    eTouchPhase phase = eTouchPhase::Canceled;
    int tapCount = 0;
    float deltaTime = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    glm::vec2 rawPosition{0.0f};
};

class DeviceInput
{
public:
    static constexpr int kMouseButtonCount = 5;

    // Applies the events that arrived since the last frame, in order. A touch that lands and lifts within
    // one frame is reported began this frame and ended the next, so nobody misses either phase.
    void Latch(const std::vector<PlatformEvent>& events, float frameTime);
    // Everything up; for tests and a second boot.
    void Reset();

    bool GetKey(eKey key) const { return _keys.held.test(KeyIndex(key)); }
    bool GetKeyDown(eKey key) const { return _keys.down.test(KeyIndex(key)); }
    bool GetKeyUp(eKey key) const { return _keys.up.test(KeyIndex(key)); }

    bool GetMouseButton(eMouseButton button) const { return _mouse.held.test(static_cast<std::size_t>(button)); }
    bool GetMouseButtonDown(eMouseButton button) const { return _mouse.down.test(static_cast<std::size_t>(button)); }
    bool GetMouseButtonUp(eMouseButton button) const { return _mouse.up.test(static_cast<std::size_t>(button)); }
    glm::vec2 mousePosition() const { return _mousePosition; }
    // Whether the mouse has reported a position at all (a phone has none).
    bool hasMouse() const { return _hasMouse; }

    const std::vector<DeviceTouch>& touches() const { return _touches; }
    // Phones and tablets; a desktop's mouse then stands in for the first finger.
    bool touchSupported() const { return _touchSupported; }
    void SetTouchSupported(bool value) { _touchSupported = value; }

    // The value of the most deflected connected controller's axis; 0 with none connected.
    float GetControllerAxis(eControllerAxis axis) const;
    bool GetControllerButton(eControllerButton button) const;
    std::size_t controllerCount() const { return _controllers.size(); }

private:
    template <std::size_t N> struct Buttons
    {
        std::bitset<N> held, down, up;
        void Press(std::size_t i)
        {
            if (!held.test(i))
                down.set(i);
            held.set(i);
        }
        void Release(std::size_t i)
        {
            if (held.test(i))
                up.set(i);
            held.reset(i);
        }
        void ReleaseAll()
        {
            up |= held;
            held.reset();
        }
    };
    struct Controller
    {
        std::array<float, static_cast<std::size_t>(eControllerAxis::Count)> axes{};
        std::bitset<static_cast<std::size_t>(eControllerButton::Count)> buttons;
    };
    struct TouchRecord
    {
        DeviceTouch touch;
        bool endPending = false;
    };

    static std::size_t KeyIndex(eKey key) { return static_cast<std::size_t>(key); }
    void Apply(const PlatformEvent& event);
    void CancelTouches();

    Buttons<static_cast<std::size_t>(eKey::Count)> _keys;
    Buttons<kMouseButtonCount> _mouse;
    glm::vec2 _mousePosition{0.0f};
    bool _hasMouse = false;
    bool _touchSupported = false;
    float _frameTime = 0.0f;
    std::vector<TouchRecord> _records;
    std::vector<DeviceTouch> _touches;
    std::map<std::int64_t, Controller> _controllers;
};

} // namespace sf
