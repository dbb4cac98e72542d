/*
 * Registers the NPC ship depletion objective, binding content keys to the two rule fields that the
 * shared template holds and tests.
 */
#include "game/world/arena/ScreenWorldObjectiveDepleteUnitNpcSpawnPoint.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldObjectiveDepleteUnitNpcSpawnPoint::RegisterType(
    TypeBuilder<ScreenWorldObjectiveDepleteUnitNpcSpawnPoint>& type)
{
    using Self = ScreenWorldObjectiveDepleteUnitNpcSpawnPoint;
    // With four watched points, a remaining count of 0 and no global count, all four must be
    // depleted before it completes.
    type.Inherits<ScreenWorldObjective>()
        .Field<bool>("_useGlobalSpawnPointCount", &Self::_useGlobalSpawnPointCount,
                     "also complete when no more than the remaining count of NPC ships are afloat in the battle")
        .Field<int>("_completeOnRemainingUnitCount", &Self::_completeOnRemainingCount,
                    "complete when no more than this many watched spawn points are still to be sunk");
}

} // namespace sf
