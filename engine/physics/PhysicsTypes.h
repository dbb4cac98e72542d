#pragma once
// Cheap shared declarations of the physics layer: force modes, body constraints, layer masks and the
// records that contacts and queries hand back.

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace sf
{

class Collider;
class Rigidbody;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

enum class eForceMode
{
    // A continuous force (newtons), acting over the next step and then cleared.
    Force,
    // A continuous acceleration, whatever the mass.
    Acceleration,
    // An instant change of momentum.
    Impulse,
    // An instant change of velocity, whatever the mass.
    VelocityChange
};

// Flags: which axes of a body the solver may not move or turn (world axes).
enum class eRigidbodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};

constexpr eRigidbodyConstraints operator|(eRigidbodyConstraints a, eRigidbodyConstraints b)
{
    return static_cast<eRigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(eRigidbodyConstraints set, eRigidbodyConstraints flags)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) == static_cast<std::uint32_t>(flags);
}

// Whether a query reports trigger colliders.
enum class eQueryTriggers
{
    Include,
    Ignore
};

bool EnumFromText(std::string_view text, eForceMode& out);
bool EnumFromText(std::string_view text, eRigidbodyConstraints& out);

struct ContactPoint
{
    glm::vec3 point{0.0f};
    // Points away from the other collider, toward the one that receives the event.
    glm::vec3 normal{0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
};

// Handed to collision listeners; the pointers are valid for the length of the call.
struct Collision
{
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    Rigidbody* otherRigidbody = nullptr;
    // The first point of the new contact, in world space (zero for an exit).
    ContactPoint contact;
};

struct RaycastHit
{
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace sf
