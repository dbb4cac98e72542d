/*
 * Takes in backend answers and, for balances, star chests, reputation and inventory, compares them
 * with the cached copy so that listeners and analytics hear what changed. The first data of those
 * kinds is stored silently, as there is nothing to compare it with. Order matters between the
 * setters: balances are matched through the currencies info and catalog items through the unit
 * definitions, so both must be loaded first. Level-up counts need inventory and catalog together,
 * since one holds levels and tokens and the other the costs.
 */
#include "game/progression/ServerCachedData.h"

#include "game/units/UnitDefs.h"

#include <algorithm>

namespace sf
{

void ServerCachedData::SetVirtualCurrencies(const SdkVirtualCurrencies& serviceVirtualCurrencies)
{
    for (const auto& [code, amount] : serviceVirtualCurrencies)
    {
        // Until SetCurrenciesInfo has supplied a table, each code resolves to null and the whole
        // answer is dropped.
        const CurrencyInfo* info = _currenciesInfo ? _currenciesInfo->GetCurrencyInfoByCode(code) : nullptr;
        if (info == nullptr)
            continue;
        auto it = std::find_if(_virtualCurrencies.begin(), _virtualCurrencies.end(),
                               [&](const auto& entry) { return entry.first == info->id; });
        if (it == _virtualCurrencies.end())
        {
            // A balance seen for the first time has no old amount, so it is stored with neither an
            // event nor a user property.
            _virtualCurrencies.emplace_back(info->id, amount);
            continue;
        }
        // The old amount is saved before the overwrite, and the new one is stored before the
        // event, so a handler calling GetCurrencyAmount already gets the new value. Going from 100
        // to 80 raises (id, 100, 80).
        const std::int32_t old = it->second;
        it->second = amount;
        if (amount == old)
            continue;
        if (info->id == InventoryDefs::kCurrencyGoldId)
            _analytics->SetUserProperty("Currency Gold", amount);
        _currencyChangedEvent.Raise(info->id, old, amount);
    }
}

std::int32_t ServerCachedData::GetCurrencyAmount(const std::string& id) const
{
    const std::int32_t* amount = FindInServerMap(_virtualCurrencies, id);
    return amount != nullptr ? *amount : 0;
}

void ServerCachedData::SetUserStarSystemData(std::shared_ptr<const UserStarSystemData> userStarSystemData)
{
    // Slots are compared by count alone: going from 2 to 4 reports indexes 2 and 3, while an equal
    // or shorter list reports nothing. This has to run before the move below, which empties the
    // parameter.
    if (_userStarSystemData && userStarSystemData)
        for (std::size_t i = _userStarSystemData->slots.size(); i < userStarSystemData->slots.size(); ++i)
            _analytics->SendEvent("Star Chest Earned", {{"Chest Id", userStarSystemData->slots[i].chestId()}});
    _userStarSystemData = std::move(userStarSystemData);
}

void ServerCachedData::SetUserReputationRoad(const UserReputationDataResponse& userReputationData)
{
    // Holding the old record here keeps its values readable for the comparison and the event after
    // the member is replaced.
    auto previous = _userReputationRoad;
    _userReputationRoad = std::make_shared<const UserReputationRoadData>(
        userReputationData.currentXp, userReputationData.currentLevel, userReputationData.claimedLevels);
    if (previous && (previous->currentLevel() != _userReputationRoad->currentLevel() ||
                     previous->currentXp() != _userReputationRoad->currentXp()))
    {
        _analytics->SetUserProperty("Reputation Level", _userReputationRoad->currentLevel());
        _reputationXpIncreasedEvent.Raise(previous->currentLevel(), _userReputationRoad->currentLevel(),
                                          previous->currentXp(), _userReputationRoad->currentXp());
    }
}

void ServerCachedData::SetUserBattles(std::shared_ptr<const BattleSelectServerData> userBattlesData)
{
    if (userBattlesData)
        _battleSelectData = std::move(userBattlesData);
}

void ServerCachedData::SetCatalog(const std::vector<SdkCatalogItem>& catalogItems)
{
    const UnitDefsInfo* definitions = UnitDefs::info();
    ServerMap<std::shared_ptr<const ServerCatalogItem>> items;
    for (const SdkCatalogItem& catalogItem : catalogItems)
    {
        // Without unit definitions every item is skipped and the cached catalog ends up empty.
        // Because this filter comes first, a repeated id that has no definition is not an error.
        if (definitions == nullptr || definitions->user().GetComponentInfo(catalogItem.itemId) == nullptr)
            continue;
        if (FindInServerMap(items, catalogItem.itemId) != nullptr)
            throw ServerDataError("catalog: item '" + catalogItem.itemId + "' appears twice");
        items.emplace_back(catalogItem.itemId, ServerCatalogItem::ConvertCatalogItem(catalogItem));
    }
    _catalogItems = std::move(items);
}

// The pointer is not owning: it can dangle after the next SetCatalog, so keep the shared pointer
// from GetCatalogItem to hold an item longer.
const ServerCatalogItem* ServerCachedData::FindCatalogItem(const std::string& itemId) const
{
    const auto* item = FindInServerMap(_catalogItems, itemId);
    return item != nullptr ? item->get() : nullptr;
}

void ServerCachedData::SetInventory(const std::vector<SdkItemInstance>& inventoryItems)
{
    ServerMap<std::shared_ptr<const ServerItemInstance>> items;
    for (const SdkItemInstance& instance : inventoryItems)
    {
        if (FindInServerMap(items, instance.itemId) != nullptr)
            throw ServerDataError("inventory: item '" + instance.itemId + "' appears twice");
        items.emplace_back(instance.itemId, ServerItemInstance::ConvertItemInstance(instance));
    }
    // An empty old inventory counts as no baseline; otherwise the first load would report each
    // owned component as new. The comparison needs the old items, so it must stay ahead of the
    // move below.
    if (!_itemInstances.empty())
        for (const auto& [id, item] : items)
            if (FindInServerMap(_itemInstances, id) == nullptr &&
                dynamic_cast<const ServerItemInstanceUnitUserComponent*>(item.get()) != nullptr)
                _analytics->SendEvent("Unit Component Acquired", {{"Unit Component Id", id}});
    _itemInstances = std::move(items);
}

const ServerItemInstance* ServerCachedData::FindInventoryItem(const std::string& itemId) const
{
    const auto* item = FindInServerMap(_itemInstances, itemId);
    return item != nullptr ? item->get() : nullptr;
}

std::int32_t ServerCachedData::GetAllUnitLevelUpCount(const std::string& itemClass) const
{
    std::int32_t count = 0;
    // Each component spends only its own tokens, so the counts simply add up: 2 for one and 1 for
    // another give 3.
    for (const auto& component : GetInventoryItemsOfClass<ServerItemInstanceUnitUserComponent>(itemClass))
        count += component->GetAvailableLevelUpCount(*this);
    return count;
}

const UnlockTagInfo* ServerCachedData::GetUnlockTagInfo(const std::string& id) const
{
    if (!_unlockTagsInfo)
        return nullptr;
    // The first tag with the id wins. The result points into the shared list, so it lasts only as
    // long as someone holds that list.
    for (const UnlockTagInfo& tag : *_unlockTagsInfo)
        if (tag.id == id)
            return &tag;
    return nullptr;
}

} // namespace sf
