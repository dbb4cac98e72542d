/*
 * Gives a component shortcuts to its object's transform, world and clock, and passes enabling,
 * destruction and task ownership on to that world. The shortcuts dereference the owning object
 * unchecked, so they need an attached component; isActiveAndEnabled and SetEnabled also cope with
 * none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace sf
{

Component::~Component() = default;

Transform& Component::transform() const
{
    return _gameObject->transform();
}
World& Component::world() const
{
    return _gameObject->world();
}
const Time& Component::time() const
{
    return _gameObject->world().time();
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && !_destroyed && _gameObject != nullptr && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // The flag is stored even when the object is inactive; in that case the world is not told
    // here.
    _enabled = enabled;
    if (_gameObject == nullptr || _destroyed || !_gameObject->activeInHierarchy())
        return;
    if (enabled)
    {
        std::vector<Component*> awake;
        std::vector<Component*> enable{this};
        // A component that has not been awoken yet goes on the awake list as well as the enable
        // list.
        if (!_awoken)
            awake.push_back(this);
        world().Activate(awake, enable);
    }
    else if (_running)
    {
        world().DisableComponent(*this);
    }
}

void Component::Destroy()
{
    if (_destroyRequested)
        return;
    // Marked before queueing, so a repeated call does not queue it twice.
    _destroyRequested = true;
    world().QueueDestroy(*this);
}

} // namespace sf

namespace sf
{

TaskHandle Component::StartTask(Task<> task, std::string debugName)
{
    // The first task creates the manager and registers this component with the world, once.
    if (!_tasks)
    {
        _tasks = std::make_unique<TaskManager>(time());
        world()._taskOwners.push_back(this);
    }
    if (world()._inTaskPhase)
        return _tasks->RunHeld(std::move(task), std::move(debugName));
    return _tasks->Run(std::move(task), std::move(debugName));
}

void Component::StopAllTasks()
{
    // The manager itself stays, so a later StartTask does not register the component again.
    if (_tasks)
        _tasks->StopAll();
}

} // namespace sf
