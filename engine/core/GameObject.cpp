/*
 * Keeps the tree of scene objects and tells the world when a change in it starts or stops
 * components. An object is owned by its parent's child list or, without a parent, by its scene's
 * root list, and the sibling and parent methods move that ownership between lists. Activation
 * changes compare activeInHierarchy before and after, collect the affected components and pass
 * them to the world, which runs the hooks. Destroy only marks and queues; deletion comes later.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace sf
{

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : _world(&world), _scene(scene), _name(std::move(name)), _transform(*this)
{
    ++_world->_objectCount;
}

GameObject::~GameObject()
{
    // Components go before children, mirroring how they came.
    _components.clear();
    _children.clear();
    --_world->_objectCount;
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* object = this; object != nullptr; object = object->_parent)
        if (!object->_activeSelf)
            return false;
    return true;
}

void GameObject::SetLayer(int layer)
{
    SF_ASSERT(layer >= 0 && layer < kLayerCount);
    // Where the assert does not stop the program, a layer out of range leaves the old one in
    // place.
    if (layer >= 0 && layer < kLayerCount)
        _layer = layer;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    // Effective state is compared, not the flag: switching on a child of an inactive parent
    // changes the flag but runs no hooks. They run when the parent is activated and
    // CollectActivation reaches the child.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive)
    {
        std::vector<Component*> disable;
        CollectDeactivation(disable);
        _world->Deactivate(disable);
    }
    else if (!wasActive && nowActive)
    {
        std::vector<Component*> awake;
        std::vector<Component*> enable;
        CollectActivation(awake, enable);
        _world->Activate(awake, enable);
    }
}

void GameObject::CollectActivation(std::vector<Component*>& outAwake, std::vector<Component*>& outEnable)
{
    for (const auto& component : _components)
    {
        if (component->_destroyed)
            continue;
        // A disabled component is still awoken with its object; being enabled matters only for the
        // second list.
        if (!component->_awoken)
            outAwake.push_back(component.get());
        if (component->_enabled && !component->_running)
            outEnable.push_back(component.get());
    }
    for (const auto& child : _children)
        if (child->_activeSelf)
            child->CollectActivation(outAwake, outEnable);
}

void GameObject::CollectDeactivation(std::vector<Component*>& outDisable)
{
    // Children come before the object's own components, the reverse of CollectActivation.
    for (const auto& child : _children)
        if (child->_activeSelf)
            child->CollectDeactivation(outDisable);
    for (const auto& component : _components)
        if (component->_running)
            outDisable.push_back(component.get());
}

std::size_t GameObject::siblingIndex() const
{
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    return static_cast<std::size_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    // An object without a parent must have a scene, and must already be in the list, since the
    // iterator is used unchecked.
    auto& list = _parent ? _parent->_children : _scene->_roots;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index counts places after the removal: in [A, B, C], moving A to 2 leaves [B, C],
    // inserts at 2 and gives [B, C, A].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == _parent)
        return;
    // The walk starts at the new parent itself, so an object is also refused as its own parent.
    for (const GameObject* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->_parent)
        if (ancestor == this)
            return; // refusing a cycle
    // Taken before the move, while the old parent still determines the world placement. Scale is
    // not among the values kept.
    const glm::vec3 worldPosition = _transform.position();
    const glm::quat worldRotation = _transform.rotation();
    const bool wasActive = activeInHierarchy();

    // Must be looked up before _parent changes, because the old parent says which list owns the
    // object.
    auto& oldList = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(oldList.begin(), oldList.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    oldList.erase(it);

    _parent = newParent;
    if (newParent)
    {
        _scene = newParent->_scene;
        newParent->_children.push_back(std::move(self));
    }
    else
    {
        _scene->_roots.push_back(std::move(self));
    }
    _transform.MarkDirty();
    if (worldPositionStays)
        _transform.SetPositionAndRotation(worldPosition, worldRotation);

    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive)
    {
        // Moving under an inactive parent (or out from under one) changes who runs.
        std::vector<Component*> awake;
        std::vector<Component*> enable;
        std::vector<Component*> disable;
        if (nowActive)
        {
            CollectActivation(awake, enable);
            _world->Activate(awake, enable);
        }
        else
        {
            CollectDeactivation(disable);
            _world->Deactivate(disable);
        }
    }
}

GameObject* GameObject::FindChild(const std::string& name) const
{
    // Objects marked for destruction are skipped, so a replacement with the same name can be found
    // in the same frame.
    for (const auto& child : _children)
        if (child->_name == name && !child->_destroyRequested)
            return child.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const
{
    for (const auto& child : _children)
    {
        if (child->_name == name && !child->_destroyRequested)
            return child.get();
        // Each branch is searched to its end before the next sibling, so a deep match in the first
        // child beats a direct child further on.
        if (GameObject* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    // A root has no leading slash: a Button in Panel under the root Canvas gives
    // "Canvas/Panel/Button".
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, int executionOrder)
{
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_executionOrder = executionOrder;
    _components.push_back(std::move(component));
    if (_destroyRequested)
    {
        // A component added to a dying object shares its fate and is not activated.
        raw->_destroyRequested = true;
        return raw;
    }
    if (activeInHierarchy())
    {
        // On an inactive object this is skipped, and the component waits for CollectActivation.
        std::vector<Component*> awake{raw};
        std::vector<Component*> enable;
        if (raw->_enabled)
            enable.push_back(raw);
        _world->Activate(awake, enable);
    }
    return raw;
}

void GameObject::MarkDestroyRecursive()
{
    _destroyRequested = true;
    for (const auto& component : _components)
        component->_destroyRequested = true;
    for (const auto& child : _children)
        child->MarkDestroyRecursive();
}

void GameObject::Destroy()
{
    if (_destroyRequested)
        return;
    MarkDestroyRecursive();
    // Only the top object is queued, since it owns everything below it.
    _world->QueueDestroy(*this);
}

} // namespace sf
