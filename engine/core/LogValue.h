#pragma once
// The text form of anything handed to the log: strings, numbers, bools, enums by name, or null.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sf
{

// Enums opt in to being logged by name by providing `std::string_view ToText(eEnum)` found by ADL.
template <typename T>
concept HasToText = requires(T v)
{
    {
        ToText(v)
        } -> std::convertible_to<std::string_view>;
};

// Shortest text that reads back as the same float ("1", "0.1", "1e+20"), not "1.000000".
std::string FloatToText(double value);

// A log message that can also be null ("Null" in the log), unlike an empty string.
class LogValue
{
public:
    LogValue(std::nullptr_t) {}
    LogValue(std::nullopt_t) {}
    LogValue(const char* text)
    {
        if (text != nullptr)
            _text = text;
    }
    LogValue(std::string text) : _text(std::move(text)) {}
    LogValue(std::string_view text) : _text(std::string(text)) {}
    LogValue(bool value) : _text(value ? "True" : "False") {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) LogValue(T value) : _text(std::to_string(value)) {}
    template <std::floating_point T> LogValue(T value) : _text(FloatToText(value)) {}
    template <typename T>
    requires std::is_enum_v<T> && HasToText<T> LogValue(T value) : _text(std::string(ToText(value))) {}
    template <typename T> LogValue(const std::optional<T>& value)
    {
        if (value)
            _text = LogValue(*value).text();
    }

    bool isNull() const { return !_text.has_value(); }
    // "Null" for a null message, the text otherwise.
    std::string text() const { return _text.value_or("Null"); }

private:
    std::optional<std::string> _text;
};

} // namespace sf
