#pragma once
// The base of box and sphere colliders: a shape on its object, solid or a trigger volume, on its object's
// layer. A collider under a Rigidbody (on its object or an ancestor) moves with that body; one without is
// static. Its events arrive after the physics step, in a stable order.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace sf
{

class PhysicsWorld;

class Collider : public Component
{
public:
    // The collider's shape in world units: scale applied, centre not.
    struct Shape
    {
        enum class eKind
        {
            Box,
            Sphere
        };
        eKind kind = eKind::Box;
        glm::vec3 halfExtents{0.5f};
        float radius = 0.5f;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    static void RegisterType(TypeBuilder<Collider>& type);

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    // Offset of the shape from the object's origin, in the object's local (scaled) frame.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    int layer() const;

    // The nearest enabled Rigidbody on this object or above it, or null (a static collider).
    Rigidbody* attachedRigidbody() const;

    // World-space placement of the shape: position + rotation × (scale ⊙ centre), the object's rotation.
    glm::vec3 worldCenter() const;
    glm::quat worldRotation() const;
    virtual Shape worldShape() const = 0;
    // The shape before the object's scale: cheap to read, so the physics world can tell a resized collider
    // from one that only kept still.
    virtual Shape localShape() const = 0;

    // With the other collider; raised on both colliders of a pair.
    EventSink<Collider&> triggerEnterEvent() { return _triggerEnterEvent.sink(); }
    EventSink<Collider&> triggerExitEvent() { return _triggerExitEvent.sink(); }
    EventSink<const Collision&> collisionEnterEvent() { return _collisionEnterEvent.sink(); }
    EventSink<const Collision&> collisionExitEvent() { return _collisionExitEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsWorld* _physics = nullptr;
    std::uint64_t _physicsSerial = 0;
    Event<Collider&> _triggerEnterEvent;
    Event<Collider&> _triggerExitEvent;
    Event<const Collision&> _collisionEnterEvent;
    Event<const Collision&> _collisionExitEvent;
};

} // namespace sf
