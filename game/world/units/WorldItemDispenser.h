#pragma once
// The point on a ship from which its loot flies out when it sinks: items start at the dispenser and land
// on the sea at a random distance and heading round it.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace sf
{

class Random;

class WorldItemDispenser final : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldItemDispenser>& type);

    glm::vec3 GetSpawnPosition() const;
    // The dispenser's yaw plus an angle from minYaw to maxYaw (taken modulo 360, wrapping through 360 when
    // the lower bound is not below the upper, so equal bounds give a full circle), at a distance between
    // minDistance and maxDistance, on the sea surface.
    glm::vec3 GenerateTargetPosition(Random& random) const;

    void SetYawRange(float minYaw, float maxYaw)
    {
        _minYaw = minYaw;
        _maxYaw = maxYaw;
    }

private:
    glm::vec3 _positionOffset{0.0f};
    float _minYaw = 0.0f;
    float _maxYaw = 360.0f;
    float _minDistance = 3.0f;
    float _maxDistance = 5.0f;
};

} // namespace sf
