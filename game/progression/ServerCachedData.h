#pragma once
// The client's copy of what the backend knows about the player and the title: title data, catalog,
// inventory and balances, loadouts, reputation, star system and battle list. The server controller is its
// only writer; every screen reads it. Each part is replaced whole and never edited in place, so a reader may
// keep an older part. The maps start empty and every other part null until the first refreshes.

#include "engine/core/Event.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/progression/ChestInfo.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/ServerAnalyticsReporter.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemInstance.h"
#include "game/progression/StarSystem.h"
#include "game/progression/UnlockTagInfo.h"
#include "game/units/UnitLoadouts.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{

class ServerCachedData
{
public:
    explicit ServerCachedData(ServerAnalyticsReporter& analytics) : _analytics(&analytics) {}
    ServerCachedData(const ServerCachedData&) = delete;
    ServerCachedData& operator=(const ServerCachedData&) = delete;

    // (currency id, old amount, new amount)
    EventSink<const std::string&, std::int32_t, std::int32_t> currencyChangedEvent()
    {
        return _currencyChangedEvent.sink();
    }
    // (old level, new level, old XP, new XP)
    EventSink<std::int32_t, std::int32_t, std::int32_t, std::int32_t> reputationXpIncreasedEvent()
    {
        return _reputationXpIncreasedEvent.sink();
    }

    const std::shared_ptr<const CurrenciesInfo>& currenciesInfo() const { return _currenciesInfo; }
    const std::shared_ptr<const StarSystemInfo>& starSystemInfo() const { return _starSystemInfo; }
    const std::shared_ptr<const ReputationRoadInfo>& reputationRoadInfo() const { return _reputationRoadInfo; }
    const std::shared_ptr<const std::vector<UnlockTagInfo>>& unlockTagsInfo() const { return _unlockTagsInfo; }
    const std::shared_ptr<const ChestInfo>& chestInfo() const { return _chestInfo; }
    const std::shared_ptr<const UnitLoadouts>& unitLoadouts() const { return _unitLoadouts; }
    const std::shared_ptr<const UserStarSystemData>& userStarSystemData() const { return _userStarSystemData; }
    const std::shared_ptr<const UserReputationRoadData>& userReputationRoad() const { return _userReputationRoad; }
    const std::shared_ptr<const BattleSelectServerData>& battleSelectData() const { return _battleSelectData; }

    void SetCurrenciesInfo(std::shared_ptr<const CurrenciesInfo> value) { _currenciesInfo = std::move(value); }
    void SetStarSystemInfo(std::shared_ptr<const StarSystemInfo> value) { _starSystemInfo = std::move(value); }
    void SetReputationRoad(std::shared_ptr<const ReputationRoadInfo> value) { _reputationRoadInfo = std::move(value); }
    void SetUnlockTagsInfo(std::shared_ptr<const std::vector<UnlockTagInfo>> value)
    {
        _unlockTagsInfo = std::move(value);
    }
    void SetChestInfo(std::shared_ptr<const ChestInfo> value) { _chestInfo = std::move(value); }
    void SetUnitLoadouts(std::shared_ptr<const UnitLoadouts> value) { _unitLoadouts = std::move(value); }

    // Balances by code, matched to currency ids through the currencies info (codes without an entry are
    // skipped; a cached balance missing from the answer stays). A changed balance seen before raises
    // `currencyChangedEvent`.
    void SetVirtualCurrencies(const SdkVirtualCurrencies& serviceVirtualCurrencies);
    // 0 when the id has no balance.
    std::int32_t GetCurrencyAmount(const std::string& id) const;

    // Reports "Star Chest Earned" for each slot the new record has beyond the old one's.
    void SetUserStarSystemData(std::shared_ptr<const UserStarSystemData> userStarSystemData);
    // Raises `reputationXpIncreasedEvent` when a previous record's level or XP differs.
    void SetUserReputationRoad(const UserReputationDataResponse& userReputationData);
    // A null list keeps the cached one.
    void SetUserBattles(std::shared_ptr<const BattleSelectServerData> userBattlesData);

    // Keeps the items that have a component definition. Throws ServerDataError on a bad item or a repeated
    // id, and then leaves the cached catalog as it was.
    void SetCatalog(const std::vector<SdkCatalogItem>& catalogItems);
    const ServerCatalogItem* FindCatalogItem(const std::string& itemId) const;
    // Null when absent; an entry of another class than T is a programming error (std::logic_error).
    template <typename T> std::shared_ptr<const T> GetCatalogItem(const std::string& itemId) const;
    // Every entry of the class, as T; an entry of the class that is not a T is a std::logic_error.
    template <typename T>
    std::vector<std::shared_ptr<const T>> GetCatalogItemsOfClass(const std::string& itemClass) const;

