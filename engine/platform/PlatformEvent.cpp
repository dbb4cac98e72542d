/*
 * Builds the flat event records that windows report and translates keys to and from their stable
 * names. Both name lookups share one table indexed by the enum's value, so the table and the enum
 * must change together. The Make functions set just the fields their event type uses and leave the
 * rest at the struct's defaults.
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

} // namespace

// A negative value becomes a huge index through the unsigned cast, so one comparison covers both
// ends. eKey::Count equals the table size and therefore also gives "Unknown".
std::string_view KeyName(eKey key)
{
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

// A linear search whose position is the enum value: "Num1" is found at index 28, after "Unknown",
// 26 letters and "Num0". The text "Unknown" is itself in the table, so it yields eKey::Unknown and
// not an empty result.
std::optional<eKey> TryParseKey(std::string_view name)
{
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    {
        if (kKeyNames[i] == name)
            return static_cast<eKey>(i);
    }
    return std::nullopt;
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
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // reordering those fields breaks these functions.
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

PlatformEvent PlatformEvent::MakeMouseWheel(glm::vec2 scroll)
{
    // The scroll amount travels in delta, the field that mouse and touch moves use for motion.
    return PlatformEvent{.type = ePlatformEventType::MouseWheel, .delta = scroll};
}

PlatformEvent PlatformEvent::MakeTouch(ePlatformEventType touchType, std::int64_t fingerId, glm::vec2 position,
                                       glm::vec2 delta)
{
    // The type comes from the caller, so anything but the three touch types throws before a record
    // is built.
    if (touchType != ePlatformEventType::TouchDown && touchType != ePlatformEventType::TouchUp &&
        touchType != ePlatformEventType::TouchMove)
        throw std::invalid_argument("MakeTouch needs TouchDown, TouchUp or TouchMove");
    return PlatformEvent{.type = touchType, .fingerId = fingerId, .position = position, .delta = delta};
}

PlatformEvent PlatformEvent::MakeText(std::string text)
{
    return PlatformEvent{.type = ePlatformEventType::TextInput, .text = std::move(text)};
}

} // namespace sf
