/*
 * Models owned inventory items as a small class tree over one copied SDK record. The base keeps
 * that record, a custom data object and an unowned pointer to the component definition; component
 * subclasses narrow the last two to their own types. Conversion hands out pointers to const, while
 * the hooks that fill an instance are protected and non-const, so callers get a finished object
 * they can only read. The component accessors rely on the custom data having been set first.
 */
#pragma once
// The item model of the inventory: each instance wrapped in a class chosen by its item class, with its
// custom data (a map of decimal strings) applied and linked to the component definition of the same id.

#include "game/progression/ServerSdkTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

// Forward declarations are enough here because these types appear only as pointers and references;
// code that looks inside them needs their own headers.
class ClientItemUnitUserCaptain;
class ClientItemUnitUserComponent;
class ClientItemUnitUserHull;
class ClientItemUnitUserWeapon;
class ServerCachedData;

class ServerItemInstanceCustomData
{
public:
    virtual ~ServerItemInstanceCustomData() = default;
    // The base ignores the pairs, so a type without keys of its own accepts whatever map it is
    // given.
    virtual void ApplyKeyValues(const std::map<std::string, std::string>&) {}
};

class ServerItemInstanceUnitUserComponentCustomData : public ServerItemInstanceCustomData
{
public:
    static constexpr const char* _kLevelKey = "level";
    static constexpr const char* _kTokensKey = "tokens";

    // 1 for a new component.
    std::int32_t level = 1;
    // Unspent tokens collected for this component.
    std::int32_t tokens = 0;

    // Throws ServerDataError for a value that is not a 32-bit decimal number.
    void ApplyKeyValues(const std::map<std::string, std::string>& values) override;
};

// This type and the two below add no fields. Level and tokens are inherited, which is what lets
// componentCustomData() use one cast for hulls, weapons and captains alike.
class ServerItemInstanceUnitUserHullCustomData : public ServerItemInstanceUnitUserComponentCustomData
{
};
class ServerItemInstanceUnitUserWeaponCustomData : public ServerItemInstanceUnitUserComponentCustomData
{
};
class ServerItemInstanceUnitUserCaptainCustomData : public ServerItemInstanceUnitUserComponentCustomData
{
};

class ServerItemInstance
{
public:
    virtual ~ServerItemInstance() = default;

    static std::vector<std::shared_ptr<const ServerItemInstance>>
    ConvertItemInstances(const std::vector<SdkItemInstance>& itemInstances);
    static std::shared_ptr<const ServerItemInstance> ConvertItemInstance(const SdkItemInstance& itemInstance);

    // These accessors return references into the instance's own copy of the record, so they stay
    // valid only while the instance lives.
    const std::string& id() const { return _itemInstance.itemId; }
    const std::string& itemClass() const { return _itemInstance.itemClass; }
    const SdkItemInstance& itemInstance() const { return _itemInstance; }
    // Null until a custom data object has been set.
    const ServerItemInstanceCustomData* customData() const { return _customData.get(); }
    const ClientItemUnitUserComponent* clientItem() const { return _clientItem; }

protected:
    virtual void SetCustomData(const std::map<std::string, std::string>& customData);
    // Does nothing here, so an item without a component definition leaves _clientItem null.
    // Component kinds override it.
    virtual void SetClientItem() {}

    SdkItemInstance _itemInstance;
    // Held by its base type. In a component instance it must point to a type derived from
    // ServerItemInstanceUnitUserComponentCustomData, because the accessors downcast it.
    std::shared_ptr<ServerItemInstanceCustomData> _customData;
    // Not owned: the definition must outlive every instance that points to it.
    const ClientItemUnitUserComponent* _clientItem = nullptr;
};

class ServerItemInstanceUnitUserComponent : public ServerItemInstance
{
public:
    const ServerItemInstanceUnitUserComponentCustomData* componentCustomData() const
    {
        // The cast is unchecked and relies on SetCustomData having stored a component type. A null
        // pointer stays null, but level() and tokens() dereference the result, so they need the
        // data to be present.
        return static_cast<const ServerItemInstanceUnitUserComponentCustomData*>(_customData.get());
    }
    const ClientItemUnitUserComponent* componentClientItem() const { return _clientItem; }
    std::int32_t level() const { return componentCustomData()->level; }
    std::int32_t tokens() const { return componentCustomData()->tokens; }

    // The level-ups the tokens pay for, by the catalog item of this component; 0 when the catalog lacks it.
    std::int32_t GetAvailableLevelUpCount(const ServerCachedData& cache) const;

protected:
    void SetCustomData(const std::map<std::string, std::string>& customData) override;
    // TCustomData must derive from the component custom data type, or the cast in
    // componentCustomData() would be invalid.
    template <typename TCustomData> void ApplyCustomData(const std::map<std::string, std::string>& customData);
};

class ServerItemInstanceUnitUserHull : public ServerItemInstanceUnitUserComponent
{
public:
    const ClientItemUnitUserHull* hullClientItem() const { return _hullClientItem; }
    float GetHealthDisplayValues() const;
    float GetMovementDisplayValues() const;

protected:
    void SetCustomData(const std::map<std::string, std::string>& customData) override;
    void SetClientItem() override;

private:
    // The same kind of unowned link as _clientItem, but typed as a hull so that hull code needs no
    // downcast. Null until linked.
    const ClientItemUnitUserHull* _hullClientItem = nullptr;
};

class ServerItemInstanceUnitUserWeapon : public ServerItemInstanceUnitUserComponent
{
public:
    const ClientItemUnitUserWeapon* weaponClientItem() const { return _weaponClientItem; }
    float GetAttackDisplayValue() const;

protected:
    void SetCustomData(const std::map<std::string, std::string>& customData) override;
    void SetClientItem() override;

private:
    // The weapon-typed link, unowned and null until linked.
    const ClientItemUnitUserWeapon* _weaponClientItem = nullptr;
};

class ServerItemInstanceUnitUserCaptain : public ServerItemInstanceUnitUserComponent
{
public:
    const ClientItemUnitUserCaptain* captainClientItem() const { return _captainClientItem; }

protected:
    void SetCustomData(const std::map<std::string, std::string>& customData) override;
    void SetClientItem() override;

private:
    // The captain-typed link, unowned and null until linked.
    const ClientItemUnitUserCaptain* _captainClientItem = nullptr;
};

} // namespace sf
