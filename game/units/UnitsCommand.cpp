/*
 * Loads the unit definitions from a catalog and prints what the components are worth at three
 * levels, as text or as one line of JSON. RunUnitsCommand settles the arguments, loads, then hands
 * the definitions to one of the two printers. Both printers sample the stats through AtLevels and
 * WeaponDps, so their figures come from the same rounded values.
 */
#include "game/units/UnitsCommand.h"

#include "engine/assets/AssetCatalog.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefsInfo.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <ostream>

namespace sf
{

namespace
{
// The levels that are sampled. The count is repeated in the array type of AtLevels and Row, and
// the L1, L5 and L10 headings in PrintTable are plain text, so a change here must be carried over
// to them.
constexpr std::array<int, 3> kLevels{1, 5, 10};

// Two decimals: enough to compare, and 1 / 0.8 × 40 reads 50 rather than 49.999996.
double Round2(double value)
{
    // Scales to hundredths, rounds to a whole number and scales back: 33.3333 becomes 3333.33,
    // then 3333, then 33.33.
    return std::round(value * 100.0) / 100.0;
}

template <typename Fn> std::array<double, 3> AtLevels(Fn value)
{
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        values[i] = Round2(value(kLevels[i]));
    return values;
}

// `rateOfFire` is the seconds between shots, so its inverse is shots per second: 0.5 s and 30
// damage give 2 × 30 = 60.
double WeaponDps(const ClientItemUnitUserWeapon& weapon, int level)
{
    // Written as a negated comparison so that NaN also ends here, along with 0 and negative
    // values, and the division below cannot give infinity.
    if (!(weapon.rateOfFire() > 0.0f))
        return 0.0;
    return (1.0 / weapon.rateOfFire()) * weapon.attackData()->GetDisplayValue(level);
}

std::string Row(const std::array<double, 3>& values)
{
    // Three columns of 9 and two spaces make 29 characters, the width PrintTable gives its
    // "health" heading. The g format drops trailing zeros and keeps six significant digits, so
    // 12345.67 shows as 12345.7 here but in full in the JSON.
    return fmt::format("{:>9g} {:>9g} {:>9g}", values[0], values[1], values[2]);
}

void PrintTable(const UnitDefsInfo& info, std::ostream& out)
{
    const std::string levels = fmt::format("{:>9} {:>9} {:>9}", "L1", "L5", "L10");
    out << fmt::format("{:<30} {:<29}   {}\n", "Hull", "health", "speed");
    out << fmt::format("{:<30} {}   {}\n", "", levels, levels);
    for (const auto& hull : info.user().hull().infos())
    {
        const auto health = AtLevels([&](int l) { return hull->healthData()->GetDisplayValue(l); });
        const auto speed = AtLevels([&](int l) { return hull->movementData()->GetDisplayValue(l); });
        out << fmt::format("{:<30} {}   {}\n", hull->id(), Row(health), Row(speed));
    }
    out << fmt::format("\n{:<30} {}\n", "Weapon", "damage per second");
    out << fmt::format("{:<30} {}\n", "", levels);
    for (const auto& weapon : info.user().weapon().infos())
        out << fmt::format("{:<30} {}\n", weapon->id(), Row(AtLevels([&](int l) { return WeaponDps(*weapon, l); })));
    out << fmt::format("\n{:<30} {}\n", "Captain", "ability damage");
    out << fmt::format("{:<30} {}\n", "", levels);
    for (const auto& captain : info.user().captain().infos())
        out << fmt::format("{:<30} {}\n", captain->id(),
                           Row(AtLevels([&](int l) { return captain->attackData()->GetDisplayValue(l); })));
}

void PrintJson(const UnitDefsInfo& info, std::ostream& out)
{
    // Each list starts as an empty array, so a catalog without entries prints [] and not null.
    Json hulls = Json::array();
    for (const auto& hull : info.user().hull().infos())
        hulls.push_back({{"id", hull->id()},
                         {"health", AtLevels([&](int l) { return hull->healthData()->GetDisplayValue(l); })},
                         {"speed", AtLevels([&](int l) { return hull->movementData()->GetDisplayValue(l); })}});
    Json weapons = Json::array();
    for (const auto& weapon : info.user().weapon().infos())
        weapons.push_back({{"id", weapon->id()}, {"dps", AtLevels([&](int l) { return WeaponDps(*weapon, l); })}});
    Json captains = Json::array();
    for (const auto& captain : info.user().captain().infos())
        captains.push_back({{"id", captain->id()},
                            {"damage", AtLevels([&](int l) { return captain->attackData()->GetDisplayValue(l); })}});
    out << Json{{"hulls", hulls}, {"weapons", weapons}, {"captains", captains}}.dump() << "\n";
}
} // namespace

int RunUnitsCommand(const AssetCatalog& catalog, std::span<const std::string> args, std::ostream& out,
                    std::ostream& err)
{
    bool json = false;
    // Arguments are checked before anything is loaded; the first unknown one ends the command, and
    // a repeated --json changes nothing.
    for (const auto& arg : args)
    {
        if (arg == "--json")
        {
            json = true;
            continue;
        }
        err << "units: unknown argument \"" << arg << "\"\nusage: saltfire-sim units [--json]\n";
        return 2;
    }

    // Declared outside the block below because the printers use it after the scope has ended.
    std::shared_ptr<UnitDefsInfo> info;
    {
        // The calls below are given only an asset key, and the catalog reaches this code through
        // the scope alone. It therefore has to span the load and also the FileOf call in the
        // handler.
        UnitCatalogScope scope(catalog);
        try
        {
            info = UnitDefsInfo::FromJson(UnitAssets::LoadJson(UnitDefsInfo::kAssetKey));
        }
        catch (const ContentError& error)
        {
            err << "units: " << UnitAssets::FileOf(UnitDefsInfo::kAssetKey) << ": " << error.what() << "\n";
            return 1;
        }
    }

    if (json)
        PrintJson(*info, out);
    else
        PrintTable(*info, out);
    return 0;
}

} // namespace sf
