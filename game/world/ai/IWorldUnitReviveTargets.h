#pragma once
// What the revive node asks of the battle: where a sunk user waits to be revived. The battle's unit
// controller answers it as a world service, so the AI needs no link to the battle area.

#include <glm/vec3.hpp>

namespace sf
{

class Component;

class IWorldUnitReviveTargets
{
public:
    virtual ~IWorldUnitReviveTargets() = default;
    // The waiting user spawn point nearest to `position`, or null.
    virtual Component* GetClosestUserSpawnPointAwaitingSpawn(const glm::vec3& position) const = 0;
    // Whether that point still waits (the user has not come back yet).
    virtual bool IsAwaitingSpawn(const Component& userSpawnPoint) const = 0;
};

} // namespace sf
