// Server time in UTC milliseconds; injected so tests can move time by hand.
#pragma once

#include <chrono>
#include <cstdint>

namespace sf::backend
{

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SystemClock : public Clock
{
public:
    std::int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace sf::backend
