#pragma once
// A scene object: a name, an active flag, a transform, components and child objects it owns.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class Scene;
class World;

class GameObject final : public Object
{
public:
    GameObject(World& world, Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // The physics layer its colliders are on, 0 to kLayerCount - 1; the names come from the physics settings.
    static constexpr int kLayerCount = 32;
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* child(std::size_t index) const { return _children[index].get(); }
    // Moves this object under `newParent` (null: a root of its scene). World placement is kept when asked.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Place among the parent's children (or the scene's roots), which is also the drawing order of UI.
    std::size_t siblingIndex() const;
    // Clamped to the last place.
    void SetSiblingIndex(std::size_t index);
    GameObject* FindChild(const std::string& name) const;
    // Depth-first through descendants, by name.
    GameObject* FindDescendant(const std::string& name) const;
    std::string Path() const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), ExecutionOrderOf<T>());
        return raw;
    }
    // Adds a component made elsewhere (the type registry); its hooks run as for AddComponent.
    Component* AttachComponent(std::unique_ptr<Component> component, int executionOrder);

    template <typename T> T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed)
                return typed;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& outComponents) const
    {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed)
                outComponents.push_back(typed);
    }
    // This object first, then its descendants depth-first. Inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& outComponents, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        GetComponents(outComponents);
        for (const auto& child : _children)
            child->GetComponentsInChildren(outComponents, includeInactive);
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object != nullptr; object = object->_parent)
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }
    std::size_t componentCount() const { return _components.size(); }
    Component* component(std::size_t index) const { return _components[index].get(); }

    // Marks this object (and everything below it) for deletion at the end of the frame. Idempotent.
    void Destroy();
    bool isDestroyRequested() const { return _destroyRequested; }

    // Raised in the end-of-frame pass, after the components' destroy hooks, before the memory goes.
    EventSink<GameObject&> destroyedEvent() { return _destroyedEvent.sink(); }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void CollectActivation(std::vector<Component*>& outAwake, std::vector<Component*>& outEnable);
    void CollectDeactivation(std::vector<Component*>& outDisable);
    void MarkDestroyRecursive();

    World* _world;
    Scene* _scene;
    std::string _name;
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _destroyHooksRun = false;
    Event<GameObject&> _destroyedEvent;
};

} // namespace sf
