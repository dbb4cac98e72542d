#pragma once
// What the window reports each frame (keys, mouse, touches, focus, resize), in our own types so that
// nothing above the platform layer sees SDL.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sf
{

enum class ePlatformEventType
{
    Quit,
    FocusGained,
    FocusLost,
    WindowResized,
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    TouchDown,
    TouchUp,
    TouchMove,
    TextInput,
    ControllerAdded,
    ControllerRemoved,
    ControllerAxis,
    ControllerButtonDown,
    ControllerButtonUp,
};

// Keys the game can bind. Content names them by KeyName(), so renaming a value breaks authored bindings.
// clang-format off
enum class eKey
{
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Enter, Space, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Back, // the phone's back button
    Count,
};
// clang-format on

enum class eMouseButton
{
    Left,
    Middle,
    Right,
    X1,
    X2,
};

// A game controller's sticks and triggers. Sticks read -1..1 with +y down (as the hardware reports);
// triggers 0..1.
enum class eControllerAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
    Count,
};

// clang-format off
enum class eControllerButton
{
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count,
};
// clang-format on

// The key's stable name ("A", "Num1", "Escape"); "Unknown" for values outside the table.
std::string_view KeyName(eKey key);
// The inverse of KeyName, case-sensitive; nothing for a name no key has.
std::optional<eKey> TryParseKey(std::string_view name);

// Content names controller axes and buttons and mouse buttons as their enumerators read ("LeftX",
// "TriggerRight", "A", "Left"); nothing for a name none has.
std::optional<eControllerAxis> TryParseControllerAxis(std::string_view name);
std::optional<eControllerButton> TryParseControllerButton(std::string_view name);
std::optional<eMouseButton> TryParseMouseButton(std::string_view name);

// One flat record per event; only the fields of its type are meaningful. Positions and deltas are in window
// pixels with the origin at the top-left corner, the same space for mouse and touch.
struct PlatformEvent
{
    ePlatformEventType type = ePlatformEventType::Quit;
    eKey key = eKey::Unknown;
    bool repeat = false; // a key held down and repeated by the system
    eMouseButton button = eMouseButton::Left;
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};         // motion since the last move event, or the wheel's scroll (+y away from the user)
    glm::ivec2 size{0};            // the new size of a resized window, in pixels
    std::string text;              // UTF-8 text typed
    std::int64_t controllerId = 0; // which game controller, stable while it stays plugged in
    eControllerAxis axis = eControllerAxis::LeftX;
    eControllerButton controllerButton = eControllerButton::A;
    float axisValue = 0.0f;

    static PlatformEvent MakeQuit();
    static PlatformEvent MakeFocus(bool gained);
    static PlatformEvent MakeResized(glm::ivec2 newSize);
    static PlatformEvent MakeKey(bool down, eKey key, bool repeat = false);
    static PlatformEvent MakeMouseButton(bool down, eMouseButton button, glm::vec2 position);
    static PlatformEvent MakeMouseMove(glm::vec2 position, glm::vec2 delta);
    static PlatformEvent MakeMouseWheel(glm::vec2 scroll);
    static PlatformEvent MakeTouch(ePlatformEventType touchType, std::int64_t fingerId, glm::vec2 position,
                                   glm::vec2 delta = glm::vec2(0.0f));
    static PlatformEvent MakeText(std::string text);
    static PlatformEvent MakeController(bool added, std::int64_t controllerId);
    static PlatformEvent MakeControllerAxis(std::int64_t controllerId, eControllerAxis axis, float value);
    static PlatformEvent MakeControllerButton(bool down, std::int64_t controllerId, eControllerButton button);
};

} // namespace sf
