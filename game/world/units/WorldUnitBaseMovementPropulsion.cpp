/*
 * Fills in the base class's default positioning with a forward force that eases toward a target
 * thrust. The setters choose that target, and the base FixedUpdate applies the force only while
 * default positioning is on.
 */
#include "game/world/units/WorldUnitBaseMovementPropulsion.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace sf
{

void WorldUnitBaseMovementPropulsion::RegisterType(TypeBuilder<WorldUnitBaseMovementPropulsion>& type)
{
    type.Inherits<WorldUnitBaseMovement>().Field("minSpeed", &WorldUnitBaseMovementPropulsion::_minSpeed,
                                                 "thrust kept when no input asks for more");
}

void WorldUnitBaseMovementPropulsion::SetTargetPosition(const glm::vec3& position)
{
    // The base call below runs the overridden pause, which sets the target back to 0. The current
    // thrust stays at the minimum, and GetSpeedPercent reports that while homing.
    _currentPropulsionSpeed = _targetPropulsionSpeed = _minSpeed;
    WorldUnitBaseMovement::SetTargetPosition(position);
}

void WorldUnitBaseMovementPropulsion::SetDefaultPositionMovement(float percentage)
{
    WorldUnitBaseMovement::SetDefaultPositionMovement(percentage);
    // With a top speed of 10 and a minimum of 2, a percentage of 0.5 gives 5, while 0.1 or a
    // negative one gives 2.
    _targetPropulsionSpeed = std::max(topSpeed() * percentage, _minSpeed);
}

void WorldUnitBaseMovementPropulsion::PauseDefaultPositionMovement()
{
    WorldUnitBaseMovement::PauseDefaultPositionMovement();
    // The current thrust is left as it is and no longer updated, so resuming starts from it.
    _targetPropulsionSpeed = 0.0f;
}

float WorldUnitBaseMovementPropulsion::GetSpeedPercent() const
{
    const float top = topSpeed();
    return top > 0.0f ? _currentPropulsionSpeed / top : 0.0f;
}

void WorldUnitBaseMovementPropulsion::UpdateDefaultPositioning()
{
    // The top speed is also the rate at which thrust follows its target.
    const float t = topSpeed() * world().time().fixedDeltaTime;
    // A top speed of 10 and a step of 0.02 close a fifth of the gap, taking 0 to 1 when the target
    // is 5.
    _currentPropulsionSpeed = math::Lerp(_currentPropulsionSpeed, _targetPropulsionSpeed, t);
    ApplyForce(rotation() * math::kForward * _currentPropulsionSpeed);
}

} // namespace sf
