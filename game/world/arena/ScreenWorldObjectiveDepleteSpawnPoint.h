#pragma once
// The shared rule of the depletion objectives: watch every spawn point of one kind under the objective
// and complete when few enough are left. On each depletion, in this order:
//   1. with the global count, when the remaining count is at least the controller's live count (which no
//      longer holds the occupant that just went): complete;
//   2. otherwise, when the remaining count is at least the number of watched points not yet depleted:
//      complete.
// The local test also applies with the global count set, when the global one did not complete.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldObjective.h"

#include <algorithm>
#include <vector>

namespace sf
{

template <typename TSpawnPoint, typename TController>
class ScreenWorldObjectiveDepleteSpawnPoint : public ScreenWorldObjective
{
public:
    void Activate() override
    {
        ScreenWorldObjective::Activate();
        _connections.clear();
        _watchedSpawnPoints.clear();
        _depletedSpawnPoints.clear();
        for (TSpawnPoint* point : spawnPoints())
        {
            _watchedSpawnPoints.emplace_back(point);
            _connections.push_back(
                point->depletedEvent().Subscribe([this](TSpawnPoint& depleted) { DepletedHandler(depleted); }));
        }
    }

    void Deactivate() override
    {
        ScreenWorldObjective::Deactivate();
        _connections.clear();
        _depletedSpawnPoints.clear();
    }

    // Every spawn point under the objective, hidden ones too (phases start hidden).
    std::vector<TSpawnPoint*> spawnPoints() const
    {
        std::vector<TSpawnPoint*> found;
        gameObject().GetComponentsInChildren(found, true);
        return found;
    }
    TController* controller() const { return gameObject().template GetComponentInParent<TController>(); }
    bool useGlobalSpawnPointCount() const { return _useGlobalSpawnPointCount; }
    int completeOnRemainingCount() const { return _completeOnRemainingCount; }
    void SetRule(bool useGlobalSpawnPointCount, int completeOnRemainingCount)
    {
        _useGlobalSpawnPointCount = useGlobalSpawnPointCount;
        _completeOnRemainingCount = completeOnRemainingCount;
    }
    std::size_t depletedCount() const { return _depletedSpawnPoints.size(); }

protected:
    // The controller's live occupants: ships afloat, items lying in the sea.
    virtual int LiveCount(const TController& controller) const = 0;

    bool _useGlobalSpawnPointCount = false;
    int _completeOnRemainingCount = 0;

private:
    void DepletedHandler(TSpawnPoint& point)
    {
        const Ref<TSpawnPoint> depleted(&point);
        if (std::find(_depletedSpawnPoints.begin(), _depletedSpawnPoints.end(), depleted) == _depletedSpawnPoints.end())
            _depletedSpawnPoints.push_back(depleted);
        if (_useGlobalSpawnPointCount)
            if (const TController* owner = controller();
                owner != nullptr && _completeOnRemainingCount >= LiveCount(*owner))
            {
                Complete();
                return;
            }
        const int notDepleted =
            static_cast<int>(_watchedSpawnPoints.size()) - static_cast<int>(_depletedSpawnPoints.size());
        if (_completeOnRemainingCount >= notDepleted)
            Complete();
    }

    std::vector<Ref<TSpawnPoint>> _watchedSpawnPoints;
    std::vector<Ref<TSpawnPoint>> _depletedSpawnPoints;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
