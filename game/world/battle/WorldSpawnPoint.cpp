/*
 * Gives the readable name of a spawn status; a value outside the enum yields "?" instead of
 * failing.
 */
#include "game/world/battle/WorldSpawnPoint.h"

namespace sf
{

std::string_view ToText(eSpawnStatus status)
{
    switch (status)
    {
    case eSpawnStatus::None:
        return "None";
    case eSpawnStatus::AwaitingSpawn:
        return "AwaitingSpawn";
    case eSpawnStatus::Spawning:
        return "Spawning";
    case eSpawnStatus::Occupied:
        return "Occupied";
    }
    return "?";
}

} // namespace sf
