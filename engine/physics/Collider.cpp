/*
 * Places a collider's shape in the world and ties its enabled lifetime to the physics world found
 * through the World's services.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sf
{

void Collider::RegisterType(TypeBuilder<Collider>& type)
{
    type.Field("isTrigger", &Collider::_isTrigger, "a trigger volume reports enter and exit, and never pushes")
        .Field("center", &Collider::_center, "offset of the shape from the object's origin, local units")
        .Method("SetIsTrigger", &Collider::SetIsTrigger);
}

int Collider::layer() const
{
    return gameObject().layer();
}

Rigidbody* Collider::attachedRigidbody() const
{
    // A disabled body is passed over, so the search can end at an enabled one farther up.
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        if (auto* body = object->GetComponent<Rigidbody>(); body != nullptr && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

glm::vec3 Collider::worldCenter() const
{
    const Transform& t = transform();
    // Centre (1, 0, 0) under scale 2 and no rotation lies 2 units along x from the origin.
    return t.position() + t.rotation() * (t.lossyScale() * _center);
}

glm::quat Collider::worldRotation() const
{
    return transform().rotation();
}

void Collider::OnEnable()
{
    if (auto* physics = world().service<PhysicsWorld>())
        physics->Register(*this);
}

void Collider::OnDisable()
{
    // Set by Register and cleared when the physics world goes, so a later disable does nothing.
    if (_physics != nullptr)
        _physics->Unregister(*this);
}

} // namespace sf
