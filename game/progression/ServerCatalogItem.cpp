/*
 * Turns raw catalog items into typed objects and works out what level-ups cost. ConvertCatalogItem
 * picks the class from the item class text, stores the raw item, then calls two virtual hooks:
 * SetCustomData parses the JSON text and SetClientItem looks up the component definition by id.
 * Each component class overrides both, so its custom data and definition have the types its
 * accessors expect. Definitions are held as plain pointers that the items do not own.
 */
#include "game/progression/ServerCatalogItem.h"

#include "game/progression/ServerItemClasses.h"
#include "game/progression/ServerItemComponentLinks.h"

#include <algorithm>

namespace sf
{
namespace
{

template <typename TItem> std::shared_ptr<ServerCatalogItem> MakeCatalogItem()
{
    return std::make_shared<TItem>();
}

} // namespace

void ReadServerValue(const Json& value, ServerCatalogItemUnitUserComponentCustomDataLevel& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "requiredTokens", out.requiredTokens);
    ServerJson::Read(value, "requiredGold", out.requiredGold);
}

std::int32_t ServerCatalogItemUnitUserComponentCustomData::GetMaxLevel() const
{
    // The map is sorted by key, so the last entry is the highest level even when levels between
    // are missing: keys 2, 3 and 5 give 5.
    return levels.empty() ? 1 : std::max(1, levels.rbegin()->first);
}

std::int32_t ServerCatalogItemUnitUserComponentCustomData::GetRequiredTokensForLevel(std::int32_t level) const
{
    auto it = levels.find(level);
    // The -1 keeps a level without an entry apart from one that costs 0 tokens.
    return it == levels.end() ? -1 : it->second.requiredTokens;
}

std::int32_t ServerCatalogItemUnitUserComponentCustomData::GetRequiredGoldForLevel(std::int32_t level) const
{
    auto it = levels.find(level);
    return it == levels.end() ? -1 : it->second.requiredGold;
}

// Spends the tokens level by level on a local copy. With costs 10, 20 and 50 for levels 2 to 4,
// level 1 and 35 tokens, it pays 10 and 20, has 5 left, stops at 50 and returns 2.
std::int32_t ServerCatalogItemUnitUserComponentCustomData::GetAllAvailableLevels(std::int32_t currentLevel,
                                                                                 std::int32_t currentTokens) const
{
    std::int32_t count = 0;
    std::int32_t tokens = currentTokens;
    // Level 1 has no entry, so three entries without a gap lead up to level 4. An item already at
    // the ceiling gets 0.
    const auto ceiling = static_cast<std::int32_t>(levels.size()) + 1;
    while (currentLevel + count < ceiling)
    {
        const std::int32_t cost = GetRequiredTokensForLevel(currentLevel + count + 1);
        // A missing level (-1) would otherwise be "paid" and add a token per step.
        if (cost < 0 || tokens < cost)
            break;
        tokens -= cost;
        ++count;
    }
    return count;
}

void ReadServerValue(const Json& value, ServerCatalogItemUnitUserComponentCustomData& out)
{
    ServerJson::ExpectObject(value);
    // Only the key's presence is tested here. With an empty table, GetMaxLevel gives 1 and no
    // level-up is available.
    if (ServerJson::Find(value, "levels") == nullptr)
        throw ServerDataError("levels: missing");
    ServerJson::Read(value, "dropTableUnlockReputationLevel", out.dropTableUnlockReputationLevel);
    ServerJson::Read(value, "rarity", out.rarity);
    ServerJson::Read(value, "levels", out.levels);
}

std::vector<std::shared_ptr<const ServerCatalogItem>>
ServerCatalogItem::ConvertCatalogItems(const std::vector<SdkCatalogItem>& catalogItems)
{
    std::vector<std::shared_ptr<const ServerCatalogItem>> items;
    items.reserve(catalogItems.size());
    // One item that fails to convert throws out of the loop, so the caller gets no partial list.
    for (const SdkCatalogItem& item : catalogItems)
        items.push_back(ConvertCatalogItem(item));
    return items;
}

