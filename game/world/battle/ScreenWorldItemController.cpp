/*
 * Owns the list of collectable items in a running battle. Items enter through CreateItem, asked
 * for by a spawn point or spilled by a dispenser, and leave through RemoveItem, whether despawned,
 * collected or cleared at teardown. Each list entry pairs the item with the subscription to its
 * collect request, so listening lasts as long as the entry. A collection takes the item out first
 * and only then decides whether it counts.
 */
#include "game/world/battle/ScreenWorldItemController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/units/WorldItemDispenser.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitUser.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

namespace
{

constexpr float kCollectSfxVolume = 0.4f;

} // namespace

void ScreenWorldItemController::RegisterType(TypeBuilder<ScreenWorldItemController>&) {}

// The points are gathered once, so OnEnable listens only to those found under this object at this
// time.
void ScreenWorldItemController::Awake()
{
    gameObject().GetComponentsInChildren(_itemSpawnPoints, true);
}

// Two connections for each point. OnDisable drops them all, so enabling again does not make a
// point spawn twice for one request.
void ScreenWorldItemController::OnEnable()
{
    for (WorldItemSpawnPoint* point : _itemSpawnPoints)
    {
        _spawnPointConnections.push_back(point->requestSpawnEvent().Subscribe(
            [this, point](auto&)
            {
                // CreateItem subscribes to the item before Link runs, which gives the order of
                // scoring first and depleting second. When creation fails, the point is left
                // unlinked.
                if (WorldItem* item =
                        CreateItem(point->itemInfo(), point->transform().position(), point->transform().rotation()))
                    point->Link(*item);
            }));
        _spawnPointConnections.push_back(
            point->requestDespawnEvent().Subscribe([this](auto&, WorldItem& item) { RemoveItem(item); }));
    }
}

void ScreenWorldItemController::OnDisable()
{
    _spawnPointConnections.clear();
}

// Every pass takes one entry off the list, which ends the loop: RemoveItem erases the entry of a
// live item, and an entry whose item is already gone has nothing to release and is just popped.
void ScreenWorldItemController::OnDestroy()
{
    while (!_items.empty())
    {
        if (WorldItem* item = _items.back().item.Get())
            RemoveItem(*item);
        else
            _items.pop_back();
    }
}

WorldItem* ScreenWorldItemController::CreateItem(const ItemInfo& itemInfo, const glm::vec3& position,
                                                 const glm::quat& rotation)
{
    auto* item = AssetLoader::InstantiateObject<WorldItem>(itemInfo.worldAssetReference, &gameObject());
    if (item == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("ScreenWorldItemController: no world item \"{}\" for the item \"{}\"",
                                        itemInfo.worldAssetReference.key, itemInfo.id));
        return nullptr;
    }
    item->transform().SetPosition(position);
    item->SetUp(itemInfo, rotation);
    _items.push_back({item, item->requestCollectEvent().Subscribe([this](WorldItem& collected, WorldUnitUser& user)
                                                                  { CollectItem(user, collected); })});
    return item;
}

// An item that is not in the list is ignored, so a second removal, such as a despawn request after
// a collection, does not release it again.
void ScreenWorldItemController::RemoveItem(WorldItem& worldItem)
{
    const auto tracked = std::find_if(_items.begin(), _items.end(),
                                      [&worldItem](const TrackedItem& entry) { return entry.item == &worldItem; });
    if (tracked == _items.end())
        return;
    // Erasing the entry also ends the collect subscription, before the object is released.
    _items.erase(tracked);
    AssetLoader::ReleaseInstantiate(&worldItem.gameObject());
}

void ScreenWorldItemController::CollectItem(WorldUnitUser& userUnit, WorldItem& worldItem)
{
    // Has to be read before RemoveItem, which erases the entry. If two ships ask for the same
    // item, the second finds it untracked and scores nothing.
    const bool wasTracked = std::any_of(_items.begin(), _items.end(),
                                        [&worldItem](const TrackedItem& entry) { return entry.item == &worldItem; });
    RemoveItem(worldItem);
    // Without a pause service the game counts as running.
    const auto* pause = world().service<IWorldGameplayPause>();
    if (!wasTracked || (pause != nullptr && pause->IsGameplayPaused()))
        return;
    if (auto* audio = world().service<AudioController>())
        audio->PlaySFX(eAudioSfxName::CollectGoldSfx, eAudioSfxPlayMode::SkipToStart, kCollectSfxVolume);
    _itemCollectedEvent.Raise(userUnit, worldItem.info());
}

// Every item starts at the dispenser's spawn position with its own random turn on three axes, then
// drops to its own target. Without a Random service nothing is dropped.
void ScreenWorldItemController::CreateFromDispenser(const WorldItemDispenser& dispenser,
                                                    const ItemDropTableInfo& dropTableInfo)
{
    Random* random = world().service<Random>();
    if (random == nullptr)
        return;
    for (const ItemInfo& info : dropTableInfo.GenerateDrop(*random))
    {
        const glm::quat modelRotation =
            math::FromEuler({random->Range(0.0f, 360.0f), random->Range(0.0f, 360.0f), random->Range(0.0f, 360.0f)});
        if (WorldItem* item = CreateItem(info, dispenser.GetSpawnPosition(), modelRotation))
            item->Drop(dispenser.GenerateTargetPosition(*random), true);
    }
}

void ScreenWorldItemController::SetSpawnPointsActive(std::span<WorldItemSpawnPoint* const> spawnPoints)
{
    for (WorldItemSpawnPoint* point : spawnPoints)
        point->SetActive(false);
}

void ScreenWorldItemController::SetSpawnPointsInactive(std::span<WorldItemSpawnPoint* const> spawnPoints,
                                                       bool isClearOccupied)
{
    for (WorldItemSpawnPoint* point : spawnPoints)
        point->SetInactive(isClearOccupied);
}

// Can be shorter than itemCount(), which also counts entries whose item no longer exists.
std::vector<WorldItem*> ScreenWorldItemController::items() const
{
    std::vector<WorldItem*> items;
    for (const TrackedItem& entry : _items)
        if (WorldItem* item = entry.item.Get())
            items.push_back(item);
    return items;
}

} // namespace sf
