/*
 * Walks the object trees of the loaded scenes and fills a draw list with meshes, particles,
 * trails, water, cameras and a light. GatherDrawList runs one Gatherer over the main list, which
 * sets aside each object with an enabled RenderScope in a queue. It then gathers every queued
 * object into a list of its own with a fresh Gatherer. The main list must be finished first,
 * because a scope without a light borrows the main one.
 */
#include "engine/render/RenderGather.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScope.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace sf
{
namespace
{

// What the walk does with a component. Every kind it gathers is a final class, so its exact type decides.
enum class eGathered
{
    Nothing,
    Mesh,
    Particles,
    Trail,
    Camera,
    Light,
    Water,
    Contact,
    Scope
};

// Compares exact types, so a class derived from one of these would count as Nothing. A new kind
// needs an entry here, in eGathered and in the switch in Visit.
eGathered Classify(const std::type_info& type)
{
    if (type == typeid(MeshRenderer))
        return eGathered::Mesh;
    if (type == typeid(ParticleSystem))
        return eGathered::Particles;
    if (type == typeid(TrailRenderer))
        return eGathered::Trail;
    if (type == typeid(Camera))
        return eGathered::Camera;
    if (type == typeid(DirectionalLight))
        return eGathered::Light;
    if (type == typeid(WaterSurface))
        return eGathered::Water;
    if (type == typeid(WaterContact))
        return eGathered::Contact;
    if (type == typeid(RenderScope))
        return eGathered::Scope;
    return eGathered::Nothing;
}

// Asked of every component of every object each frame (the UI's too): one lookup by the type's address
// instead of a cast or a name comparison per kind. Per thread, as battles are gathered on several at once.
eGathered KindOf(const Component& component)
{
    // Keyed by address for speed only: should one type have two type_info objects, each gets its
    // own entry with the same answer, as Classify compares with ==.
    thread_local std::unordered_map<const std::type_info*, eGathered> kinds;
    const std::type_info& type = typeid(component);
    if (const auto it = kinds.find(&type); it != kinds.end())
        return it->second;
    return kinds.emplace(&type, Classify(type)).first->second;
}

bool IsScope(const GameObject& object)
{
    for (std::size_t i = 0; i < object.componentCount(); ++i)
    {
        const Component* component = object.component(i);
        // A disabled RenderScope does not count, so its object is gathered into the surrounding
        // list like any other.
        if (KindOf(*component) == eGathered::Scope && component->enabled())
            return true;
    }
    return false;
}

struct Gatherer
{
    float aspect;
    float time;
    DrawList& out;
    // Scopes met on the way, gathered after this list.
    std::vector<const GameObject*>& scopes;
    // One flag per Gatherer, so each list picks its own light.
    bool haveLight = false;

    // `scopeRoot`: the object whose scope this list is; any other scope is left for its own list.
    void Visit(const GameObject& object, const GameObject* scopeRoot = nullptr)
    {
        // Returns before the children, so an inactive object hides its whole subtree.
        if (!object.activeSelf())
            return;
        // The root of the current scope is exempt; otherwise it would be queued again instead of
        // gathered, without end.
        if (&object != scopeRoot && IsScope(object))
        {
            scopes.push_back(&object);
            return;
        }
        for (std::size_t i = 0; i < object.componentCount(); ++i)
        {
            Component* component = object.component(i);
            // Skips only this component; the object's other components and its children are still
            // gathered.
            if (!component->enabled())
                continue;
            switch (KindOf(*component))
            {
            case eGathered::Mesh:
                AddRenderer(*static_cast<const MeshRenderer*>(component));
                break;
            case eGathered::Particles:
                static_cast<ParticleSystem*>(component)->Gather(out);
                break;
            case eGathered::Trail:
                static_cast<TrailRenderer*>(component)->Gather(out);
                break;
            case eGathered::Camera:
                AddCamera(*static_cast<const Camera*>(component));
                break;
            case eGathered::Light:
                AddLight(*static_cast<const DirectionalLight*>(component));
                break;
            case eGathered::Water:
                static_cast<WaterSurface*>(component)->Gather(out, time);
                break;
            case eGathered::Contact:
                static_cast<WaterContact*>(component)->Gather(out);
                break;
            case eGathered::Scope:
            case eGathered::Nothing:
                break;
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Visit(*object.child(i), scopeRoot);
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
        out.cameras.push_back(CameraView{camera.ViewMatrix(), camera.ProjectionMatrix(camera.AspectFor(aspect)),
                                         camera.clearColor(), camera.depth(), camera.targetTexture()});
    }

    void AddLight(const DirectionalLight& light)
    {
        // The first enabled light in walk order wins, and later ones in the same list are ignored.
        if (haveLight)
            return;
        haveLight = true;
        out.light = LightSetup{light.direction(), light.color() * light.intensity(), light.ambient()};
    }
};

void SortCameras(DrawList& list)
{
    // Lower depths come first; the stable sort keeps cameras of equal depth in walk order, so
    // their order does not flicker between frames.
    std::stable_sort(list.cameras.begin(), list.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
}

} // namespace

void GatherDrawList(const World& world, float aspect, DrawList& out)
{
    // The scopes' lists keep their capacity too: a preview rig's scope is gathered every frame.
    std::vector<DrawList> scopeLists = std::move(out.scopes);
    out.Clear();
    out.scopes = std::move(scopeLists);
    const float time = static_cast<float>(world.time().time);
    std::vector<const GameObject*> scopes;
    Gatherer gatherer{aspect, time, out, scopes};
    for (const Scene* scene : world.scenes())
    {
        if (!scene->isLoaded())
            continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.Visit(*scene->root(i));
    }
    SortCameras(out);
    // Scopes found inside a scope join the queue as they are met.
    std::size_t used = 0;
    // Uses an index and reads the size anew each time, because Visit may append to `scopes` and
    // move its storage. Nested scopes therefore end up beside their parents in out.scopes, not
    // inside them.
    for (std::size_t i = 0; i < scopes.size(); ++i)
    {
        // Lists from the last frame are reused before a new one is added.
        if (used == out.scopes.size())
            out.scopes.emplace_back();
        DrawList& scoped = out.scopes[used++];
        scoped.Clear();
        Gatherer inner{aspect, time, scoped, scopes};
        inner.Visit(*scopes[i], scopes[i]);
        // The light comes from the main list even for a nested scope, not from the scope around
        // it.
        if (!inner.haveLight)
            scoped.light = out.light;
        SortCameras(scoped);
    }
    // Drops lists left over from a frame with more scopes: three then and one now leaves one.
    out.scopes.resize(used);
}

} // namespace sf
