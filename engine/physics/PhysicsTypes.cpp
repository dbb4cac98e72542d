/*
 * Turns text into force modes and constraint flags by exact, case-sensitive comparison with a
 * fixed table, through one shared search.
 */
#include "engine/physics/PhysicsTypes.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace sf
{

namespace
{
// Writes to out only on a match, so a failed lookup leaves the caller's value as it was. N is
// deduced from the table, so a new row needs no count.
template <typename E, std::size_t N>
bool FromNames(const std::pair<std::string_view, E> (&names)[N], std::string_view text, E& out)
{
    for (const auto& [name, value] : names)
        if (name == text)
            return out = value, true;
    return false;
}
} // namespace

bool EnumFromText(std::string_view text, eForceMode& out)
{
    static constexpr std::pair<std::string_view, eForceMode> kNames[] = {
        {"Force", eForceMode::Force},
        {"Acceleration", eForceMode::Acceleration},
        {"Impulse", eForceMode::Impulse},
        {"VelocityChange", eForceMode::VelocityChange}};
    return FromNames(kNames, text, out);
}

bool EnumFromText(std::string_view text, eRigidbodyConstraints& out)
{
    // A text stands for one row: "FreezePositionX|FreezePositionY" matches nothing, while
    // "FreezePosition" gives all three position bits, the value 7. Other combinations have to be
    // built with operator| in code.
    static constexpr std::pair<std::string_view, eRigidbodyConstraints> kNames[] = {
        {"None", eRigidbodyConstraints::None},
        {"FreezePositionX", eRigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", eRigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", eRigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", eRigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", eRigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", eRigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", eRigidbodyConstraints::FreezePosition},
        {"FreezeRotation", eRigidbodyConstraints::FreezeRotation},
        {"FreezeAll", eRigidbodyConstraints::FreezeAll}};
    return FromNames(kNames, text, out);
}

} // namespace sf
