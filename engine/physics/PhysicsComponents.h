#pragma once
// Registers the physics component kinds: "Collider" (abstract), "BoxCollider", "SphereCollider", "Rigidbody".

namespace sf
{

class TypeRegistry;

void RegisterPhysicsComponents(TypeRegistry& registry);

} // namespace sf
