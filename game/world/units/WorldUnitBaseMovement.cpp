/*
 * Steers a hull by forces and torques toward a target point and a target heading. Callers set
 * targets and mode flags; FixedUpdate reads them each physics step, with default positioning
 * taking precedence over homing and turning running beside either. The thrust of default
 * positioning is left to derived classes, since the base step is empty. Awake must come first, as
 * it settles the body, the default mass and the starting targets.
 */
#include "game/world/units/WorldUnitBaseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/units/MathEx.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

namespace sf
{

void WorldUnitBaseMovement::RegisterType(TypeBuilder<WorldUnitBaseMovement>& type)
{
    type.Field("rigidbody", &WorldUnitBaseMovement::_rigidbody, "the hull's body; the one on this object when empty")
        .Field("rotationAlignmentSpeed", &WorldUnitBaseMovement::_rotationAlignmentSpeed,
               "torque per degree of heading error")
        .Field("rotationAlignmentDamping", &WorldUnitBaseMovement::_rotationAlignmentDamping,
               "torque per radian per second of turning that opposes it")
        .Field("rotationAmountClamp", &WorldUnitBaseMovement::_rotationAmountClamp,
               "largest heading error, degrees, that one step acts on")
        .Field("movementStatCalculator", &WorldUnitBaseMovement::_movementStatCalculator, "the propulsion table")
        .Method("SetTargetPosition", &WorldUnitBaseMovement::SetTargetPosition)
        .Method("SetDefaultPositionMovement", &WorldUnitBaseMovement::SetDefaultPositionMovement)
        .Method("PauseDefaultPositionMovement", &WorldUnitBaseMovement::PauseDefaultPositionMovement);
}

void WorldUnitBaseMovement::Awake()
{
    if (!_rigidbody)
        _rigidbody = gameObject().GetComponent<Rigidbody>();
    _speedMultiplier = 1.0f;
    _rotationSpeedMultiplier = 1.0f;
    if (Rigidbody* body = _rigidbody.Get())
        _defaultMass = body->mass();
    // Starting from the present pose gives readers of the targets, such as the rudder, a sensible
    // heading before any order is given.
    _targetPosition = position();
    _targetRotation = rotation();
}

glm::vec3 WorldUnitBaseMovement::position() const
{
    Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->position() : transform().position();
}

glm::quat WorldUnitBaseMovement::rotation() const
{
    Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->rotation() : transform().rotation();
}

glm::vec3 WorldUnitBaseMovement::velocity() const
{
    Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->velocity() : glm::vec3(0.0f);
}

glm::vec3 WorldUnitBaseMovement::angularVelocity() const
{
    Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->angularVelocity() : glm::vec3(0.0f);
}

void WorldUnitBaseMovement::SetPosition(const glm::vec3& position)
{
    if (Rigidbody* body = _rigidbody.Get())
    {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetPosition(position);
    }
    // Without this the next step would pull the ship back toward its old target. The default
    // positioning flag is left alone, so a ship under forward thrust carries on from the new
    // place.
    _isPositioningToTarget = false;
    _targetPosition = position;
}

void WorldUnitBaseMovement::SetRotation(const glm::quat& rotation)
{
    if (Rigidbody* body = _rigidbody.Get())
    {
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetRotation(rotation);
    }
    _isRotatingToTarget = false;
    _targetRotation = rotation;
}

void WorldUnitBaseMovement::SetTargetRotation(const glm::quat& rotation)
{
    _targetRotation = rotation;
    _isRotatingToTarget = true;
}

void WorldUnitBaseMovement::SetTargetPosition(const glm::vec3& position)
{
    // FixedUpdate looks at default positioning first, so with that flag still set the new target
    // would be ignored. The call is virtual, which lets a derived class stop its own thrust too.
    PauseDefaultPositionMovement();
    _targetPosition = position;
    _isPositioningToTarget = true;
}

void WorldUnitBaseMovement::SetDefaultPositionMovement(float)
{
    // Ends homing and moves the target point to where the ship is now. The percentage has no
    // effect in this base version.
    _isPositioningToTarget = false;
    _targetPosition = position();
    _isDefaultPositioning = true;
}

void WorldUnitBaseMovement::PauseDefaultPositionMovement()
{
    _isDefaultPositioning = false;
}

float WorldUnitBaseMovement::GetSpeedPercent() const
{
    // The result runs to 10 at top speed, not 1 or 100: with a top speed of 20 the scale is 2, and
    // a ship moving at 10 gives 5. A top speed of 0 gives 0 instead of a division by zero.
    const float scale = topSpeed() / 10.0f;
    return scale > 0.0f ? glm::length(velocity()) / scale : 0.0f;
}

void WorldUnitBaseMovement::ApplyForce(const glm::vec3& force)
{
    if (Rigidbody* body = _rigidbody.Get())
        body->AddForce(force);
}

void WorldUnitBaseMovement::ApplyMassMultiplier(float multiplier)
{
    // Based on the mass noted in Awake, so multipliers replace each other and do not stack: on a
    // mass of 10, a call with 2 and then 1.5 gives 15, and a call with 1 restores it.
    if (Rigidbody* body = _rigidbody.Get())
        body->SetMass(_defaultMass * multiplier);
}

void WorldUnitBaseMovement::FixedUpdate()
{
    if (_isDefaultPositioning)
        UpdateDefaultPositioning();
    else if (_isPositioningToTarget)
        UpdatePositioningToTarget();
    if (_isRotatingToTarget)
        UpdateRotatingToTarget();
}

void WorldUnitBaseMovement::UpdatePositioningToTarget()
{
    const float dt = world().time().fixedDeltaTime;
    // A gain from distance to wanted speed. With an acceleration of 25 and a step of 0.02 seconds
    // it is 1, so a point 3 units off asks for a speed of 3. The wanted speed shrinks on the
    // approach, which brakes the ship.
    const float a = _movementStatCalculator.accelerationValue().calculatedValue() * dt * 2.0f;
    const glm::vec3 p = transform().position();
    const glm::vec3 desired =
        MathEx::ClampLength(glm::vec3((_targetPosition.x - p.x) * a, 0.0f, (_targetPosition.z - p.z) * a), topSpeed());
    // The force is ten times the speed still missing, capped at the top speed's number: with a top
    // speed of 5, an error of 0.5 already gives the full 5. A ship that is too fast gets a force
    // against its motion.
    ApplyForce(MathEx::ClampLength((desired - velocity()) * 10.0f, topSpeed()));
    // 3D on purpose: a target off the sea plane is never reached, and homing keeps pulling gently.
    if (glm::distance(position(), _targetPosition) < kArrivalDistance &&
        glm::length(velocity()) < kTargetVelocityDifference)
        _isPositioningToTarget = false;
}

void WorldUnitBaseMovement::UpdateRotatingToTarget()
{
    const glm::quat current = rotation();
    // The turn still needed, seen from the hull's own axes. The next line brings it into world
    // axes, where only the part about the up axis is kept.
    glm::vec3 d = MathEx::GetRelativeAngles(math::ToEuler(glm::inverse(current) * _targetRotation));
    d = current * d;
    d = glm::vec3(0.0f, std::clamp(d.y, -_rotationAmountClamp, _rotationAmountClamp), 0.0f);
    // The clamped heading replaces the one asked for. At heading 0 with a target of 120 and a
    // clamp of 45, the stored target becomes 45 and targetRotation() returns that, so a caller who
    // wants the full turn has to set the target again as the ship comes round.
    _targetRotation = math::FromEuler(d + math::ToEuler(current));
    // Degrees times a gain tuned for degrees, against radians per second: written as content expects.
    const glm::vec3 torque =
        d * (_rotationAlignmentSpeed * _rotationSpeedMultiplier) - _rotationAlignmentDamping * angularVelocity();
    // The turning flag is not cleared here on arrival, so the torque goes on holding the hull to
    // its heading against knocks.
    if (Rigidbody* body = _rigidbody.Get())
        body->AddTorque(torque);
}

Rigidbody* WorldUnitBaseMovement::rigidbody() const
{
    return _rigidbody.Get();
}

} // namespace sf
