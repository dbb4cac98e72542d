#pragma once
// A physics body on its object: the colliders on it and below it (up to the next body) move with it.
// Between steps the body's state lives here; the physics world pushes it into the simulation before each
// fixed step and reads it back after, then writes the new pose to the object's transform.
//
// Drag is ours, not the solver's: each step v *= max(0, 1 - drag * dt) (angular likewise), so authored
// values above 1 keep their meaning. The centre of mass is the object's origin.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>

namespace sf
{

class PhysicsWorld;

class Rigidbody final : public Component
{
public:
    static void RegisterType(TypeBuilder<Rigidbody>& type);

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    // A kinematic body is moved by its transform or MovePosition, pushes dynamic bodies and ignores forces.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    eRigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(eRigidbodyConstraints constraints);

    // World units per second; angular velocity in radians per second about world axes.
    const glm::vec3& velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }
    const glm::vec3& angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity) { _angularVelocity = angularVelocity; }

    // Force and Acceleration act over the next step only; Impulse and VelocityChange at once (an angular
    // impulse needs the inertia, so it shows in angularVelocity after the next step).
    void AddForce(const glm::vec3& force, eForceMode mode = eForceMode::Force);
    void AddTorque(const glm::vec3& torque, eForceMode mode = eForceMode::Force);

    // Moves the body to the pose during the next step (a kinematic body gets the velocity to get there).
    void MovePosition(const glm::vec3& position) { _movePosition = position; }
    void MoveRotation(const glm::quat& rotation) { _moveRotation = rotation; }

    // The body's current pose: the object's transform, which the world syncs after every step.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports: setting the transform directly does the same.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    // Contacts of any collider attached to this body, one per pair of colliders touching, with this body's
    // collider as `collision.collider`.
    EventSink<const Collision&> collisionEnterEvent() { return _collisionEnterEvent.sink(); }
    EventSink<const Collision&> collisionExitEvent() { return _collisionExitEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    eRigidbodyConstraints _constraints = eRigidbodyConstraints::None;

    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _force{0.0f};
    glm::vec3 _torque{0.0f};
    glm::vec3 _angularImpulse{0.0f};
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
    // Mass, gravity or constraints changed since the world last applied them.
    bool _propertiesChanged = true;

    PhysicsWorld* _physics = nullptr;
    std::uint64_t _physicsSerial = 0;
    Event<const Collision&> _collisionEnterEvent;
    Event<const Collision&> _collisionExitEvent;
};

} // namespace sf
