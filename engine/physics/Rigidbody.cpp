/*
 * Holds the game-side state of a physics body and turns calls into changes of that state, without
 * touching the solver. Setters and force calls write to members that PhysicsWorld, a friend, reads
 * around its step, while the pose is kept only in the object's transform. Loading fills the same
 * members from JSON with range checks. Enabling registers the body with the world's PhysicsWorld
 * service, and disabling takes it out again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace sf
{

namespace
{
// The lightest body the solver is given; a zero mass would make a dynamic body static.
constexpr float kMinimumMass = 1e-4f;

// Zero passes, so a body may have no drag at all; -0.1 fails the load.
void ReadNonNegative(float& out, const Json& json, LoadContext& ctx)
{
    FieldCodec<float>::Read(out, json, ctx);
    if (out < 0.0f)
        ctx.Fail("cannot be negative");
}
} // namespace

void Rigidbody::RegisterType(TypeBuilder<Rigidbody>& type)
{
    // The loaders write the members directly and leave _propertiesChanged alone; it starts out
    // true, so a new body's loaded values still get applied.
    type.Field(
            "mass",
            [](Rigidbody& body, const Json& json, LoadContext& ctx)
            {
                FieldCodec<float>::Read(body._mass, json, ctx);
                // Written as a negated comparison so that NaN, which compares false with
                // everything, is rejected along with zero and negatives.
                if (!(body._mass > 0.0f))
                    ctx.Fail("a mass must be above 0");
            },
            "kilograms, above 0")
        .Field(
            "drag", [](Rigidbody& body, const Json& json, LoadContext& ctx) { ReadNonNegative(body._drag, json, ctx); },
            "per second: v *= max(0, 1 - drag * dt) each step")
        .Field(
            "angularDrag",
            [](Rigidbody& body, const Json& json, LoadContext& ctx) { ReadNonNegative(body._angularDrag, json, ctx); },
            "per second, as drag, for the angular velocity")
        .Field("isKinematic", &Rigidbody::_isKinematic, "moved by its transform, never by forces")
        .Field("useGravity", &Rigidbody::_useGravity, "falls under the world's gravity")
        .Field(
            "constraints",
            [](Rigidbody& body, const Json& json, LoadContext& ctx)
            {
                // A list of names ("FreezeRotationX", "FreezePositionY", ...) or the flags as a number.
                if (json.is_array())
                {
                    // Starts from None and replaces the old value as a whole, so an empty list
                    // clears every constraint.
                    eRigidbodyConstraints all = eRigidbodyConstraints::None;
                    for (const Json& item : json)
                    {
                        eRigidbodyConstraints one{};
                        FieldCodec<eRigidbodyConstraints>::Read(one, item, ctx);
                        all = all | one;
                    }
                    body._constraints = all;
                }
                else
                {
                    FieldCodec<eRigidbodyConstraints>::Read(body._constraints, json, ctx);
                }
            },
            "axes the solver may not move or turn, e.g. [\"FreezeRotationX\", \"FreezeRotationZ\"]")
        .Method("SetIsKinematic", &Rigidbody::SetIsKinematic)
        .Method("SetUseGravity", &Rigidbody::SetUseGravity);
}

void Rigidbody::SetMass(float mass)
{
    _mass = std::max(mass, kMinimumMass);
    _propertiesChanged = true;
}

void Rigidbody::SetDrag(float drag)
{
    // A negative drag would speed the body up: -1 at a 0.02 s step gives a factor of 1.02. Drag is
    // not a solver property, so _propertiesChanged stays as it is.
    _drag = std::max(drag, 0.0f);
}
void Rigidbody::SetAngularDrag(float angularDrag)
{
    _angularDrag = std::max(angularDrag, 0.0f);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    _isKinematic = isKinematic;
    _propertiesChanged = true;
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    _useGravity = useGravity;
    _propertiesChanged = true;
}

void Rigidbody::SetConstraints(eRigidbodyConstraints constraints)
{
    _constraints = constraints;
    _propertiesChanged = true;
}

// Force and Acceleration add up in _force until the step, so several calls in one frame sum; the
// other modes change _velocity at once. With a mass of 2, an impulse of 10 adds 5 to the velocity,
// and an acceleration of 10 adds a force of 20.
void Rigidbody::AddForce(const glm::vec3& force, eForceMode mode)
{
    if (_isKinematic)
        return;
    switch (mode)
    {
    case eForceMode::Force:
        _force += force;
        break;
    case eForceMode::Acceleration:
        // Uses the mass at the time of the call; a later SetMass does not rescale what is already
        // summed.
        _force += force * _mass;
        break;
    case eForceMode::Impulse:
        _velocity += force / _mass;
        break;
    case eForceMode::VelocityChange:
        _velocity += force;
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, eForceMode mode)
{
    if (_isKinematic)
        return;
    switch (mode)
    {
    case eForceMode::Force:
        _torque += torque;
        break;
    // Acceleration and velocity change ignore the inertia, as they ignore the mass.
    case eForceMode::Acceleration:
        // Turned into a velocity change right here, since a torque would need the inertia: 10 over
        // a 0.02 s step adds 0.2 rad/s.
        _angularVelocity += torque * time().fixedDeltaTime;
        break;
    case eForceMode::Impulse:
        _angularImpulse += torque;
        break;
    case eForceMode::VelocityChange:
        _angularVelocity += torque;
        break;
    }
}

glm::vec3 Rigidbody::position() const
{
    return transform().position();
}
glm::quat Rigidbody::rotation() const
{
    return transform().rotation();
}
void Rigidbody::SetPosition(const glm::vec3& position)
{
    // Only the pose changes; the velocities stay, so a moving body carries on from the new place.
    transform().SetPosition(position);
}
void Rigidbody::SetRotation(const glm::quat& rotation)
{
    transform().SetRotation(rotation);
}

void Rigidbody::OnEnable()
{
    if (auto* physics = world().service<PhysicsWorld>())
        physics->Register(*this);
}

void Rigidbody::OnDisable()
{
    // Null when the body was enabled in a world without a PhysicsWorld service, as nothing
    // registered it then.
    if (_physics != nullptr)
        _physics->Unregister(*this);
}

} // namespace sf
