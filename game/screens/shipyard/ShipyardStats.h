#pragma once
// What the shipyard shows of a component before and after a change: its stats against the active
// loadout's, the level it is shown at, and which table group its card falls in. Read from the cache alone.

#include "game/units/UnitLoadouts.h"

#include <cstdint>
#include <string>

namespace sf
{

class ServerCachedData;
class ServerCatalogItemUnitUserWeapon;

enum class eScreenShipyardTableGroupType
{
    None = 0,
    Found = 1,
    NotFound = 2,
    ReputationLocked = 3,
};

// A stat and what it is compared with; both are floored before they are compared or shown.
struct ShipyardComparedStat
{
    float value = 0.0f;
    float comparableValue = 0.0f;
};

struct ShipyardLoadoutStats
{
    ShipyardComparedStat speed;
    ShipyardComparedStat health;
    ShipyardComparedStat damage;
    std::string captainId;
    std::int32_t captainLevel = 1;
};

// The level the user holds the component at, or 1 when it is not owned.
std::int32_t GetShownComponentLevel(const ServerCachedData& cache, const std::string& componentId);
// Damage per second the weapon shows at `level`; 0 when it has no definition or no rate of fire.
float GetWeaponDisplayDps(const ServerCatalogItemUnitUserWeapon& weapon, std::int32_t level);
// Speed and health of `hullId`, DPS of `weaponId` and the captain's level, each against the active
// loadout's own (the active hull against itself).
ShipyardLoadoutStats GetShipyardLoadoutStats(const ServerCachedData& cache, const UnitLoadoutComponents& shown,
                                             const UnitLoadoutComponents& active);
// "a", or "a<sprite name=IconStat…Arrow>" when the floored value rises or falls against the comparable.
std::string FormatComparedStat(float value, float comparableValue);

eScreenShipyardTableGroupType GetShipyardTableGroupType(const ServerCachedData& cache, const std::string& componentId);

// Where the k-th card of a group sits, from the group's top centre.
struct ShipyardCardPosition
{
    float x = 0.0f;
    float y = 0.0f;
};
ShipyardCardPosition GetShipyardCardPosition(int index, float titleHeight);
// The group's height for `cardCount` cards, where the last row's tallest card is `lastRowExtra` above the
// standard height.
float GetShipyardGroupHeight(int cardCount, float lastRowExtra, float titleHeight);

} // namespace sf
