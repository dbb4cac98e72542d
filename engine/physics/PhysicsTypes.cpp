#include "engine/physics/PhysicsTypes.h"

#include <utility>

namespace sf
{

bool EnumFromText(std::string_view text, eForceMode& out)
{
    static constexpr std::pair<std::string_view, eForceMode> kNames[] = {
        {"Force", eForceMode::Force},
        {"Acceleration", eForceMode::Acceleration},
        {"Impulse", eForceMode::Impulse},
        {"VelocityChange", eForceMode::VelocityChange}};
    for (const auto& [name, value] : kNames)
        if (name == text)
            return out = value, true;
    return false;
}

bool EnumFromText(std::string_view text, eRigidbodyConstraints& out)
{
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
    for (const auto& [name, value] : kNames)
        if (name == text)
            return out = value, true;
    return false;
}

} // namespace sf
