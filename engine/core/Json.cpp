/*
 * Maps a JSON value's type tag to a phrase with its article, ready to drop into a message.
 */
#include "engine/core/Json.h"

namespace sf
{

std::string DescribeJsonType(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    // Reached by the library's binary and discarded values, which have no plain JSON name.
    default:
        return "something else";
    }
}

} // namespace sf
