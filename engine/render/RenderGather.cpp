#include "engine/render/RenderGather.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"

#include <algorithm>

namespace sf
{
namespace
{

struct Gatherer
{
    float aspect;
    float time;
    DrawList& out;
    bool haveLight = false;

    void Visit(const GameObject& object)
    {
        if (!object.activeSelf())
            return;
        for (std::size_t i = 0; i < object.componentCount(); ++i)
        {
            Component* component = object.component(i);
            if (!component->enabled())
                continue;
            if (auto* renderer = dynamic_cast<MeshRenderer*>(component))
                AddRenderer(*renderer);
            else if (auto* particles = dynamic_cast<ParticleSystem*>(component))
                particles->Gather(out);
            else if (auto* trail = dynamic_cast<TrailRenderer*>(component))
                trail->Gather(out);
            else if (auto* camera = dynamic_cast<Camera*>(component))
                AddCamera(*camera);
            else if (auto* light = dynamic_cast<DirectionalLight*>(component))
                AddLight(*light);
            else if (auto* water = dynamic_cast<WaterSurface*>(component))
                water->Gather(out, time);
            else if (auto* contact = dynamic_cast<WaterContact*>(component))
                contact->Gather(out);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Visit(*object.child(i));
    }

    void AddRenderer(const MeshRenderer& renderer)
    {
        if (renderer.meshData() == nullptr)
            return;
        out.items.push_back(DrawItem{renderer.meshData(), renderer.transform().localToWorldMatrix(),
                                     renderer.EffectiveColor(), renderer.unlit()});
    }

    void AddCamera(const Camera& camera)
    {
        if (!camera.HasValidClipPlanes())
            return;
        out.cameras.push_back(
            CameraView{camera.ViewMatrix(), camera.ProjectionMatrix(aspect), camera.clearColor(), camera.depth()});
    }

    void AddLight(const DirectionalLight& light)
    {
        if (haveLight)
            return;
        haveLight = true;
        out.light = LightSetup{light.direction(), light.color() * light.intensity(), light.ambient()};
    }
};

} // namespace

void GatherDrawList(const World& world, float aspect, DrawList& out)
{
    out.Clear();
    Gatherer gatherer{aspect, static_cast<float>(world.time().time), out};
    for (const Scene* scene : world.scenes())
    {
        if (!scene->isLoaded())
            continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.Visit(*scene->root(i));
    }
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
}

} // namespace sf
