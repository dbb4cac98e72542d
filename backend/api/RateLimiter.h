// A token bucket per source address, for login and account creation.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sf::backend
{

class RateLimiter
{
public:
    // `perMinute` requests a minute with bursts of the same size; 0 or less turns the limit off.
    explicit RateLimiter(int perMinute) : _perMinute(perMinute) {}

    bool TryAcquire(const std::string& key, std::int64_t nowMs);

private:
    struct Bucket
    {
        double tokens = 0;
        std::int64_t updatedAt = 0;
    };

    int _perMinute;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

} // namespace sf::backend
