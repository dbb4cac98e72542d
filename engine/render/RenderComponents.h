#pragma once
// Registers the render area's component kinds: "Camera", "DirectionalLight", "MeshRenderer".

namespace sf
{

class TypeRegistry;

void RegisterRenderComponents(TypeRegistry& registry);

} // namespace sf