std::shared_ptr<const ServerCatalogItem> ServerCatalogItem::ConvertCatalogItem(const SdkCatalogItem& catalogItem)
{
    std::shared_ptr<ServerCatalogItem> item;
    if (catalogItem.itemClass == ServerItemClasses::kItemClassHull)
        item = MakeCatalogItem<ServerCatalogItemUnitUserHull>();
    else if (catalogItem.itemClass == ServerItemClasses::kItemClassWeapon)
        item = MakeCatalogItem<ServerCatalogItemUnitUserWeapon>();
    else if (catalogItem.itemClass == ServerItemClasses::kItemClassCaptain)
        item = MakeCatalogItem<ServerCatalogItemUnitUserCaptain>();
    else
        item = MakeCatalogItem<ServerCatalogItem>();
    // The raw item must be stored before SetClientItem runs, because the lookup uses id(), which
    // reads from it.
    item->_catalogItem = catalogItem;
    // Empty text skips parsing and leaves customData() null, so callers have to test for that.
    if (!catalogItem.customData.empty())
    {
        try
        {
            item->SetCustomData(catalogItem.customData);
        }
        catch (const ServerDataError& error)
        {
            // Adds the item id, which the parser does not know, and keeps the error type so that
            // callers can still catch ServerDataError.
            throw ServerDataError("catalog item '" + catalogItem.itemId + "' custom data: " + error.what());
        }
    }
    item->SetClientItem();
    return item;
}

bool ServerCatalogItem::IsTagged(const std::string& tag) const
{
    return std::find(_catalogItem.tags.begin(), _catalogItem.tags.end(), tag) != _catalogItem.tags.end();
}

// The base class ignores the text, so an item of an unknown class cannot fail on its content. The
// empty object only makes customData() non-null.
void ServerCatalogItem::SetCustomData(const std::string&)
{
    _customData = std::make_shared<ServerCatalogItemCustomData>();
}

// The accessors in the header use static_cast without a check, so each override must pass the
// custom data type of its own class. Parsing finishes before the assignment, so a throw leaves the
// field as it was.
template <typename TCustomData> void ServerCatalogItemUnitUserComponent::ReadCustomData(const std::string& customData)
{
    _customData = std::make_shared<TCustomData>(ServerJson::ReadText<TCustomData>(customData, "customData"));
}

void ServerCatalogItemUnitUserComponent::SetCustomData(const std::string& customData)
{
    ReadCustomData<ServerCatalogItemUnitUserComponentCustomData>(customData);
}

void ServerCatalogItemUnitUserHull::SetCustomData(const std::string& customData)
{
    ReadCustomData<ServerCatalogItemUnitUserHullCustomData>(customData);
}

void ServerCatalogItemUnitUserHull::SetClientItem()
{
    // The typed pointer is kept beside the base one because the stat getters need the hull type.
    // Both are null when no definition is found.
    _hullClientItem = ServerItemComponentLinks::FindHull(id());
    _clientItem = _hullClientItem;
}

float ServerCatalogItemUnitUserHull::GetHealthDisplayValues(int level) const
{
    return ServerItemComponentLinks::HealthDisplayValue(_hullClientItem, level);
}

float ServerCatalogItemUnitUserHull::GetMovementDisplayValues(int level) const
{
    return ServerItemComponentLinks::MovementDisplayValue(_hullClientItem, level);
}

void ServerCatalogItemUnitUserWeapon::SetCustomData(const std::string& customData)
{
    ReadCustomData<ServerCatalogItemUnitUserWeaponCustomData>(customData);
}

void ServerCatalogItemUnitUserWeapon::SetClientItem()
{
    _weaponClientItem = ServerItemComponentLinks::FindWeapon(id());
    _clientItem = _weaponClientItem;
}

float ServerCatalogItemUnitUserWeapon::GetAttackDisplayValue(int level) const
{
    // The level comes from the caller, as a catalog item has no level of its own.
    return ServerItemComponentLinks::AttackDisplayValue(_weaponClientItem, level);
}

void ServerCatalogItemUnitUserCaptain::SetCustomData(const std::string& customData)
{
    ReadCustomData<ServerCatalogItemUnitUserCaptainCustomData>(customData);
}

void ServerCatalogItemUnitUserCaptain::SetClientItem()
{
    // A missing definition is not an error here, and the item is still converted.
    _captainClientItem = ServerItemComponentLinks::FindCaptain(id());
    _clientItem = _captainClientItem;
}

} // namespace sf
