/*
 * Tests the database with a real write to a single row and remembers the result for a short
 * interval, under a lock that makes concurrent callers wait for one probe instead of starting
 * their own.
 */
#include "backend/api/HealthProbe.h"

#include "backend/core/BackendLog.h"

#include <exception>

namespace sf::backend
{

void HealthProbe::Probe(Store& store, std::int64_t nowMs)
{
    store.Write({},
                [&](StoreTransaction& tx)
                {
                    tx.Execute("INSERT INTO health_probe (id, checked_at) VALUES (1, ?) "
                               "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at",
                               {nowMs});
                });
}

bool HealthProbe::Healthy(Store& store, std::int64_t nowMs)
{
    std::lock_guard lock(_mutex);
    // A clock that has gone backwards fails the middle test and forces a new probe.
    if (_checkedAt && nowMs >= *_checkedAt && nowMs - *_checkedAt < kIntervalMs)
    {
        return _healthy;
    }
    try
    {
        Probe(store, nowMs);
        _healthy = true;
    }
    catch (const std::exception& error)
    {
        // Logs the first failure and each change from healthy to failing, not each repeat.
        if (_healthy || !_checkedAt)
        {
            BackendLog::Error(std::string("health: the database write probe failed: ") + error.what());
        }
        _healthy = false;
    }
    _checkedAt = nowMs;
    return _healthy;
}

} // namespace sf::backend
