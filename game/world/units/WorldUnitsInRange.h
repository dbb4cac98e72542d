#pragma once
// The ships whose colliders are inside a trigger volume, one entry per collider (a ship with two colliders
// inside is listed twice), and the nearest enemy among them: what the targeting part and the AI's target
// search both keep.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/units/WorldUnitTypes.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace sf
{

class Collider;

class WorldUnitsInRange
{
public:
    struct Nearest
    {
        WorldUnit* unit = nullptr;
        float distance = std::numeric_limits<float>::infinity();
        // The distance of the last candidate measured.
        float distanceLast = 0.0f;
    };

    // Follows the volume's enters and exits until Stop.
    void Listen(Collider& volume);
    // Switched on again, a volume reports everything inside once more, so the list starts empty.
    void Stop();

    // Walks from the last entry to the first, dropping ships that no longer exist and skipping ships of
    // `ownGroup`; a strictly nearer ship replaces, so of equal distances the later entry wins. Distances
    // run from `from` to each ship's damage receiver.
    Nearest FindNearestEnemy(const glm::vec3& from, eUnitTargetGroup ownGroup, float distanceLast);

    std::size_t size() const { return _units.size(); }

private:
    std::vector<Ref<WorldUnit>> _units;
    ScopedConnection _enterConnection;
    ScopedConnection _exitConnection;
};

} // namespace sf
