// The JSON type of the backend: insertion-ordered, so answers keep the order content and code give them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace sf::backend
{

using Json = nlohmann::ordered_json;

// The value as int32 when it is a JSON integer in range; floats, booleans and strings are not integers.
inline std::optional<std::int32_t> JsonInt32(const Json& value)
{
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return static_cast<std::int32_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
        {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

inline std::int32_t ClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min())
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace sf::backend
