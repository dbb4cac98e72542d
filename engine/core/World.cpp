/*
 * Runs the life of components and objects: activation, the frame loop and deferred destruction.
 * Activate calls Awake and then EnableComponent, which puts the component in the run list for its
 * execution order and queues its Start. Tick walks those lists for each hook, skipping components
 * that haven't started. Destruction is only queued during the frame; RunDestructionPass later runs
 * the closing hooks, detaches the dead and frees them last, so raw pointers held by the lists stay
 * valid until they are purged.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace sf
{

namespace
{
// Stable, so components of equal order keep the order in which they were collected.
void SortByExecutionOrder(std::vector<Component*>& components)
{
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) { return a->executionOrder() < b->executionOrder(); });
}

} // namespace

namespace
{
thread_local World* tBoundWorld = nullptr;
} // namespace

World::World() = default;

// Destroys everything while the members still exist, so OnDisable and OnDestroy can still use the
// world.
World::~World()
{
    for (auto& scene : _scenes)
        for (auto& root : scene->_roots)
            root->Destroy();
    RunDestructionPass();
}

World* World::bound()
{
    return tBoundWorld;
}

World::ThreadBinding::ThreadBinding(World& world) : _previous(tBoundWorld)
{
    tBoundWorld = &world;
}

// Bindings nest, so they must end in reverse order, on the thread that made them.
World::ThreadBinding::~ThreadBinding()
{
    tBoundWorld = _previous;
}

ServiceInstalls::~ServiceInstalls()
{
    // Each undo sets its service to null; it doesn't bring back one that was installed earlier.
    // The world must outlive this object.
    for (auto it = _undo.rbegin(); it != _undo.rend(); ++it)
        (*it)(*_world);
}

Scene& World::CreateScene(const std::string& name)
{
    _scenes.push_back(std::make_unique<Scene>(*this, name));
    if (_activeScene == nullptr)
        _activeScene = _scenes.back().get();
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene)
{
    // Set first so the search below passes over this scene. scenes() and FindScene hide it from
    // here on, though it stays in _scenes until a destruction pass drops it.
    scene._unloadRequested = true;
    for (auto& root : scene._roots)
        root->Destroy();
    if (_activeScene == &scene)
    {
        _activeScene = nullptr;
        for (auto& other : _scenes)
            if (!other->_unloadRequested)
            {
                _activeScene = other.get();
                break;
            }
    }
}

std::vector<Scene*> World::scenes() const
{
    std::vector<Scene*> result;
    for (const auto& scene : _scenes)
        if (!scene->_unloadRequested)
            result.push_back(scene.get());
    return result;
}

Scene* World::FindScene(const std::string& name) const
{
    for (const auto& scene : _scenes)
        if (scene->name() == name && !scene->_unloadRequested)
            return scene.get();
    return nullptr;
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent, Scene* scene)
{
    // The parent's scene overrides the scene argument, so a child is in the same scene as its
    // parent.
    if (parent != nullptr)
        scene = parent->scene();
    if (scene == nullptr)
        scene = _activeScene ? _activeScene : &CreateScene("Default");
    auto object = std::make_unique<GameObject>(*this, scene, name);
    GameObject* raw = object.get();
    raw->_parent = parent;
    if (parent)
    {
        parent->_children.push_back(std::move(object));
        // A child made under a parent already marked for destruction is marked too, as the parent
        // owns it and takes it along.
        if (parent->_destroyRequested)
            raw->MarkDestroyRecursive();
    }
    else
    {
        scene->_roots.push_back(std::move(object));
    }
    return raw;
}

World::ActivationBatch::ActivationBatch(World& world) : _world(&world)
{
    ++_world->_batchDepth;
}

World::ActivationBatch::~ActivationBatch()
{
    // Only the outermost batch runs the hooks; an inner one leaves its components to it.
    if (--_world->_batchDepth > 0)
        return;
    // Taken out before any hook runs: the depth is now 0, so an Awake may open a new batch that
    // fills these same members.
    std::vector<Component*> awake = std::move(_world->_batchAwake);
    std::vector<Component*> enable = std::move(_world->_batchEnable);
    _world->_batchAwake.clear();
    _world->_batchEnable.clear();
    _world->Activate(awake, enable);
}

void World::Activate(std::vector<Component*>& awake, std::vector<Component*>& enable)
{
    if (_batchDepth > 0)
    {
        _batchAwake.insert(_batchAwake.end(), awake.begin(), awake.end());
        _batchEnable.insert(_batchEnable.end(), enable.begin(), enable.end());
        return;
    }
    // All Awakes come before any OnEnable. With A at order 10 and B at -5, the calls are B.Awake,
    // A.Awake, B.OnEnable, A.OnEnable.
    SortByExecutionOrder(awake);
    SortByExecutionOrder(enable);
    for (Component* component : awake)
    {
        // Checked at call time because an earlier Awake may have deactivated or destroyed this
        // one. If skipped while inactive it stays unawoken, so a later activation can still wake
        // it.
        if (component->_awoken || component->_destroyRequested || !component->gameObject().activeInHierarchy())
            continue;
        // Set before the call so that an activation started from within Awake can't wake it a
        // second time.
        component->_awoken = true;
        DebugEx::RunGuarded([component] { component->Awake(); });
    }
    for (Component* component : enable)
        if (!component->_running && component->_awoken && !component->_destroyRequested &&
            component->isActiveAndEnabled())
            EnableComponent(*component);
}

void World::Deactivate(std::vector<Component*>& disable)
{
    for (Component* component : disable)
        if (component->_running)
            DisableComponent(*component);
}

void World::EnableComponent(Component& component)
{
    // The flag and the run list entry are in place before OnEnable, so a component that disables
    // itself there is removed properly. The check after the hook then keeps its Start from being
    // queued.
    component._running = true;
    RunList& list = _runLists[component._executionOrder];
    component._runIndex = list.components.size();
    list.components.push_back(&component);
    DebugEx::RunGuarded([&component] { component.OnEnable(); });
    if (component._running && !component._started)
        QueueStart(component);
}

void World::DisableComponent(Component& component)
{
    // Off the run list and with its tasks stopped before OnDisable runs.
    component._running = false;
    RemoveFromRunList(component);
    if (component._tasks)
        component._tasks->StopAll();
    DebugEx::RunGuarded([&component] { component.OnDisable(); });
}

void World::RemoveFromRunList(Component& component)
{
    RunList& list = _runLists[component._executionOrder];
    if (component._runIndex < list.components.size() && list.components[component._runIndex] == &component)
    {
        // Emptied rather than erased, so a RunHook loop now walking this list keeps its index and
        // steps over the hole.
        list.components[component._runIndex] = nullptr;
        ++list.holes;
    }
    // The holes close after the next hook pass, not here: a ship going down disables hundreds of components
    // at once, and closing the list after each was most of the cost.
}

// Moves entries, so it must not run while a list is being walked. [A, null, B] becomes [A, B], and
// B's _runIndex goes from 2 to 1.
void World::Compact()
{
    for (auto& [order, list] : _runLists)
    {
        if (list.holes == 0)
            continue;
        std::erase(list.components, nullptr);
        for (std::size_t i = 0; i < list.components.size(); ++i)
            list.components[i]->_runIndex = i;
        list.holes = 0;
    }
}

void World::QueueStart(Component& component)
{
    // A component disabled and enabled again before its Start would otherwise be queued twice.
    if (component._startQueued)
        return;
    component._startQueued = true;
    _pendingStarts.push_back(&component);
}

void World::RunPendingStarts()
{
    // A Start may enable more components, whose Starts run in a further round. Order holds within
    // a round only: one at -5 queued by a Start at 10 runs after it.
    while (!_pendingStarts.empty())
    {
        std::vector<Component*> starts = std::move(_pendingStarts);
        _pendingStarts.clear();
        SortByExecutionOrder(starts);
        for (Component* component : starts)
        {
            // Cleared before the check, so a component skipped here can be queued again.
            component->_startQueued = false;
            // One disabled before its turn starts when it is enabled again.
            if (component->_started || !component->_running)
                continue;
            component->_started = true;
            DebugEx::RunGuarded([component] { component->Start(); });
        }
    }
}

template <typename Hook> void World::RunHook(Hook hook)
{
    // The map is sorted by key, so lower execution orders run first.
    for (auto& [order, list] : _runLists)
    {
        // Read the size each time: components enabled during the pass are appended and wait for Start.
        for (std::size_t i = 0; i < list.components.size(); ++i)
        {
            // Fetched by index each time because a hook that enables a component may make the
            // vector reallocate.
            Component* component = list.components[i];
            if (component != nullptr && component->_started)
                DebugEx::RunGuarded([&] { hook(*component); });
        }
    }
    Compact();
}

void World::Tick(float unscaledDelta)
{
    unscaledDelta = std::max(0.0f, unscaledDelta);
    // Limits the catching up after a long frame. With a maximumDeltaTime of 0.25 and timeScale 1,
    // a 2 second frame moves game time by 0.25, while unscaledTime gets the full 2.
    const float clamped = std::min(unscaledDelta, _time.maximumDeltaTime);
    const float delta = clamped * _time.timeScale;
    _time.unscaledDeltaTime = unscaledDelta;
    _time.unscaledTime += unscaledDelta;

    _fixedAccumulator += delta;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. With a
    // step of 0.02, a delta of 0.05 on an empty accumulator runs two steps and carries about 0.01
    // into the next frame.
    while (_fixedAccumulator >= _time.fixedDeltaTime - 1e-7)
    {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.inFixedStep = true;
        // Code in a fixed step reads the step length as deltaTime; the frame's own delta is set
        // after the loop.
        _time.deltaTime = _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        RunPendingStarts();
        RunHook([](Component& c) { c.FixedUpdate(); });
        _fixedStepSystems.Raise(_time.fixedDeltaTime);
        _time.inFixedStep = false;
    }

    _time.deltaTime = delta;
    _time.time += delta;
    ++_time.frameCount;
    // Starts what was enabled since the last fixed step, so Start comes before a component's first
    // Update.
    RunPendingStarts();
    RunHook([](Component& c) { c.Update(); });
    // Tasks run between Update and LateUpdate, so LateUpdate sees what they changed this frame.
    RunComponentTasks();
    RunHook([](Component& c) { c.LateUpdate(); });
    RunDestructionPass();
    _endOfFramePhases.Raise();
}

void World::RunComponentTasks()
{
    // By index: a task may start tasks on a component that has none yet.
    _inTaskPhase = true;
    for (std::size_t i = 0; i < _taskOwners.size(); ++i)
    {
        Component* owner = _taskOwners[i];
        // A stopped owner is passed over but stays in the list; only destroyed ones are purged, in
        // RunDestructionPass.
        if (owner->_running && !owner->_destroyed)
            DebugEx::RunGuarded([owner] { owner->_tasks->Update(); });
    }
    _inTaskPhase = false;
    // Covers the owners skipped above too, and waits until no task update is under way.
    for (Component* owner : _taskOwners)
        owner->_tasks->ReleaseHeld();
}

ScopedConnection World::AddFixedStepSystem(FixedStepSystem system)
{
    return _fixedStepSystems.Subscribe(std::move(system));
}

ScopedConnection World::AddEndOfFramePhase(std::function<void()> phase)
{
    return _endOfFramePhases.Subscribe(std::move(phase));
}

// Only queued: the object stays allocated until the destruction pass.
void World::QueueDestroy(GameObject& object)
{
    _pendingDestroyObjects.push_back(&object);
}
void World::QueueDestroy(Component& component)
{
    _pendingDestroyComponents.push_back(&component);
}

// Runs the closing hooks for a whole subtree without freeing anything, so they can still reach
// siblings and parents. Within one object every OnDisable comes before the first OnDestroy.
void World::DestroyObjectNow(GameObject& object)
{
    if (object._destroyHooksRun)
        return;
    object._destroyHooksRun = true;
    // Children before parents.
    for (const auto& child : object._children)
        DestroyObjectNow(*child);
    for (const auto& component : object._components)
        if (component->_running)
            DisableComponent(*component);
    for (const auto& component : object._components)
    {
        if (component->_destroyed)
            continue;
        component->_destroyed = true;
        // A component that never had Awake gets no OnDestroy.
        if (component->_awoken)
            DebugEx::RunGuarded([&] { component->OnDestroy(); });
    }
    DebugEx::RunGuarded([&] { object._destroyedEvent.Raise(object); });
}

void World::RunDestructionPass()
{
    // Detached items are kept here until the end, so pointers to them in later rounds and in the
    // lists below can still be read.
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    // Closing hooks may queue more destruction, so rounds go on until both queues are empty.
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty())
    {
        std::vector<GameObject*> objects = std::move(_pendingDestroyObjects);
        _pendingDestroyObjects.clear();
        std::vector<Component*> components = std::move(_pendingDestroyComponents);
        _pendingDestroyComponents.clear();

        for (Component* component : components)
        {
            // Covers a component queued twice, or already destroyed with its object.
            if (component->_destroyed)
                continue;
            if (component->_running)
                DisableComponent(*component);
            component->_destroyed = true;
            if (component->_awoken)
                DebugEx::RunGuarded([&] { component->OnDestroy(); });
            auto& owned = component->gameObject()._components;
            auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == component; });
            if (it != owned.end())
            {
                deadComponents.push_back(std::move(*it));
                owned.erase(it);
            }
        }
        for (GameObject* object : objects)
        {
            // An ancestor destroyed in the same pass already took this one with it.
            bool ancestorQueued = false;
            for (GameObject* p = object->_parent; p != nullptr; p = p->_parent)
                if (std::find(objects.begin(), objects.end(), p) != objects.end())
                    ancestorQueued = true;
            if (ancestorQueued)
                continue;
            DestroyObjectNow(*object);
            // An object queued twice has already left this list the second time, so the search
            // fails and nothing more happens.
            auto& list = object->_parent ? object->_parent->_children : object->_scene->_roots;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
            if (it != list.end())
            {
                deadObjects.push_back(std::move(*it));
                list.erase(it);
            }
        }
    }
    if (deadObjects.empty() && deadComponents.empty())
        return;
    // These lists hold raw pointers and the test reads the component, so the purge must come
    // before the two clears. The run lists need none, as DisableComponent has already emptied the
    // slots.
    auto isDead = [](const Component* c) { return c->_destroyed; };
    std::erase_if(_pendingStarts, isDead);
    std::erase_if(_batchAwake, isDead);
    std::erase_if(_batchEnable, isDead);
    std::erase_if(_taskOwners, isDead);
    deadComponents.clear();
    deadObjects.clear();
    // A scene made active again after its unload was requested is kept, so _activeScene doesn't
    // dangle.
    std::erase_if(_scenes, [this](const std::unique_ptr<Scene>& scene)
                  { return scene->_unloadRequested && scene->_roots.empty() && scene.get() != _activeScene; });
}

std::size_t World::runningComponentCount() const
{
    std::size_t count = 0;
    // Holes are taken off because slots emptied since the last Compact still count in the size.
    for (const auto& [order, list] : _runLists)
        count += list.components.size() - list.holes;
    return count;
}

} // namespace sf
