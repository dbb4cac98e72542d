/*
 * Spells NaN and the infinities by hand and leaves finite values to std::to_chars, whose output is
 * locale-independent and round-trips as a double.
 */
#include "engine/core/LogValue.h"

#include <charconv>
#include <cmath>

namespace sf
{

std::string FloatToText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

} // namespace sf
