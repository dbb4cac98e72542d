/*
 * Turns raw inventory entries into typed objects, following the same steps as the catalog
 * conversion: pick the class, store the raw entry, apply custom data, link the definition. Custom
 * data here is a map of texts rather than one JSON text, and for components it holds the player's
 * level and tokens. Costs are not stored with the instance, so GetAvailableLevelUpCount fetches
 * them from the catalog in the cache, and its result can change when the catalog is replaced.
 */
#include "game/progression/ServerItemInstance.h"

#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemClasses.h"
#include "game/progression/ServerItemComponentLinks.h"
#include "game/progression/ServerJson.h"

namespace sf
{
namespace
{

// An absent key leaves the output untouched, so the caller must set the default first. The value
// is text, so it is wrapped as a JSON string before ServerJson reads the number, and the key is
// passed along with it.
void ApplyNumber(const std::map<std::string, std::string>& values, const char* key, std::int32_t& out)
{
    auto it = values.find(key);
    if (it != values.end())
        ServerJson::ReadAt(Json(it->second), key, out);
}

} // namespace

void ServerItemInstanceUnitUserComponentCustomData::ApplyKeyValues(const std::map<std::string, std::string>& values)
{
    // The defaults must come before the reads. An entry that has only a token count of 12 ends up
    // at level 1 with 12 tokens, and level 1 is the level for which the catalog lists no cost.
    level = 1;
    tokens = 0;
    ApplyNumber(values, _kLevelKey, level);
    ApplyNumber(values, _kTokensKey, tokens);
}

std::vector<std::shared_ptr<const ServerItemInstance>>
ServerItemInstance::ConvertItemInstances(const std::vector<SdkItemInstance>& itemInstances)
{
    std::vector<std::shared_ptr<const ServerItemInstance>> items;
    items.reserve(itemInstances.size());
    // A bad instance stops the whole conversion, so no shortened inventory is returned.
    for (const SdkItemInstance& instance : itemInstances)
        items.push_back(ConvertItemInstance(instance));
    return items;
}

std::shared_ptr<const ServerItemInstance> ServerItemInstance::ConvertItemInstance(const SdkItemInstance& itemInstance)
{
    std::shared_ptr<ServerItemInstance> item;
    if (itemInstance.itemClass == ServerItemClasses::kItemClassHull)
        item = std::make_shared<ServerItemInstanceUnitUserHull>();
    else if (itemInstance.itemClass == ServerItemClasses::kItemClassWeapon)
        item = std::make_shared<ServerItemInstanceUnitUserWeapon>();
    else if (itemInstance.itemClass == ServerItemClasses::kItemClassCaptain)
        item = std::make_shared<ServerItemInstanceUnitUserCaptain>();
    else
        item = std::make_shared<ServerItemInstance>();
    item->_itemInstance = itemInstance;
    try
    {
        // Runs even for an empty map, unlike the catalog path, so a component without custom data
        // still gets level 1 and 0 tokens.
        item->SetCustomData(itemInstance.customData);
    }
    catch (const ServerDataError& error)
    {
        // Names the item in the message and keeps the type, since the cache promises
        // ServerDataError for a bad instance.
        throw ServerDataError("item instance '" + itemInstance.itemId + "' custom data." + error.what());
    }
    item->SetClientItem();
    return item;
}

void ServerItemInstance::SetCustomData(const std::map<std::string, std::string>& customData)
{
    _customData = std::make_shared<ServerItemInstanceCustomData>();
    _customData->ApplyKeyValues(customData);
}

template <typename TCustomData>
void ServerItemInstanceUnitUserComponent::ApplyCustomData(const std::map<std::string, std::string>& customData)
{
    // The object is stored before its values are read. If a value is bad, the exception leaves
    // ConvertItemInstance and the half-filled item is dropped with it.
    _customData = std::make_shared<TCustomData>();
    _customData->ApplyKeyValues(customData);
}

void ServerItemInstanceUnitUserComponent::SetCustomData(const std::map<std::string, std::string>& customData)
{
    ApplyCustomData<ServerItemInstanceUnitUserComponentCustomData>(customData);
}

// Joins the instance's level and tokens with the catalog's costs. At level 2 with 30 tokens, and
// costs of 20 for level 3 and 50 for level 4, it returns 1.
std::int32_t ServerItemInstanceUnitUserComponent::GetAvailableLevelUpCount(const ServerCachedData& cache) const
{
    const auto* catalogItem = cache.FindCatalogItem(id());
    // The cast is checked because the catalog may list the same id under another item class, whose
    // custom data holds no costs. Null custom data also casts to null, so both cases reach the
    // return of 0 below.
    const auto* customData =
        catalogItem != nullptr
            ? dynamic_cast<const ServerCatalogItemUnitUserComponentCustomData*>(catalogItem->customData())
            : nullptr;
    // A component the catalog no longer lists (or out of step with the inventory) has nothing to level.
    if (customData == nullptr)
        return 0;
    return customData->GetAllAvailableLevels(level(), tokens());
}

void ServerItemInstanceUnitUserHull::SetCustomData(const std::map<std::string, std::string>& customData)
{
    ApplyCustomData<ServerItemInstanceUnitUserHullCustomData>(customData);
}

void ServerItemInstanceUnitUserHull::SetClientItem()
{
    // Looks up the same definition as the catalog item of this id, so both show the same stats at
    // the same level.
    _hullClientItem = ServerItemComponentLinks::FindHull(id());
    _clientItem = _hullClientItem;
}

float ServerItemInstanceUnitUserHull::GetHealthDisplayValues() const
{
    // Uses the instance's own level, where the catalog's version takes one from the caller.
    return ServerItemComponentLinks::HealthDisplayValue(_hullClientItem, level());
}

float ServerItemInstanceUnitUserHull::GetMovementDisplayValues() const
{
    return ServerItemComponentLinks::MovementDisplayValue(_hullClientItem, level());
}

void ServerItemInstanceUnitUserWeapon::SetCustomData(const std::map<std::string, std::string>& customData)
{
    ApplyCustomData<ServerItemInstanceUnitUserWeaponCustomData>(customData);
}

void ServerItemInstanceUnitUserWeapon::SetClientItem()
{
    // Null when the definitions lack the id, and the attack value below is then 0.
    _weaponClientItem = ServerItemComponentLinks::FindWeapon(id());
    _clientItem = _weaponClientItem;
}

float ServerItemInstanceUnitUserWeapon::GetAttackDisplayValue() const
{
    return ServerItemComponentLinks::AttackDisplayValue(_weaponClientItem, level());
}

void ServerItemInstanceUnitUserCaptain::SetCustomData(const std::map<std::string, std::string>& customData)
{
    ApplyCustomData<ServerItemInstanceUnitUserCaptainCustomData>(customData);
}

void ServerItemInstanceUnitUserCaptain::SetClientItem()
{
    // Captains have no display value here, so the typed pointer only serves code that asks for the
    // captain definition.
    _captainClientItem = ServerItemComponentLinks::FindCaptain(id());
    _clientItem = _captainClientItem;
}

} // namespace sf
