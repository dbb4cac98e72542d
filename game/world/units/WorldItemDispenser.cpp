/*
 * Works out where loot starts and where it lands; it moves nothing itself. The start is the
 * dispenser's position plus an offset, and the landing point comes from a random heading and
 * distance drawn from the configured ranges.
 */
#include "game/world/units/WorldItemDispenser.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace sf
{

void WorldItemDispenser::RegisterType(TypeBuilder<WorldItemDispenser>& type)
{
    type.Field("positionOffset", &WorldItemDispenser::_positionOffset, "where items start, from the dispenser")
        .Field("minYaw", &WorldItemDispenser::_minYaw, "degrees from the dispenser's heading")
        .Field("maxYaw", &WorldItemDispenser::_maxYaw, "degrees from the dispenser's heading")
        .Field("minDistance", &WorldItemDispenser::_minDistance, "nearest landing distance")
        .Field("maxDistance", &WorldItemDispenser::_maxDistance, "farthest landing distance");
}

glm::vec3 WorldItemDispenser::GetSpawnPosition() const
{
    // The offset is added along world axes, so it does not turn with the ship.
    return transform().position() + _positionOffset;
}

glm::vec3 WorldItemDispenser::GenerateTargetPosition(Random& random) const
{
    // A range of -30 to 30 becomes 330 to 30, and the upper bound is then raised to 390, keeping
    // the 60 degree arc. The defaults 0 and 360 both become 0, which opens to a full turn.
    const float lower = math::Repeat(_minYaw, 360.0f);
    float upper = math::Repeat(_maxYaw, 360.0f);
    if (lower >= upper)
        upper += 360.0f;
    const float ownYaw = math::YawOf(transform().rotation() * math::kForward);
    const float yaw = glm::radians(ownYaw + random.Range(lower, upper));
    const float distance = random.Range(_minDistance, _maxDistance);
    glm::vec3 target = transform().position() + distance * glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw));
    target.y = 0.0f;
    return target;
}

} // namespace sf
