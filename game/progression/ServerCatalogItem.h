#pragma once
// The item model of the catalog: each catalog item wrapped in a class chosen by its item class ("Hull",
// "Weapon", "Captain", anything else the base), with its custom data parsed and linked to the component
// definition of the same id.

#include "game/progression/ServerJson.h"
#include "game/progression/ServerSdkTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

class ClientItemUnitUserCaptain;
class ClientItemUnitUserComponent;
class ClientItemUnitUserHull;
class ClientItemUnitUserWeapon;

class ServerCatalogItemCustomData
{
public:
    virtual ~ServerCatalogItemCustomData() = default;
};

struct ServerCatalogItemUnitUserComponentCustomDataLevel
{
    std::int32_t requiredTokens = 0;
    std::int32_t requiredGold = 0;

    friend void ReadServerValue(const Json& value, ServerCatalogItemUnitUserComponentCustomDataLevel& out);
};

class ServerCatalogItemUnitUserComponentCustomData : public ServerCatalogItemCustomData
{
public:
    // Reputation level from which droptables can give this component.
    std::int32_t dropTableUnlockReputationLevel = 0;
    std::int32_t rarity = 0;
    // The cost of reaching each level from 2 up; level 1 has no entry.
    std::map<std::int32_t, ServerCatalogItemUnitUserComponentCustomDataLevel> levels;

    // The largest level key, at least 1.
    std::int32_t GetMaxLevel() const;
    // -1 when the level has no entry.
    std::int32_t GetRequiredTokensForLevel(std::int32_t level) const;
    std::int32_t GetRequiredGoldForLevel(std::int32_t level) const;
    // How many level-ups in a row the tokens alone pay for; gold is not considered. A gap in the levels
    // ends the run there.
    std::int32_t GetAllAvailableLevels(std::int32_t currentLevel, std::int32_t currentTokens) const;

    // "levels" is required.
    friend void ReadServerValue(const Json& value, ServerCatalogItemUnitUserComponentCustomData& out);
};

class ServerCatalogItemUnitUserHullCustomData : public ServerCatalogItemUnitUserComponentCustomData
{
};
class ServerCatalogItemUnitUserWeaponCustomData : public ServerCatalogItemUnitUserComponentCustomData
{
};
class ServerCatalogItemUnitUserCaptainCustomData : public ServerCatalogItemUnitUserComponentCustomData
{
};

class ServerCatalogItem
{
public:
    virtual ~ServerCatalogItem() = default;

    // Throws ServerDataError when an item's custom data cannot be read.
    static std::vector<std::shared_ptr<const ServerCatalogItem>>
    ConvertCatalogItems(const std::vector<SdkCatalogItem>& catalogItems);
    static std::shared_ptr<const ServerCatalogItem> ConvertCatalogItem(const SdkCatalogItem& catalogItem);

    const std::string& id() const { return _catalogItem.itemId; }
    const SdkCatalogItem& catalogItem() const { return _catalogItem; }
    // Null when the item had no custom data.
    const ServerCatalogItemCustomData* customData() const { return _customData.get(); }
    // The component definition; null for the base class or a missing definition.
    const ClientItemUnitUserComponent* clientItem() const { return _clientItem; }
    const std::string& GetItemClass() const { return _catalogItem.itemClass; }
    bool IsTagged(const std::string& tag) const;

protected:
    virtual void SetCustomData(const std::string& customData);
    virtual void SetClientItem() {}

    SdkCatalogItem _catalogItem;
    std::shared_ptr<const ServerCatalogItemCustomData> _customData;
    const ClientItemUnitUserComponent* _clientItem = nullptr;
};

class ServerCatalogItemUnitUserComponent : public ServerCatalogItem
{
public:
    const ServerCatalogItemUnitUserComponentCustomData* componentCustomData() const
    {
        return static_cast<const ServerCatalogItemUnitUserComponentCustomData*>(_customData.get());
    }
    const ClientItemUnitUserComponent* componentClientItem() const { return _clientItem; }

protected:
    void SetCustomData(const std::string& customData) override;
    template <typename TCustomData> void ReadCustomData(const std::string& customData);
};

class ServerCatalogItemUnitUserHull : public ServerCatalogItemUnitUserComponent
{
public:
    const ServerCatalogItemUnitUserHullCustomData* hullCustomData() const
    {
        return static_cast<const ServerCatalogItemUnitUserHullCustomData*>(_customData.get());
    }
    const ClientItemUnitUserHull* hullClientItem() const { return _hullClientItem; }
    // 0 without a definition.
    float GetHealthDisplayValues(int level) const;
    float GetMovementDisplayValues(int level) const;

protected:
    void SetCustomData(const std::string& customData) override;
    void SetClientItem() override;

private:
    const ClientItemUnitUserHull* _hullClientItem = nullptr;
};

class ServerCatalogItemUnitUserWeapon : public ServerCatalogItemUnitUserComponent
{
public:
    const ServerCatalogItemUnitUserWeaponCustomData* weaponCustomData() const
    {
        return static_cast<const ServerCatalogItemUnitUserWeaponCustomData*>(_customData.get());
    }
    const ClientItemUnitUserWeapon* weaponClientItem() const { return _weaponClientItem; }
    float GetAttackDisplayValue(int level) const;

protected:
    void SetCustomData(const std::string& customData) override;
    void SetClientItem() override;

private:
    const ClientItemUnitUserWeapon* _weaponClientItem = nullptr;
};

class ServerCatalogItemUnitUserCaptain : public ServerCatalogItemUnitUserComponent
{
public:
    const ServerCatalogItemUnitUserCaptainCustomData* captainCustomData() const
    {
        return static_cast<const ServerCatalogItemUnitUserCaptainCustomData*>(_customData.get());
    }
    const ClientItemUnitUserCaptain* captainClientItem() const { return _captainClientItem; }

protected:
    void SetCustomData(const std::string& customData) override;
    void SetClientItem() override;

private:
    const ClientItemUnitUserCaptain* _captainClientItem = nullptr;
};

} // namespace sf
