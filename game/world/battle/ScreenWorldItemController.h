#pragma once
// Creates and removes the battle's collectable items (arena spawn points' and ships' loot) and reports
// each collection, with the collecting ship and the item's definition, to the battle mode. It listens to
// an item before the item's spawn point does, so it scores first and the point depletes second.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/ItemDropTableInfo.h"
#include "game/world/battle/WorldItem.h"
#include "game/world/battle/WorldItemSpawnPoint.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace sf
{

class WorldItemDispenser;
class WorldUnitUser;

class ScreenWorldItemController final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldItemController>& type);

    EventSink<WorldUnitUser&, const ItemInfo&> itemCollectedEvent() { return _itemCollectedEvent.sink(); }

    // Null (with a warning) when the item's template is missing.
    WorldItem* CreateItem(const ItemInfo& itemInfo, const glm::vec3& position, const glm::quat& rotation);
    void RemoveItem(WorldItem& worldItem);
    // Removed in any case; scored only while gameplay is not paused.
    void CollectItem(WorldUnitUser& userUnit, WorldItem& worldItem);
    // The drop table's items spill from the dispenser and land round it, spinning.
    void CreateFromDispenser(const WorldItemDispenser& dispenser, const ItemDropTableInfo& dropTableInfo);

    void SetSpawnPointsActive(std::span<WorldItemSpawnPoint* const> spawnPoints);
    void SetSpawnPointsInactive(std::span<WorldItemSpawnPoint* const> spawnPoints, bool isClearOccupied);

    const std::vector<WorldItemSpawnPoint*>& itemSpawnPoints() const { return _itemSpawnPoints; }
    std::vector<WorldItem*> items() const;
    int itemCount() const { return static_cast<int>(_items.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TrackedItem
    {
        Ref<WorldItem> item;
        ScopedConnection collect;
    };

    Event<WorldUnitUser&, const ItemInfo&> _itemCollectedEvent;
    std::vector<WorldItemSpawnPoint*> _itemSpawnPoints;
    std::vector<TrackedItem> _items;
    std::vector<ScopedConnection> _spawnPointConnections;
};

} // namespace sf
