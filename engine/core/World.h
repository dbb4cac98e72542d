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
#include <type_traits>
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
    // Keyed by a tag per type rather than its type_info, so a caller may name a service it only declares.
    template <typename T> void SetService(T* service)
    {
        _services[ServiceKey<T>()] = const_cast<std::remove_const_t<T>*>(service);
    }
    template <typename T> T* service() const
    {
        auto it = _services.find(ServiceKey<T>());
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // State a kind keeps once per world behind a static front (a cache, the screen in charge), made on
    // first use and gone with the world.
    template <typename T> T& local()
    {
        std::shared_ptr<void>& slot = _locals[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The world this thread works on, for static fronts whose callers hold no world; null when none.
    // A world and its objects stay on the thread that made them, so two worlds on two threads never meet.
    static World* bound();
    // The bound world's local<T>; a thread with no world bound keeps one of its own (empty, for queries).
    template <typename T> static T& boundLocal()
    {
        thread_local T unbound;
        World* world = bound();
        return world != nullptr ? world->local<T>() : unbound;
    }
    // A service of the bound world; null when no world is bound or it has none.
    template <typename T> static T* boundService()
    {
        const World* world = bound();
        return world != nullptr ? world->service<T>() : nullptr;
    }
    // Binds a world to the calling thread while it lives; the one bound before comes back after.
    class ThreadBinding
    {
    public:
        explicit ThreadBinding(World& world);
        ~ThreadBinding();
        ThreadBinding(const ThreadBinding&) = delete;
        ThreadBinding& operator=(const ThreadBinding&) = delete;

    private:
        World* _previous;
    };

private:
    friend class GameObject;
    friend class Component;

    // First, so that it goes last: components may still reach it while the scenes go.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _locals;
    template <typename T> static const void* ServiceKey() { return &kServiceTag<std::remove_cv_t<T>>; }
    template <typename T> static inline const char kServiceTag = 0;
    std::unordered_map<const void*, void*> _services;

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
};

// Services put into a world together and taken out together, the last first, when this goes.
class ServiceInstalls
{
public:
    explicit ServiceInstalls(World& world) : _world(&world) {}
    ~ServiceInstalls();
    ServiceInstalls(const ServiceInstalls&) = delete;
    ServiceInstalls& operator=(const ServiceInstalls&) = delete;

    template <typename T> void Install(T* service)
    {
        _world->SetService(service);
        _undo.push_back([](World& world) { world.SetService<T>(nullptr); });
    }

private:
    World* _world;
    std::vector<void (*)(World&)> _undo;
};

} // namespace sf
