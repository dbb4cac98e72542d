#pragma once
// Enumerations written by name in server answers and content: a table of names indexed by value, for enums
// whose values run from 0 without gaps.

#include <cstddef>
#include <iterator>
#include <string_view>

namespace sf
{

template <typename E, typename Names> std::string_view NameOfEnum(const Names& names, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < std::size(names) ? std::string_view(names[index]) : std::string_view();
}

template <typename E, typename Names> bool EnumOfName(const Names& names, std::string_view text, E& out)
{
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (text == names[i])
        {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

} // namespace sf
