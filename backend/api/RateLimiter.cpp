/*
 * Refills each key's bucket by the time passed and takes one token per allowed call, all under one
 * mutex.
 */
#include "backend/api/RateLimiter.h"

#include <algorithm>

namespace sf::backend
{

namespace
{

// Bounds the table when many addresses pass by; full buckets carry no information and go first.
constexpr std::size_t kMaxBuckets = 100000;

} // namespace

bool RateLimiter::TryAcquire(const std::string& key, std::int64_t nowMs)
{
    if (_perMinute <= 0)
    {
        return true;
    }
    std::lock_guard lock(_mutex);
    const double capacity = _perMinute;
    // At 60 a minute this is 0.001 tokens per millisecond, so an emptied bucket allows a call
    // again after 1000 ms.
    const double perMs = capacity / 60000.0;
    if (_buckets.size() >= kMaxBuckets)
    {
        std::erase_if(
            _buckets, [&](const auto& entry)
            { return entry.second.tokens + static_cast<double>(nowMs - entry.second.updatedAt) * perMs >= capacity; });
    }
    auto [found, inserted] = _buckets.try_emplace(key, Bucket{capacity, nowMs});
    Bucket& bucket = found->second;
    if (!inserted)
    {
        bucket.tokens = std::min(
            capacity, bucket.tokens + static_cast<double>(std::max<std::int64_t>(nowMs - bucket.updatedAt, 0)) * perMs);
        bucket.updatedAt = nowMs;
    }
    if (bucket.tokens < 1.0)
    {
        // A refusal costs no token, and the refill above is already stored, so waiting still
        // counts.
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

} // namespace sf::backend
