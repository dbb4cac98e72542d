#pragma once
// Registers the render area's component kinds: "Camera", "DirectionalLight", "MeshRenderer",
// "ParticleSystem", "TrailRenderer" (and their shared base "Renderer", which content cannot place).

namespace sf
{

class TypeRegistry;

void RegisterRenderComponents(TypeRegistry& registry);

} // namespace sf
