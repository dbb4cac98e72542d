#pragma once
// The base of every behaviour on a scene object. A component overrides only the hooks it needs; the world
// calls them in execution order (lower first), in the order the components were enabled within an order.

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace sf
{

class GameObject;
class Transform;
class TypeRegistry;
template <typename T> class TypeBuilder;
class World;
struct Time;

class Component : public Object
{
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyRequested() const { return _destroyRequested; }
    // Past its OnDestroy, waiting to be deleted.
    bool destroyed() const { return _destroyed; }
    // Marks this component for deletion at the end of the frame. Idempotent.
    void Destroy();

    // Runs `task` each frame after the Update hooks while this component is enabled; disabling the
    // component stops all of its tasks.
    TaskHandle StartTask(Task<> task, std::string debugName);
    void StopAllTasks();

    int executionOrder() const { return _executionOrder; }
    // The registered type name, or empty for a type that was never registered.
    const std::string& typeName() const { return _typeName; }

protected:
    Component() = default;

    // Once, when the object is first active in the hierarchy (for a loaded document: after all of its
    // objects exist and their references are resolved).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first fixed step or frame after the component was first enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // In the end-of-frame pass after Destroy (or with its object).
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;

    GameObject* _gameObject = nullptr;
    std::string _typeName;
    int _executionOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _running = false; // between OnEnable and OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    std::size_t _runIndex = 0;
    std::unique_ptr<TaskManager> _tasks;
};

// A class opts in to a non-default execution order with `static constexpr int kExecutionOrder = N;`.
template <typename T> constexpr int ExecutionOrderOf()
{
    if constexpr (requires { T::kExecutionOrder; })
        return T::kExecutionOrder;
    else
        return 0;
}

} // namespace sf
