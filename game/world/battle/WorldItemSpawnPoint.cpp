/*
 * Extends the common spawn point for items: linking an item subscribes to its events, starts the
 * optional drop and sets its gathering range. Collection frees the point and then reports it as
 * depleted, while an item destroyed uncollected only frees it.
 */
#include "game/world/battle/WorldItemSpawnPoint.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"

#include <glm/geometric.hpp>

namespace sf
{

void WorldItemSpawnPoint::RegisterType(TypeBuilder<WorldItemSpawnPoint>& type)
{
    RegisterSpawnPointFields(type);
    // Read by hand because only these two members of the item info come from the scene data; the
    // others keep their values.
    type.Field(
            "_itemInfo",
            [](WorldItemSpawnPoint& point, const Json& value, LoadContext& ctx)
            {
                FieldCodec<std::string>::Read(point._itemInfo.id, value.at("id"), ctx);
                FieldCodec<AssetKey>::Read(point._itemInfo.worldAssetReference, value.at("worldAssetReference"), ctx);
            },
            "the item to place: {\"id\", \"worldAssetReference\"}")
        .Field("_spawnDropPositionOffset", &WorldItemSpawnPoint::_spawnDropPositionOffset,
               "when not zero, the item drops from the point to point + offset")
        .Field("_spawnDropApplyRotation", &WorldItemSpawnPoint::_spawnDropApplyRotation, "spin during that drop")
        .Field("_gatheringRange", &WorldItemSpawnPoint::_gatheringRange, "radius of the item's gathering trigger");
}

void WorldItemSpawnPoint::Link(WorldItem& occupiedObj)
{
    WorldSpawnPoint::Link(occupiedObj);
    _occupantConnections.push_back(occupiedObj.requestCollectEvent().Subscribe([this](WorldItem& item, WorldUnitUser&)
                                                                               { ItemCollectedHandler(item); }));
    _occupantConnections.push_back(occupiedObj.destroyedEvent().Subscribe([this] { Unlink(); }));
    // An offset of (3, 0, 4) has length 5 and starts a drop; one of zero leaves the item in the
    // state it arrived in. The target is measured from the point, not from the item.
    if (glm::length(_spawnDropPositionOffset) > 1e-4f)
        occupiedObj.Drop(transform().position() + _spawnDropPositionOffset, _spawnDropApplyRotation);
    occupiedObj.SetGatheringRange(_gatheringRange);
}

void WorldItemSpawnPoint::ItemCollectedHandler(WorldItem& item)
{
    if (occupied() != &item)
        return;
    // Freed first, so listeners to the depleted event find the status None and no occupant.
    Unlink();
    _depletedEvent.Raise(*this);
}

} // namespace sf
