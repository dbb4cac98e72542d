// Whether the database still takes writes: one small upsert, run at most once a second however often /healthz
// is asked, so a full disk or a read-only file shows as unhealthy instead of as failed writes.
#pragma once

#include "backend/storage/Store.h"

#include <cstdint>
#include <mutex>
#include <optional>

namespace sf::backend
{

class HealthProbe
{
public:
    static constexpr std::int64_t kIntervalMs = 1000;

    bool Healthy(Store& store, std::int64_t nowMs);

    // The write itself; throws what the store throws.
    static void Probe(Store& store, std::int64_t nowMs);

private:
    std::mutex _mutex;
    std::optional<std::int64_t> _checkedAt;
    bool _healthy = false;
};

} // namespace sf::backend
