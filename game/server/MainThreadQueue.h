#pragma once
// Work handed to the main thread from elsewhere (backend calls finishing on a worker). Any thread may post;
// the main thread runs what was posted, in order, when it drains the queue once a frame.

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
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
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
    std::vector<std::function<void()>> _pending;
};

} // namespace sf
