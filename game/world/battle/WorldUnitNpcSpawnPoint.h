#pragma once
// Spawns one NPC ship per activation, optionally hands it a patrol path, and can be chained under another
// NPC spawn point: when the parent's ship sinks, this point's ship is sunk with it.

#include "game/world/battle/WorldSpawnPoint.h"
#include "game/world/units/WorldUnitNpc.h"

#include <memory>

namespace sf
{

class UnitNpcInfo;
class WorldPath;

class WorldUnitNpcSpawnPoint final : public WorldSpawnPoint<WorldUnitNpc>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitNpcSpawnPoint>& type);

    EventSink<> occupiedUnitKilledEvent() { return _occupiedUnitKilledEvent.sink(); }
    EventSink<WorldUnitNpcSpawnPoint&> depletedEvent() { return _depletedEvent.sink(); }

    void Link(WorldUnitNpc& occupiedObj) override;

    // Loaded at the first spawn; null (with a warning) when `_unitInfo` names nothing loadable.
    const std::shared_ptr<const UnitNpcInfo>& unitInfo();
    void SetUnitInfo(std::shared_ptr<const UnitNpcInfo> info)
    {
        _unitInfo = std::move(info);
        _isUnitInfoLoaded = true;
    }
    eUnitTargetGroup targetGroup() const { return _targetGroup; }
    int unitLevelOffset() const { return _unitLevelOffset; }
    void SetUnitLevelOffset(int offset) { _unitLevelOffset = offset; }
    WorldPath* pathToFollow() const;
    WorldUnitNpcSpawnPoint* parentSpawnPoint() const { return _parentSpawnPoint.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OccupantKilledHandler();
    void ParentOccupiedUnitKilledHandler();

    Event<> _occupiedUnitKilledEvent;
    Event<WorldUnitNpcSpawnPoint&> _depletedEvent;
    AssetKey _unitInfoKey;
    std::shared_ptr<const UnitNpcInfo> _unitInfo;
    bool _isUnitInfoLoaded = false;
    eUnitTargetGroup _targetGroup = eUnitTargetGroup::Default;
    int _unitLevelOffset = 0;
    Ref<WorldPath> _pathToFollow;
    Ref<WorldUnitNpcSpawnPoint> _parentSpawnPoint;
    ScopedConnection _parentConnection;
};

} // namespace sf
