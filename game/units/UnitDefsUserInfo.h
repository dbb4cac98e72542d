#pragma once
// The catalogs of user ship components (hulls, weapons, captains), looked up by id, and the ranges that
// scale the shipyard's stat bars. The display fractions are not clamped (the bar clamps), but a range of
// zero width or a rate of fire of 0 or less gives 0 and a warning instead of infinity or NaN.

#include "engine/core/RecordFields.h"
#include "game/units/ClientItemUnitUserCaptain.h"
#include "game/units/ClientItemUnitUserHull.h"
#include "game/units/ClientItemUnitUserWeapon.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class UnitLoadoutComponents;

// Walks `infos` in order: the first definition with exactly this id, or null.
template <typename TInfo>
const TInfo* FindUnitComponentInfo(const std::vector<std::shared_ptr<const TInfo>>& infos, const std::string& id)
{
    for (const auto& info : infos)
        if (info->id() == id)
            return info.get();
    return nullptr;
}

class UnitDefsUserHullInfo
{
public:
    const ClientItemUnitUserHull* GetInfo(const std::string& hullId) const
    {
        return FindUnitComponentInfo(_infos, hullId);
    }
    bool IsIdValid(const std::string& hullId) const { return GetInfo(hullId) != nullptr; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserHull>>& infos() const { return _infos; }

    float GetSpeedDisplayStatPercentageAgainstMax(float speed) const;
    float GetHpDisplayStatPercentageAgainstMax(float hp) const;

    int displayStatSpeedMin() const { return _displayStatSpeedMin; }
    int displayStatSpeedMax() const { return _displayStatSpeedMax; }
    const AssetKey& displayStatSpeedIconReference() const { return _displayStatSpeedIconReference; }
    int displayStatHealthMin() const { return _displayStatHealthMin; }
    int displayStatHealthMax() const { return _displayStatHealthMax; }
    const AssetKey& displayStatHealthIconReference() const { return _displayStatHealthIconReference; }

    static void DeclareFields(RecordFields<UnitDefsUserHullInfo>& fields);

private:
    int _displayStatSpeedMin = 0;
    int _displayStatSpeedMax = 0;
    AssetKey _displayStatSpeedIconReference;
    int _displayStatHealthMin = 0;
    int _displayStatHealthMax = 0;
    AssetKey _displayStatHealthIconReference;
    std::vector<std::shared_ptr<const ClientItemUnitUserHull>> _infos;
};

class UnitDefsUserWeaponInfo
{
public:
    const ClientItemUnitUserWeapon* GetInfo(const std::string& weaponId) const
    {
        return FindUnitComponentInfo(_infos, weaponId);
    }
    bool IsIdValid(const std::string& weaponId) const { return GetInfo(weaponId) != nullptr; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserWeapon>>& infos() const { return _infos; }

    // The shipyard passes the unfloored damage of one hit and the seconds between shots.
    float GetDpsDisplayStatPercentageAgainstMax(float damage, float rateOfFire) const;

    float displayStatDpsMin() const { return _displayStatDpsMin; }
    float displayStatDpsMax() const { return _displayStatDpsMax; }
    const AssetKey& DisplayStatDamageIconReference() const { return _displayStatDamageIconReference; }

    static void DeclareFields(RecordFields<UnitDefsUserWeaponInfo>& fields);

private:
    float _displayStatDpsMin = 0.0f;
    float _displayStatDpsMax = 0.0f;
    AssetKey _displayStatDamageIconReference;
    std::vector<std::shared_ptr<const ClientItemUnitUserWeapon>> _infos;
};

class UnitDefsUserCaptainInfo
{
public:
    const ClientItemUnitUserCaptain* GetInfo(const std::string& captainId) const
    {
        return FindUnitComponentInfo(_infos, captainId);
    }
    bool IsIdValid(const std::string& captainId) const { return GetInfo(captainId) != nullptr; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserCaptain>>& infos() const { return _infos; }

    float GetLevelDisplayStatPercentageAgainstMax(int level) const;

    int displayStatLevelMin() const { return _displayStatLevelMin; }
    int displayStatLevelMax() const { return _displayStatLevelMax; }

    static void DeclareFields(RecordFields<UnitDefsUserCaptainInfo>& fields);

private:
    int _displayStatLevelMin = 0;
    int _displayStatLevelMax = 0;
    std::vector<std::shared_ptr<const ClientItemUnitUserCaptain>> _infos;
};

// The definitions a loadout names. A loadout without a known hull gives no ship at all; an unknown weapon
// or captain leaves the ship without that part.
struct UnitLoadoutInfos
{
    const ClientItemUnitUserHull* hull = nullptr;
    const ClientItemUnitUserWeapon* weapon = nullptr;
    const ClientItemUnitUserCaptain* captain = nullptr;
};

class UnitDefsUserInfo
{
public:
    const UnitDefsUserHullInfo& hull() const { return _hull; }
    const UnitDefsUserWeaponInfo& weapon() const { return _weapon; }
    const UnitDefsUserCaptainInfo& captain() const { return _captain; }

    // Hulls first, then weapons, then captains; null when no catalog holds the id.
    const ClientItemUnitUserComponent* GetComponentInfo(const std::string& id) const;
    // Nothing (and a warning) when the hull is unknown; a warning for each other part that is.
    std::optional<UnitLoadoutInfos> ResolveLoadout(const UnitLoadoutComponents& components) const;

    static void DeclareFields(RecordFields<UnitDefsUserInfo>& fields);

private:
    UnitDefsUserHullInfo _hull;
    UnitDefsUserWeaponInfo _weapon;
    UnitDefsUserCaptainInfo _captain;
};

} // namespace sf