    // Reports "Unit Component Acquired" for new components once a previous inventory existed. Throws
    // ServerDataError on a bad instance or a repeated id, keeping the cached inventory.
    void SetInventory(const std::vector<SdkItemInstance>& inventoryItems);
    const ServerItemInstance* FindInventoryItem(const std::string& itemId) const;
    template <typename T> std::shared_ptr<const T> GetInventoryItem(const std::string& itemId) const;
    // Entries of the class (every entry for an empty class) that are a T; others are skipped.
    template <typename T>
    std::vector<std::shared_ptr<const T>> GetInventoryItemsOfClass(const std::string& itemClass) const;

    // The level-ups the tokens pay for over the components of the class (every component for "").
    std::int32_t GetAllUnitLevelUpCount(const std::string& itemClass) const;
    const UnlockTagInfo* GetUnlockTagInfo(const std::string& id) const;

    // The cached reputation level, 0 before the first refresh.
    std::int32_t currentReputationLevel() const
    {
        return _userReputationRoad ? _userReputationRoad->currentLevel() : 0;
    }

private:
    template <typename T, typename TMap>
    static std::shared_ptr<const T> GetTyped(const TMap& map, const std::string& itemId);

    ServerAnalyticsReporter* _analytics;
    Event<const std::string&, std::int32_t, std::int32_t> _currencyChangedEvent;
    Event<std::int32_t, std::int32_t, std::int32_t, std::int32_t> _reputationXpIncreasedEvent;
    std::shared_ptr<const CurrenciesInfo> _currenciesInfo;
    std::shared_ptr<const StarSystemInfo> _starSystemInfo;
    std::shared_ptr<const ReputationRoadInfo> _reputationRoadInfo;
    std::shared_ptr<const std::vector<UnlockTagInfo>> _unlockTagsInfo;
    std::shared_ptr<const ChestInfo> _chestInfo;
    ServerMap<std::shared_ptr<const ServerCatalogItem>> _catalogItems;
    ServerMap<std::shared_ptr<const ServerItemInstance>> _itemInstances;
    ServerMap<std::int32_t> _virtualCurrencies;
    std::shared_ptr<const UnitLoadouts> _unitLoadouts;
    std::shared_ptr<const UserStarSystemData> _userStarSystemData;
    std::shared_ptr<const UserReputationRoadData> _userReputationRoad;
    std::shared_ptr<const BattleSelectServerData> _battleSelectData;
};

template <typename T, typename TMap>
std::shared_ptr<const T> ServerCachedData::GetTyped(const TMap& map, const std::string& itemId)
{
    const auto* entry = FindInServerMap(map, itemId);
    if (entry == nullptr)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<const T>(*entry);
    if (typed == nullptr)
        throw std::logic_error("ServerCachedData: item '" + itemId + "' is not of the asked class");
    return typed;
}

template <typename T> std::shared_ptr<const T> ServerCachedData::GetCatalogItem(const std::string& itemId) const
{
    return GetTyped<T>(_catalogItems, itemId);
}

template <typename T>
std::vector<std::shared_ptr<const T>> ServerCachedData::GetCatalogItemsOfClass(const std::string& itemClass) const
{
    std::vector<std::shared_ptr<const T>> items;
    for (const auto& [id, item] : _catalogItems)
        if (item->GetItemClass() == itemClass)
            items.push_back(GetTyped<T>(_catalogItems, id));
    return items;
}

template <typename T> std::shared_ptr<const T> ServerCachedData::GetInventoryItem(const std::string& itemId) const
{
    return GetTyped<T>(_itemInstances, itemId);
}

template <typename T>
std::vector<std::shared_ptr<const T>> ServerCachedData::GetInventoryItemsOfClass(const std::string& itemClass) const
{
    std::vector<std::shared_ptr<const T>> items;
    for (const auto& [id, item] : _itemInstances)
        if (itemClass.empty() || item->itemClass() == itemClass)
            if (auto typed = std::dynamic_pointer_cast<const T>(item))
                items.push_back(std::move(typed));
    return items;
}

} // namespace sf
