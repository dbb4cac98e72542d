/*
 * Computes what the shipyard displays from cached catalog and inventory data, without touching any
 * UI. Loadout stats are built by looking up the shown and the active components at their shown
 * levels and pairing the results, which FormatComparedStat can then turn into text. Separate
 * helpers sort a component into a table group and lay out cards in a three-column grid; the card
 * position and group height share the same constants and must change together.
 */
#include "game/screens/shipyard/ShipyardStats.h"

#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemInstance.h"
#include "game/units/ClientItemUnitUserWeapon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{
constexpr float kPadding = 10.0f;
constexpr float kSpacing = 30.0f;
constexpr float kCardWidth = 360.0f;
constexpr float kCardHeight = 340.0f;
constexpr int kColumnCount = 3;

struct HullStats
{
    float speed = 0.0f;
    float health = 0.0f;
};

// An id with no hull in the catalog gives zero speed and health, so a comparison against it still
// works.
HullStats HullAt(const ServerCachedData& cache, const std::string& hullId)
{
    const auto item = cache.GetCatalogItem<ServerCatalogItemUnitUserHull>(hullId);
    if (item == nullptr)
        return {};
    const int level = GetShownComponentLevel(cache, hullId);
    return {item->GetMovementDisplayValues(level), item->GetHealthDisplayValues(level)};
}

float DpsOf(const ServerCachedData& cache, const std::string& weaponId)
{
    const auto item = cache.GetCatalogItem<ServerCatalogItemUnitUserWeapon>(weaponId);
    return item ? GetWeaponDisplayDps(*item, GetShownComponentLevel(cache, weaponId)) : 0.0f;
}
} // namespace

float GetWeaponDisplayDps(const ServerCatalogItemUnitUserWeapon& weapon, std::int32_t level)
{
    const ClientItemUnitUserWeapon* definition = weapon.weaponClientItem();
    // A rate of fire of 0 is a content fault the content check reports; show nothing rather than infinity.
    if (definition == nullptr || definition->rateOfFire() <= 0.0f)
        return 0.0f;
    // The rate of fire acts as seconds per shot: 0.5 with a display attack of 40 gives 2 * 40 =
    // 80.
    return (1.0f / definition->rateOfFire()) * weapon.GetAttackDisplayValue(level);
}

std::int32_t GetShownComponentLevel(const ServerCachedData& cache, const std::string& componentId)
{
    const auto owned = cache.GetInventoryItem<ServerItemInstanceUnitUserComponent>(componentId);
    return owned ? owned->level() : 1;
}

ShipyardLoadoutStats GetShipyardLoadoutStats(const ServerCachedData& cache, const UnitLoadoutComponents& shown,
                                             const UnitLoadoutComponents& active)
{
    const HullStats activeHull = HullAt(cache, active.hullId());
    // An unchanged hull reuses the values already computed, so both sides are identical and no
    // arrow appears; the weapon below is handled the same way.
    const HullStats shownHull = shown.hullId() == active.hullId() ? activeHull : HullAt(cache, shown.hullId());
    const float activeDps = DpsOf(cache, active.weaponId());
    const float shownDps = shown.weaponId() == active.weaponId() ? activeDps : DpsOf(cache, shown.weaponId());
    ShipyardLoadoutStats stats;
    stats.speed = {shownHull.speed, activeHull.speed};
    stats.health = {shownHull.health, activeHull.health};
    stats.damage = {shownDps, activeDps};
    stats.captainId = shown.captainId();
    stats.captainLevel = GetShownComponentLevel(cache, shown.captainId());
    return stats;
}

std::string FormatComparedStat(float value, float comparableValue)
{
    // Compared after flooring so that an arrow appears only when the printed number differs too.
    const auto a = static_cast<long long>(std::floor(value));
    const auto b = static_cast<long long>(std::floor(comparableValue));
    if (a == b)
        return fmt::format("{}", a);
    return fmt::format("{}<sprite name={}>", a, a > b ? "IconStatIncreaseArrow" : "IconStatDecreaseArrow");
}

eScreenShipyardTableGroupType GetShipyardTableGroupType(const ServerCachedData& cache, const std::string& componentId)
{
    // Ownership is tested first, so an owned component counts as Found even when its unlock level
    // is above the current reputation.
    if (cache.FindInventoryItem(componentId) != nullptr)
        return eScreenShipyardTableGroupType::Found;
    const auto item = cache.GetCatalogItem<ServerCatalogItemUnitUserComponent>(componentId);
    const auto* custom = item ? item->componentCustomData() : nullptr;
    // Reaching the level exactly unlocks it: with an unlock level of 5, level 4 is
    // ReputationLocked and level 5 is NotFound. A component without custom data also ends up as
    // NotFound.
    if (custom != nullptr && cache.currentReputationLevel() < custom->dropTableUnlockReputationLevel)
        return eScreenShipyardTableGroupType::ReputationLocked;
    return eScreenShipyardTableGroupType::NotFound;
}

ShipyardCardPosition GetShipyardCardPosition(int index, float titleHeight)
{
    const int column = index % kColumnCount;
    const int row = index / kColumnCount;
    // Column 1 is the centre, at x 0. Index 4 with a title height of 50 is column 1, row 1: x is 0
    // and y is -370 - 10 - 50 = -430.
    return {static_cast<float>(column - 1) * (kCardWidth + kSpacing),
            -(static_cast<float>(row) * (kCardHeight + kSpacing)) - kPadding - titleHeight};
}

float GetShipyardGroupHeight(int cardCount, float lastRowExtra, float titleHeight)
{
    // Rounds up, so 3 cards take one row and 4 take two.
    const int rows = (cardCount + kColumnCount - 1) / kColumnCount;
    if (rows == 0)
        return titleHeight;
    // Each row counts a card plus a spacing, though the last needs none, and padding is due above
    // and below: 20 - 30 leaves the single -10. That shortcut holds only while kSpacing is three
    // times kPadding. Two rows with a title of 50 and no extra give 740 - 10 + 50 = 780.
    return std::max(0.0f, lastRowExtra) + (kCardHeight + kSpacing) * static_cast<float>(rows) - kPadding + titleHeight;
}

} // namespace sf
