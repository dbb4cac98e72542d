/*
 * Makes one Register call on the given registry for each physics component class, pairing the
 * class with its text name, and keeps no state itself.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace sf
{

void RegisterPhysicsComponents(TypeRegistry& registry)
{
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<Rigidbody>("Rigidbody");
}

} // namespace sf
