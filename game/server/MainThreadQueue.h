#pragma once
// Work handed to the main thread from elsewhere (backend calls finishing on a worker). Any thread may post;
// the main thread runs what was posted, in order, when it drains the queue once a frame.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace sf
{

class MainThreadQueue
{
public:
    void Post(std::function<void()> work)
    {
        {
            std::lock_guard lock(_mutex);
            _pending.push_back(std::move(work));
        }
        _changed.notify_all();
    }

    // A call that will answer through the queue has started (any thread).
    void BeginCall()
    {
        std::lock_guard lock(_mutex);
        ++_callsInFlight;
    }
    // Its answer: posted like any work, and the call no longer counts as in flight.
    void PostCallAnswer(std::function<void()> work)
    {
        {
            std::lock_guard lock(_mutex);
            _pending.push_back(std::move(work));
            --_callsInFlight;
        }
        _changed.notify_all();
    }

    // Blocks until every call begun has posted its answer, or the timeout passed; true when none is left.
    // A headless run waits here before each frame, so a call always answers on the frame after it was made
    // and the run plays the same however fast the server is.
    bool WaitForCallsInFlight(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, timeout, [this] { return _callsInFlight == 0; });
    }

    // Runs what was posted before the call; work posted while draining waits for the next drain.
    void Drain()
    {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
        }
        for (auto& work : ready)
            work();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::function<void()>> _pending;
    int _callsInFlight = 0;
};

} // namespace sf
