/*
 * Runs coroutine tasks cooperatively, one pass per update. TaskManager::Update installs its clock
 * in TaskContext and resumes its entries in order; ResumeTask descends through awaited tasks to
 * the leaf wait and works back up as waits finish. The wait functions only build predicates for
 * that descent to poll. An entry and its handles share one State, which can outlive the coroutine
 * frame.
 */
#include "engine/core/Task.h"

#include "engine/core/DebugEx.h"

#include <algorithm>

namespace sf
{

namespace detail
{
// True also covers a task ended by an exception, which stays in the promise until Task::Resume or
// the awaiter rethrows it.
bool ResumeTask(TaskPromiseBase& promise)
{
    while (!promise.done)
    {
        if (promise.child != nullptr)
        {
            if (!ResumeTask(*promise.child))
                return false;
            // Cleared before the parent resumes, because the parent may then destroy the awaited
            // Task and leave this pointer dangling.
            promise.child = nullptr;
        }
        else if (promise.ready)
        {
            if (!promise.ready())
                return false;
            promise.ready = nullptr;
        }
        promise.handle.resume();
        // Parked again on a wait or a child: try it once more only on the next update.
        if (!promise.done && (promise.ready || promise.child))
            return false;
    }
    return true;
}
} // namespace detail

ConditionAwaiter NextFrame()
{
    const Time* time = TaskContext::current();
    // Without a clock, the first poll, made by await_ready, parks the task and the second releases
    // it.
    if (time == nullptr)
        return ConditionAwaiter{[first = true]() mutable { return !std::exchange(first, false); }};
    // Called at frame 7, the wait ends once frameCount reaches 8; another update within frame 7
    // leaves the task parked.
    const std::int64_t frame = time->frameCount;
    return ConditionAwaiter{[time, frame] { return time->frameCount > frame; }};
}

ConditionAwaiter WaitSeconds(float seconds, eTimeStream stream)
{
    // An empty predicate counts as ready, so a zero or negative wait neither suspends nor needs a
    // clock.
    if (seconds <= 0.0f)
        return ConditionAwaiter{};
    const Time* time = TaskContext::current();
    if (time == nullptr)
        throw std::logic_error("WaitSeconds outside a task manager's update");
    const double end = time->Now(stream) + seconds;
    return ConditionAwaiter{[time, stream, end] { return time->Now(stream) >= end - 1e-9; }};
}

ConditionAwaiter WaitUntil(std::function<bool()> predicate)
{
    return ConditionAwaiter{std::move(predicate)};
}

const std::string& TaskHandle::debugName() const
{
    static const std::string none;
    return _state ? _state->debugName : none;
}

// Only sets a flag: a task stopping itself runs on to its next suspension, and the manager's
// Update later marks it done.
void TaskHandle::Stop()
{
    if (_state)
        _state->stopRequested = true;
}

ConditionAwaiter WaitFor(TaskHandle handle)
{
    return ConditionAwaiter{[handle] { return handle.IsDone(); }};
}

Task<> WaitAll(std::vector<Task<>> tasks)
{
    while (true)
    {
        bool allDone = true;
        // Finished tasks answer Done without running again. One that throws ends the whole wait
        // with its exception.
        for (auto& task : tasks)
            if (task.Resume() != eTaskStatus::Done)
                allDone = false;
        if (allDone)
            co_return;
        co_await NextFrame();
    }
}

TaskHandle TaskManager::Run(Task<> task, std::string debugName)
{
    auto state = std::make_shared<TaskHandle::State>();
    state->debugName = std::move(debugName);
    (_updating ? _started : _tasks).push_back(Entry{std::move(task), state});
    return TaskHandle(state);
}

TaskHandle TaskManager::RunHeld(Task<> task, std::string debugName)
{
    auto state = std::make_shared<TaskHandle::State>();
    state->debugName = std::move(debugName);
    _held.push_back(Entry{std::move(task), state});
    return TaskHandle(state);
}

// Appends straight to _tasks, so it must not run during Update, which holds a reference into that
// vector.
void TaskManager::ReleaseHeld()
{
    for (Entry& entry : _held)
        if (!entry.state->done)
            _tasks.push_back(std::move(entry));
    _held.clear();
}

void TaskManager::Update()
{
    // The previous clock is restored afterwards, so a task may update another manager without
    // losing its own.
    const Time* previous = std::exchange(TaskContext::_current, _time);
    _updating = true;
    // Tasks started during this update wait for the next one.
    for (std::size_t i = 0; i < _tasks.size(); ++i)
    {
        Entry& entry = _tasks[i];
        if (entry.state->stopRequested || entry.state->done)
            continue;
        try
        {
            if (entry.task.Resume() == eTaskStatus::Done)
                entry.state->done = true;
        }
        catch (const std::exception& e)
        {
            entry.state->done = true;
            DebugEx::LogError("General", "Task " + entry.state->debugName + " failed");
            DebugEx::LogException(e);
        }
    }
    _updating = false;
    TaskContext::_current = previous;
    // Erasing an entry destroys its coroutine frame; marking stopped tasks done releases whoever
    // is parked in WaitFor on them.
    std::erase_if(_tasks,
                  [](const Entry& e)
                  {
                      if (e.state->stopRequested)
                          e.state->done = true;
                      return e.state->done;
                  });
    for (Entry& entry : _started)
        if (!entry.state->done)
            _tasks.push_back(std::move(entry));
    _started.clear();
}

void TaskManager::StopAll()
{
    for (auto* list : {&_started, &_held, &_tasks})
        for (auto& entry : *list)
            entry.state->done = true;
    // A running task's own frame cannot be freed under it; the end of Update frees what was stopped.
    if (!_updating)
    {
        _tasks.clear();
        _started.clear();
        _held.clear();
    }
    else
        for (auto& entry : _tasks)
            entry.state->stopRequested = true;
}

std::string TaskManager::Dump() const
{
    std::string dump;
    // A task with just a stop request pending is still listed until Update sweeps it.
    for (const auto* list : {&_tasks, &_started, &_held})
        for (const auto& entry : *list)
            if (!entry.state->done)
                dump += entry.state->debugName + "\n";
    return dump;
}

} // namespace sf
