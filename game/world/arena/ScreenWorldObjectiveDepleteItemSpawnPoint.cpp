/*
 * Registers the item depletion objective, binding content keys to the two rule fields that the
 * shared template holds and tests.
 */
#include "game/world/arena/ScreenWorldObjectiveDepleteItemSpawnPoint.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldObjectiveDepleteItemSpawnPoint::RegisterType(
    TypeBuilder<ScreenWorldObjectiveDepleteItemSpawnPoint>& type)
{
    using Self = ScreenWorldObjectiveDepleteItemSpawnPoint;
    // With five watched points, a remaining count of 2 and no global count, the third collected
    // item completes it (5 - 3 = 2).
    type.Inherits<ScreenWorldObjective>()
        .Field<bool>("_useGlobalSpawnPointCount", &Self::_useGlobalSpawnPointCount,
                     "also complete when no more than the remaining count of items lie in the battle")
        .Field<int>("_completeOnRemainingItemCount", &Self::_completeOnRemainingCount,
                    "complete when no more than this many watched spawn points are still to be collected");
}

} // namespace sf
