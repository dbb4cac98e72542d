#pragma once
// Places one collectable item in the arena per activation, optionally dropping it in an arc to an offset,
// and reports when it has been collected.

#include "game/progression/ItemDropTableInfo.h"
#include "game/world/battle/WorldItem.h"
#include "game/world/battle/WorldSpawnPoint.h"

namespace sf
{

class WorldItemSpawnPoint final : public WorldSpawnPoint<WorldItem>
{
public:
    static void RegisterType(TypeBuilder<WorldItemSpawnPoint>& type);

    EventSink<WorldItemSpawnPoint&> depletedEvent() { return _depletedEvent.sink(); }

    void Link(WorldItem& occupiedObj) override;

    const ItemInfo& itemInfo() const { return _itemInfo; }
    void SetItemInfo(ItemInfo info) { _itemInfo = std::move(info); }
    void SetSpawnDrop(const glm::vec3& offset, bool applyRotation)
    {
        _spawnDropPositionOffset = offset;
        _spawnDropApplyRotation = applyRotation;
    }
    float gatheringRange() const { return _gatheringRange; }

private:
    void ItemCollectedHandler(WorldItem& item);

    Event<WorldItemSpawnPoint&> _depletedEvent;
    ItemInfo _itemInfo;
    glm::vec3 _spawnDropPositionOffset{0.0f};
    bool _spawnDropApplyRotation = false;
    float _gatheringRange = 15.0f;
};

} // namespace sf
