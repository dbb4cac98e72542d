/*
 * Translates between enum values and the names content uses, and builds event records. The name
 * tables are indexed by enumerator value, so parsing is a linear search whose position, cast to
 * the enum, is the answer, while KeyName simply indexes. The Make functions keep no state: they
 * set the type and the fields that go with it, and leave the others at the struct's defaults.
 */
#include "engine/platform/PlatformEvent.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace sf
{
namespace
{

// clang-format off
// Indexed by eKey; the static_assert below keeps it in step with the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(eKey::Count)> kKeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Escape", "Enter", "Space", "Tab", "Backspace", "Delete",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Back",
};
// clang-format on
static_assert(kKeyNames.back() == "Back", "kKeyNames must list every eKey in order");

// Count fixes the array's size, so a surplus name fails to compile, while a missing one leaves an
// empty string at the end. Names must stand in enum order.
constexpr std::array<std::string_view, static_cast<std::size_t>(eControllerAxis::Count)> kControllerAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
constexpr std::array<std::string_view, static_cast<std::size_t>(eControllerButton::Count)> kControllerButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight"};
// eMouseButton has no Count enumerator, so the 5 is written by hand and must grow with the enum.
constexpr std::array<std::string_view, 5> kMouseButtonNames = {"Left", "Middle", "Right", "X1", "X2"};

// E appears only in the result, so callers name it. "RightX" matches at index 2 of the axis names
// and comes back as eControllerAxis::RightX. The whole name must match, case included.
template <typename E, std::size_t N>
std::optional<E> ParseName(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view KeyName(eKey key)
{
    // A negative value becomes a huge unsigned index, so the single comparison below covers both
    // ends. Count equals the table's size and also yields "Unknown".
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

// "Unknown" is in the table too, so it parses to eKey::Unknown rather than to nothing; a caller
// that needs a real key must check the value as well.
std::optional<eKey> TryParseKey(std::string_view name)
{
    return ParseName<eKey>(kKeyNames, name);
}

std::optional<eControllerAxis> TryParseControllerAxis(std::string_view name)
{
    return ParseName<eControllerAxis>(kControllerAxisNames, name);
}

std::optional<eControllerButton> TryParseControllerButton(std::string_view name)
{
    return ParseName<eControllerButton>(kControllerButtonNames, name);
}

std::optional<eMouseButton> TryParseMouseButton(std::string_view name)
{
    return ParseName<eMouseButton>(kMouseButtonNames, name);
}

PlatformEvent PlatformEvent::MakeQuit()
{
    return PlatformEvent{.type = ePlatformEventType::Quit};
}

PlatformEvent PlatformEvent::MakeFocus(bool gained)
{
    return PlatformEvent{.type = gained ? ePlatformEventType::FocusGained : ePlatformEventType::FocusLost};
}

PlatformEvent PlatformEvent::MakeResized(glm::ivec2 newSize)
{
    return PlatformEvent{.type = ePlatformEventType::WindowResized, .size = newSize};
}

PlatformEvent PlatformEvent::MakeKey(bool down, eKey key, bool repeat)
{
    return PlatformEvent{
        .type = down ? ePlatformEventType::KeyDown : ePlatformEventType::KeyUp, .key = key, .repeat = repeat};
}

PlatformEvent PlatformEvent::MakeMouseButton(bool down, eMouseButton button, glm::vec2 position)
{
    return PlatformEvent{.type = down ? ePlatformEventType::MouseButtonDown : ePlatformEventType::MouseButtonUp,
                         .button = button,
                         .position = position};
}

PlatformEvent PlatformEvent::MakeMouseMove(glm::vec2 position, glm::vec2 delta)
{
    return PlatformEvent{.type = ePlatformEventType::MouseMove, .position = position, .delta = delta};
}

// The scroll travels in delta, the field MouseMove uses for motion, so a reader must look at the
// type first.
PlatformEvent PlatformEvent::MakeMouseWheel(glm::vec2 scroll)
{
    return PlatformEvent{.type = ePlatformEventType::MouseWheel, .delta = scroll};
}

// The type is passed in because touches have three phases, too many for the down flag used by keys
// and buttons. Any other type throws before a record is built.
PlatformEvent PlatformEvent::MakeTouch(ePlatformEventType touchType, std::int64_t fingerId, glm::vec2 position,
                                       glm::vec2 delta)
{
    if (touchType != ePlatformEventType::TouchDown && touchType != ePlatformEventType::TouchUp &&
        touchType != ePlatformEventType::TouchMove)
        throw std::invalid_argument("MakeTouch needs TouchDown, TouchUp or TouchMove");
    return PlatformEvent{.type = touchType, .fingerId = fingerId, .position = position, .delta = delta};
}

PlatformEvent PlatformEvent::MakeText(std::string text)
{
    // The text is taken by value and moved, so a temporary string is not copied on its way into
    // the event.
    return PlatformEvent{.type = ePlatformEventType::TextInput, .text = std::move(text)};
}

PlatformEvent PlatformEvent::MakeController(bool added, std::int64_t controllerId)
{
    return PlatformEvent{.type = added ? ePlatformEventType::ControllerAdded : ePlatformEventType::ControllerRemoved,
                         .controllerId = controllerId};
}

// The value is stored as given, without clamping, so scaling to the axis's range is the caller's
// job.
PlatformEvent PlatformEvent::MakeControllerAxis(std::int64_t controllerId, eControllerAxis axis, float value)
{
    return PlatformEvent{
        .type = ePlatformEventType::ControllerAxis, .controllerId = controllerId, .axis = axis, .axisValue = value};
}

PlatformEvent PlatformEvent::MakeControllerButton(bool down, std::int64_t controllerId, eControllerButton button)
{
    return PlatformEvent{.type =
                             down ? ePlatformEventType::ControllerButtonDown : ePlatformEventType::ControllerButtonUp,
                         .controllerId = controllerId,
                         .controllerButton = button};
}

} // namespace sf
