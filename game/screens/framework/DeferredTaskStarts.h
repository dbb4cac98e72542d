#pragma once
// The task manager cannot take a new task from inside its own update (its list may move under the
// running task), so a screen or the controller asked for a transition from inside any task holds the
// start here and makes it from its LateUpdate.

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <utility>
#include <vector>

namespace sf
{

class DeferredTaskStarts
{
public:
    void Start(Component& owner, Task<> task, const char* debugName)
    {
        if (TaskContext::current() == nullptr)
            owner.StartTask(std::move(task), debugName);
        else
            _pending.emplace_back(std::move(task), debugName);
    }
    void Flush(Component& owner)
    {
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& [task, name] : pending)
            owner.StartTask(std::move(task), name);
    }

private:
    std::vector<std::pair<Task<>, const char*>> _pending;
};

} // namespace sf
