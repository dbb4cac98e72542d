/*
 * Turns JSON values into C++ values and makes each mismatch a ServerDataError whose text grows
 * into a path. The value readers at the bottom throw messages that start with a colon, and
 * JoinPath puts the enclosing key or index in front as the error passes outwards. Find hides
 * differences in key case and treats null as absent, so callers have one test for both.
 */
#include "game/progression/ServerJson.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace sf
{
namespace
{

// Folds only A to Z, independent of locale. Other bytes, including those of UTF-8 letters, must
// match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

[[noreturn]] void WrongKind(const Json& value, const char* expected)
{
    // The leading colon marks a message about the value itself, and JoinPath relies on it to leave
    // out the dot.
    throw ServerDataError(fmt::format(": expected {}, found {}", expected, DescribeJsonType(value)));
}

} // namespace

Json ServerJson::Parse(std::string_view text, std::string_view what)
{
    // The false turns off the parser's own exceptions; bad text then gives a discarded value,
    // which is reported below as a ServerDataError like other bad data.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw ServerDataError(fmt::format("{}: the text is not JSON", what));
    return document;
}

// The returned pointer refers into `object`, so it is valid only while that object lives
// unchanged. A value that is not an object counts as having no keys.
const Json* ServerJson::Find(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const Json* found = nullptr;
    // The scan runs only when the exact spelling is missing, and its first match wins.
    if (auto it = object.find(key); it != object.end())
        found = &*it;
    else
        for (const auto& [name, value] : object.items())
            if (EqualsIgnoringCase(name, key))
            {
                found = &value;
                break;
            }
    // An exact key holding null also ends up here as absent, even if another spelling of it holds
    // a value.
    return found == nullptr || found->is_null() ? nullptr : found;
}

void ServerJson::ExpectObject(const Json& value)
{
    if (!value.is_object())
        WrongKind(value, "an object");
}

std::string ServerJson::IndexName(std::size_t index)
{
    return fmt::format("[{}]", index);
}

// Nested calls build the path from the inside out. For a bad star count, "stars" joined with ":
// expected a whole number" gives "stars: expected a whole number"; adding "[2]" and then "slots"
// gives "slots.[2].stars: expected a whole number".
std::string ServerJson::JoinPath(std::string_view where, std::string_view rest)
{
    std::string path;
    path.reserve(where.size() + rest.size() + 1);
    path.append(where.data(), where.size());
    if (!rest.starts_with(':'))
        path.push_back('.');
    path.append(rest.data(), rest.size());
    return path;
}

void ServerJson::ExpectArray(const Json& value)
{
    if (!value.is_array())
        WrongKind(value, "an array");
}

void ReadServerValue(const Json& value, std::int32_t& out)
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed test, which also accepts unsigned values: a number above the
    // int64 range would be converted wrongly there.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax))
            throw ServerDataError(fmt::format(": {} is outside the 32-bit range", number));
        out = static_cast<std::int32_t>(number);
    }
    else if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax)
            throw ServerDataError(fmt::format(": {} is outside the 32-bit range", number));
        out = static_cast<std::int32_t>(number);
    }
    else if (value.is_string())
    {
        // Keys of numbered maps and inventory custom data arrive as decimal text.
        const auto& text = value.get_ref<const std::string&>();
        // Parsed as 64 bits so that the range test can see the excess: "3000000000" parses, then
        // fails against 2147483647.
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The end check refuses trailing characters: "12a" stops after "12" and throws. Empty
        // text, a leading space and a plus sign fail too. `out` is written only after the checks
        // pass.
        if (error != std::errc{} || end != text.data() + text.size() || number < kMin || number > kMax)
            throw ServerDataError(fmt::format(": '{}' is not a 32-bit whole number", text));
        out = static_cast<std::int32_t>(number);
    }
    else
        WrongKind(value, "a whole number");
}

void ReadServerValue(const Json& value, std::string& out)
{
    if (!value.is_string())
        WrongKind(value, "a string");
    out = value.get<std::string>();
}

void ReadServerValue(const Json& value, bool& out)
{
    // No conversion is attempted: 1 and "true" are both refused.
    if (!value.is_boolean())
        WrongKind(value, "true or false");
    out = value.get<bool>();
}

} // namespace sf
