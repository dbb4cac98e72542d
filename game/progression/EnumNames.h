#pragma once
// Enumerations written by name in server answers and content: a table of names indexed by value, for enums
// whose values run from 0 without gaps.

#include <cstddef>
#include <string_view>

namespace sf
{

template <typename E, std::size_t N> std::string_view NameOfEnum(const char* const (&names)[N], E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "";
}

template <typename E, std::size_t N> bool EnumOfName(const char* const (&names)[N], std::string_view text, E& out)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i])
        {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

} // namespace sf
