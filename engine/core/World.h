#pragma once
// The running game world: its scenes, clocks and the frame loop that calls every component's hooks.
//
// One frame: for each due fixed step { pending starts, FixedUpdate, fixed-step systems (physics) };
// pending starts, Update, LateUpdate; the end-of-frame pass (deferred destruction, then end-of-frame
// phases such as saving). Rendering is the caller's, after Tick.

#include "engine/core/Event.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sf
{

class Component;
class GameObject;
class Scene;

class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }

    Scene& CreateScene(const std::string& name);
    // Destroys every object of the scene at the end of the frame, then drops the scene.
    void UnloadScene(Scene& scene);
    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    std::vector<Scene*> scenes() const;
    Scene* FindScene(const std::string& name) const;

    // A new object, a root of `scene` (the active scene when null) or a child of `parent`.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, Scene* scene = nullptr);

    // While one is alive, activation hooks are collected and run together when the last one closes:
    // every Awake (execution order, then depth-first), then every OnEnable. Documents load under one.
    class ActivationBatch
    {
    public:
        explicit ActivationBatch(World& world);
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        World* _world;
    };

    // Runs one frame of `unscaledDelta` real seconds.
    void Tick(float unscaledDelta);

    // Systems run after each fixed step's FixedUpdate, in the order added (physics: step, sync, dispatch).
    using FixedStepSystem = std::function<void(float fixedDeltaTime)>;
    ScopedConnection AddFixedStepSystem(FixedStepSystem system);
    // Work run at the very end of every frame, after the destruction pass (saves marked this frame).
    ScopedConnection AddEndOfFramePhase(std::function<void()> phase);

    // Runs pending Starts now; the loop does this at the top of each fixed step and each frame.
    void RunPendingStarts();
    // Deletes what was marked for destruction; the loop does this at the end of each frame.
    void RunDestructionPass();

    std::size_t runningComponentCount() const;
    std::size_t objectCount() const { return _objectCount; }

    // World-wide services the program wires up (the document loader, physics, the renderer), found by
    // type; not owned. Null when none was set.
    template <typename T> void SetService(T* service) { _services[typeid(T)] = service; }
    template <typename T> T* service() const
    {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class GameObject;
    friend class Component;

    std::unordered_map<std::type_index, void*> _services;

    struct RunList
    {
        std::vector<Component*> components;
        std::size_t holes = 0;
    };

    void Activate(std::vector<Component*>& awake, std::vector<Component*>& enable);
    void Deactivate(std::vector<Component*>& disable);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyObjectNow(GameObject& object);
    void RemoveFromRunList(Component& component);
    void RunComponentTasks();
    template <typename Hook> void RunHook(Hook hook);
    void Compact();

    Time _time;
    double _fixedAccumulator = 0.0;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::map<int, RunList> _runLists;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _taskOwners;
    bool _inTaskPhase = false;
    std::vector<GameObject*> _pendingDestroyObjects;
    std::vector<Component*> _pendingDestroyComponents;
    int _batchDepth = 0;
    std::vector<Component*> _batchAwake;
    std::vector<Component*> _batchEnable;
    Event<float> _fixedStepSystems;
    Event<> _endOfFramePhases;
    std::size_t _objectCount = 0;
    int _iterating = 0;
};

} // namespace sf
