#pragma once
// Waitable sequences as C++20 coroutines. A Task is move-only and has one resumer: the TaskManager that
// runs it, or the task that awaits it. Destroying the handle kills the coroutine (and every task it is
// awaiting). Tasks only ever resume on the main thread, inside TaskManager::Update.
//
//     Task<> Blink(GameObject& light) {
//         while (true) { light.SetActive(!light.activeSelf()); co_await WaitSeconds(0.5f); }
//     }

#include "engine/core/Time.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

enum class eTaskStatus
{
    Suspended,
    Done
};

// The clock that waits read while a manager is resuming its tasks.
class TaskContext
{
public:
    static const Time* current() { return _current; }

private:
    friend class TaskManager;
    static inline thread_local const Time* _current = nullptr;
};

namespace detail
{
struct TaskPromiseBase
{
    std::coroutine_handle<> handle;
    std::function<bool()> ready;      // the leaf wait this task is parked on
    TaskPromiseBase* child = nullptr; // the task this one is awaiting
    std::exception_ptr exception;
    bool done = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <typename P> void await_suspend(std::coroutine_handle<P> h) noexcept { h.promise().done = true; }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

// Resumes as far as the task can go this frame; true once it has finished.
bool ResumeTask(TaskPromiseBase& promise);

template <typename T> struct TaskPromise : TaskPromiseBase
{
    std::optional<T> value;
    template <typename U> void return_value(U&& v) { value = std::forward<U>(v); }
};

template <> struct TaskPromise<void> : TaskPromiseBase
{
    void return_void() {}
};
} // namespace detail

template <typename T = void> class [[nodiscard]] Task
{
public:
    struct promise_type : detail::TaskPromise<T>
    {
        Task get_return_object()
        {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            this->handle = h;
            return Task(h);
        }
    };

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.promise().done; }

    // Runs the task until it next waits. Rethrows what the task threw.
    eTaskStatus Resume()
    {
        if (IsDone())
            return eTaskStatus::Done;
        const bool finished = detail::ResumeTask(_handle.promise());
        if (finished && _handle.promise().exception)
            std::rethrow_exception(std::exchange(_handle.promise().exception, nullptr));
        return finished ? eTaskStatus::Done : eTaskStatus::Suspended;
    }

    // Awaiting a task runs it as part of the awaiting one, starting at once.
    struct Awaiter
    {
        Task* task;
        bool await_ready() { return task->IsDone(); }
        template <typename P> bool await_suspend(std::coroutine_handle<P> awaiting)
        {
            auto& child = task->_handle.promise();
            if (detail::ResumeTask(child))
                return false;
            awaiting.promise().child = &child;
            return true;
        }
        T await_resume()
        {
            auto& promise = task->_handle.promise();
            if (promise.exception)
                std::rethrow_exception(std::exchange(promise.exception, nullptr));
            if constexpr (!std::is_void_v<T>)
                return std::move(*promise.value);
        }
    };
    Awaiter operator co_await() & { return Awaiter{this}; }
    Awaiter operator co_await() && { return Awaiter{this}; }

    T TakeResult() requires(!std::is_void_v<T>) { return std::move(*_handle.promise().value); }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    std::coroutine_handle<promise_type> _handle;
};

// A leaf wait: parks the task until `ready` answers true, checked once per update of its manager.
struct ConditionAwaiter
{
    std::function<bool()> ready;
    bool await_ready() { return !ready || ready(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> awaiting)
    {
        awaiting.promise().ready = std::move(ready);
    }
    void await_resume() {}
};

// Resumes in the next update of the manager (the next frame).
ConditionAwaiter NextFrame();
// Waits `seconds` of game time (scaled, stops while paused) or of unscaled real time.
ConditionAwaiter WaitSeconds(float seconds, eTimeStream stream = eTimeStream::Game);
ConditionAwaiter WaitUntil(std::function<bool()> predicate);

// Watches a task run by a manager, from anywhere.
class TaskHandle
{
public:
    TaskHandle() = default;
    bool IsDone() const { return !_state || _state->done; }
    const std::string& debugName() const;
    // Stops the task before its next resume; its frame is destroyed by its manager.
    void Stop();

private:
    friend class TaskManager;
    struct State
    {
        std::string debugName;
        bool done = false;
        bool stopRequested = false;
    };
    explicit TaskHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

ConditionAwaiter WaitFor(TaskHandle handle);
// Runs all of them side by side; done when every one is.
Task<> WaitAll(std::vector<Task<>> tasks);

// The tasks of one owner (a component): updated from its Update, stopped in OnDisable/OnDestroy.
class TaskManager
{
public:
    explicit TaskManager(const Time& time) : _time(&time) {}
    ~TaskManager() { StopAll(); }
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Starts at the next Update; every task carries a name for the task dump.
    TaskHandle Run(Task<> task, std::string debugName);
    // Held back until ReleaseHeld: the world's task phase holds what it starts, so a task started from
    // any task first runs in the next frame, whichever manager it lands in.
    TaskHandle RunHeld(Task<> task, std::string debugName);
    void ReleaseHeld();
    // Resumes every task in the order run. A task that throws is logged and ended; the others go on.
    void Update();
    void StopAll();
    std::size_t count() const { return _tasks.size() + _started.size() + _held.size(); }
    // One line per running task, by debug name.
    std::string Dump() const;

private:
    struct Entry
    {
        Task<> task;
        std::shared_ptr<TaskHandle::State> state;
    };
    const Time* _time;
    std::vector<Entry> _tasks;
    // Run during an Update: kept apart so the list being resumed never moves under a running task.
    std::vector<Entry> _started;
    std::vector<Entry> _held;
    bool _updating = false;
};

} // namespace sf
