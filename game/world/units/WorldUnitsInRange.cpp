/*
 * Keeps a list in step with a trigger volume's enter and exit events and searches it on demand for
 * the nearest ship of another group. Listen connects the events and Stop disconnects them and
 * empties the list. Ships destroyed while inside are dropped during a search, not when they
 * vanish.
 */
#include "game/world/units/WorldUnitsInRange.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <glm/geometric.hpp>

namespace sf
{

void WorldUnitsInRange::Listen(Collider& volume)
{
    _enterConnection = volume.triggerEnterEvent().Subscribe(
        [this](Collider& other)
        {
            // The collider may sit on a child object, so the ship is looked for up the hierarchy;
            // colliders that belong to no ship are ignored.
            if (WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>())
                _units.emplace_back(unit);
        });
    _exitConnection = volume.triggerExitEvent().Subscribe(
        [this](Collider& other)
        {
            WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>();
            if (unit == nullptr)
                return;
            for (auto it = _units.begin(); it != _units.end(); ++it)
                if (*it == unit)
                {
                    // One exit removes one entry, so a ship with two colliders inside stays listed
                    // until both have left.
                    _units.erase(it);
                    return;
                }
        });
}

void WorldUnitsInRange::Stop()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
    _units.clear();
}

WorldUnitsInRange::Nearest WorldUnitsInRange::FindNearestEnemy(const glm::vec3& from, eUnitTargetGroup ownGroup,
                                                               float distanceLast)
{
    Nearest nearest;
    nearest.distanceLast = distanceLast;
    // Going backwards lets the erase below shift only entries already visited, so none is skipped.
    for (std::size_t i = _units.size(); i-- > 0;)
    {
        WorldUnit* unit = _units[i].Get();
        if (unit == nullptr)
        {
            _units.erase(_units.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const WorldUnitBaseTarget* target = unit->base() != nullptr ? unit->base()->target() : nullptr;
        if (target == nullptr || target->targetGroup() == ownGroup)
            continue;
        const float distance = glm::distance(target->transform().position(), from);
        // Set for each enemy measured, not just the nearest; with no enemy in the list, the
        // caller's value comes back unchanged.
        nearest.distanceLast = distance;
        if (distance < nearest.distance)
        {
            nearest.unit = unit;
            nearest.distance = distance;
        }
    }
    return nearest;
}

} // namespace sf
