#include "engine/render/RenderComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace sf
{

void RegisterRenderComponents(TypeRegistry& registry)
{
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<MeshRenderer>("MeshRenderer");
}

} // namespace sf
