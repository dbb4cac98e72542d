/*
 * Ties each render component class to its name in content, one Register call per class.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScope.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"

namespace sf
{

// A new kind that draws also needs a case in Classify and in Gatherer::Visit in RenderGather.cpp,
// or the gathering walk passes over it.
void RegisterRenderComponents(TypeRegistry& registry)
{
    registry.Register<Animator>("Animator");
    registry.Register<AnimatorOscillator>("AnimatorOscillator");
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<FollowCamera>("FollowCamera");
    // ParticleSystem's RegisterType builds on these fields through Inherits<Renderer>.
    registry.Register<Renderer>("Renderer"); // the shared fields; not placed on its own
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<RenderScope>("RenderScope");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<WaterSurface>("WaterSurface");
    registry.Register<WaterContact>("WaterContact");
}

} // namespace sf
