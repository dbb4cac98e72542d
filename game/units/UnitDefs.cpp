/*
 * Builds the unit definitions from JSON and answers questions about them while the game runs.
 * Reading has two steps: the user catalogs of hulls, weapons and captains come first, then the NPC
 * section, whose lists of ids are resolved to those same components. The finished record is held
 * per world; loading does not store it, so a caller has to pass it to the setter, and until then
 * the getter returns null. Bad data makes reading throw a content error, while the stat bar,
 * loadout and NPC level lookups log a warning or fall back to a usable value.
 */
#include "game/units/UnitDefs.h"

#include "engine/core/DebugEx.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitLoadouts.h"
#include "game/units/UnitNpcInfo.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{

namespace
{
// A fraction whose denominator is 0 (or not a number) would reach the stat bar as NaN or infinity.
float DisplayFraction(float numerator, float denominator, const char* what)
{
    // The quotient below is not clamped, so a value outside the display range gives a result below
    // 0 or above 1, and callers have to expect that.
    if (denominator == 0.0f || std::isnan(denominator))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitDefs: the {} display range has no width; the stat bar shows 0", what));
        return 0.0f;
    }
    return numerator / denominator;
}

// The components of a bot pool, named by id in the user catalog of their kind.
template <typename TInfo, typename TCatalog>
std::vector<std::shared_ptr<const TInfo>> ResolvePool(const std::vector<std::string>& ids, const TCatalog& catalog,
                                                      LoadContext& ctx)
{
    // The pool keeps the order of the ids, and an id listed twice appears twice. Its entries share
    // ownership with the catalog, so they are the same objects and not copies. If two components
    // had the same id, the first would be taken.
    std::vector<std::shared_ptr<const TInfo>> pool;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        std::shared_ptr<const TInfo> found;
        for (const auto& info : catalog.infos())
            if (info->id() == ids[i])
            {
                found = info;
                break;
            }
        if (found == nullptr)
        {
            // The index is added to the path only for the failure, so that the error names the
            // entry of the pool as well as the pool itself.
            LoadContext::PathStep step(ctx, i);
            ctx.Fail("no component of this kind has the id \"" + ids[i] + "\"");
        }
        pool.push_back(std::move(found));
    }
    return pool;
}

// The NPC record as authored: pools by id, resolved once the user catalogs are read.
struct NpcRecord
{
    SerializedDictionary<int, int> npcLevelBalancing;
    std::vector<std::string> hullInfos;
    std::vector<std::string> weaponInfos;
    std::vector<std::string> captainInfos;

    static void DeclareFields(RecordFields<NpcRecord>& fields)
    {
        fields.Required("npcLevelBalancing", &NpcRecord::npcLevelBalancing)
            .Required("hullInfos", &NpcRecord::hullInfos)
            .Required("weaponInfos", &NpcRecord::weaponInfos)
            .Required("captainInfos", &NpcRecord::captainInfos);
    }
};
} // namespace

float UnitDefsUserHullInfo::GetSpeedDisplayStatPercentageAgainstMax(float speed) const
{
    // On a display range from 10 to 30, a speed of 15 gives 5 / 20 = 0.25, and a speed of 35 gives
    // 1.25.
    return DisplayFraction(speed - static_cast<float>(_displayStatSpeedMin),
                           static_cast<float>(_displayStatSpeedMax - _displayStatSpeedMin), "hull speed");
}

float UnitDefsUserHullInfo::GetHpDisplayStatPercentageAgainstMax(float hp) const
{
    return DisplayFraction(hp - static_cast<float>(_displayStatHealthMin),
                           static_cast<float>(_displayStatHealthMax - _displayStatHealthMin), "hull health");
}

float UnitDefsUserWeaponInfo::GetDpsDisplayStatPercentageAgainstMax(float damage, float rateOfFire) const
{
    // Written as a negated comparison so that NaN is caught along with 0 and negative numbers;
    // `rateOfFire <= 0` would let NaN through to the division.
    if (!(rateOfFire > 0.0f))
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("UnitDefs: a rate of fire of {} has no damage per second; the stat bar shows 0", rateOfFire));
        return 0.0f;
    }
    // The rate of fire is in seconds, so its inverse is the number of shots per second. Damage 10
    // at 0.5 seconds makes 20 damage per second, which on a range from 0 to 40 fills half of the
    // bar.
    return DisplayFraction((1.0f / rateOfFire) * damage - _displayStatDpsMin, _displayStatDpsMax - _displayStatDpsMin,
                           "weapon damage per second");
}

float UnitDefsUserCaptainInfo::GetLevelDisplayStatPercentageAgainstMax(int level) const
{
    // In float: on the range 1..11 level 2 is a tenth, not 0.
    return DisplayFraction(static_cast<float>(level) - static_cast<float>(_displayStatLevelMin),
                           static_cast<float>(_displayStatLevelMax) - static_cast<float>(_displayStatLevelMin),
                           "captain level");
}

// Searches hulls, then weapons, then captains, and returns null when none has the id. Should two
// kinds share an id, the earlier kind would hide the later one; the content check reports such
// ids.
const ClientItemUnitUserComponent* UnitDefsUserInfo::GetComponentInfo(const std::string& id) const
{
    if (const auto* hull = _hull.GetInfo(id))
        return hull;
    if (const auto* weapon = _weapon.GetInfo(id))
        return weapon;
    return _captain.GetInfo(id);
}

// Only the hull is essential: without it there is no result. An unknown weapon or captain leaves
// its pointer null in a result that still counts as valid, so callers must test those two before
// use.
std::optional<UnitLoadoutInfos> UnitDefsUserInfo::ResolveLoadout(const UnitLoadoutComponents& components) const
{
    UnitLoadoutInfos infos;
    infos.hull = _hull.GetInfo(components.hullId());
    if (infos.hull == nullptr)
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("UnitDefs: no hull has the id \"{}\"; the loadout makes no ship", components.hullId()));
        return std::nullopt;
    }
    infos.weapon = _weapon.GetInfo(components.weaponId());
    if (infos.weapon == nullptr)
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("UnitDefs: no weapon has the id \"{}\"; the ship sails without one", components.weaponId()));
    infos.captain = _captain.GetInfo(components.captainId());
    if (infos.captain == nullptr)
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("UnitDefs: no captain has the id \"{}\"; the ship sails without one", components.captainId()));
    return infos;
}

// An exact entry wins. Otherwise a positive level takes the value of the highest key, and 0 or a
// negative level that of the lowest. With 0 -> 1, 1 -> 2 and 2 -> 4, level 7 gives 4 and level -1
// gives 1. A positive level that falls into a gap also gets the highest value, which is why the
// content check wants keys without gaps.
int UnitDefsNpcInfo::GetNpcBalancedLevel(int reputationLevel) const
{
    if (auto value = _npcLevelBalancing.TryGetValue(reputationLevel))
        return *value;
    const auto byKey = _npcLevelBalancing.SortedByKey();
    if (byKey.empty())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "UnitDefs: the NPC level balancing is empty; NPCs are level 1");
        return 1;
    }
    return reputationLevel > 0 ? byKey.rbegin()->second : byKey.begin()->second;
}

// These names are the keys in the JSON file. The content check spells the same names out in the
// places it reports, so a renamed field has to be changed there too.
void UnitDefsUserHullInfo::DeclareFields(RecordFields<UnitDefsUserHullInfo>& fields)
{
    fields.Required("displayStatSpeedMin", &UnitDefsUserHullInfo::_displayStatSpeedMin)
        .Required("displayStatSpeedMax", &UnitDefsUserHullInfo::_displayStatSpeedMax)
        .Required("displayStatSpeedIconReference", &UnitDefsUserHullInfo::_displayStatSpeedIconReference)
        .Required("displayStatHealthMin", &UnitDefsUserHullInfo::_displayStatHealthMin)
        .Required("displayStatHealthMax", &UnitDefsUserHullInfo::_displayStatHealthMax)
        .Required("displayStatHealthIconReference", &UnitDefsUserHullInfo::_displayStatHealthIconReference)
        .Required("infos", &UnitDefsUserHullInfo::_infos);
}

void UnitDefsUserWeaponInfo::DeclareFields(RecordFields<UnitDefsUserWeaponInfo>& fields)
{
    fields.Required("displayStatDpsMin", &UnitDefsUserWeaponInfo::_displayStatDpsMin)
        .Required("displayStatDpsMax", &UnitDefsUserWeaponInfo::_displayStatDpsMax)
        .Required("displayStatDamageIconReference", &UnitDefsUserWeaponInfo::_displayStatDamageIconReference)
        .Required("infos", &UnitDefsUserWeaponInfo::_infos);
}

void UnitDefsUserCaptainInfo::DeclareFields(RecordFields<UnitDefsUserCaptainInfo>& fields)
{
    fields.Required("displayStatLevelMin", &UnitDefsUserCaptainInfo::_displayStatLevelMin)
        .Required("displayStatLevelMax", &UnitDefsUserCaptainInfo::_displayStatLevelMax)
        .Required("infos", &UnitDefsUserCaptainInfo::_infos);
}

void UnitDefsUserInfo::DeclareFields(RecordFields<UnitDefsUserInfo>& fields)
{
    fields.Required("hull", &UnitDefsUserInfo::_hull)
        .Required("weapon", &UnitDefsUserInfo::_weapon)
        .Required("captain", &UnitDefsUserInfo::_captain);
}

// `user` must be fully read before this call, as the pools are looked up in its catalogs. The
// record is first read with plain ids, and only then are the ids replaced by components.
UnitDefsNpcInfo UnitDefsNpcInfo::FromJson(const Json& json, const UnitDefsUserInfo& user, LoadContext& ctx)
{
    NpcRecord record;
    RecordFields<NpcRecord>::Of().Read(record, json, ctx);
    UnitDefsNpcInfo npc;
    npc._npcLevelBalancing = std::move(record.npcLevelBalancing);
    {
        // The braces end this path step before the next pool begins; otherwise an error in the
        // weapon pool would be reported as lying inside the hull pool. The last step needs no
        // braces because nothing is read after it.
        LoadContext::PathStep step(ctx, "hullInfos");
        npc._hullInfos = ResolvePool<ClientItemUnitUserHull>(record.hullInfos, user.hull(), ctx);
    }
    {
        LoadContext::PathStep step(ctx, "weaponInfos");
        npc._weaponInfos = ResolvePool<ClientItemUnitUserWeapon>(record.weaponInfos, user.weapon(), ctx);
    }
    LoadContext::PathStep step(ctx, "captainInfos");
    npc._captainInfos = ResolvePool<ClientItemUnitUserCaptain>(record.captainInfos, user.captain(), ctx);
    return npc;
}

void UnitDefsInfo::DeclareFields(RecordFields<UnitDefsInfo>& fields)
{
    // "npc" is read after the rest: its pools name components of the user catalogs.
    fields.Required("takenDamageFlashColor", &UnitDefsInfo::_takenDamageFlashColor)
        .Required("takenDamageFlashDuration", &UnitDefsInfo::_takenDamageFlashDuration)
        .Required("user", &UnitDefsInfo::_user)
        .Required("npc", [](UnitDefsInfo&, const Json&, LoadContext&) {});
}

std::shared_ptr<UnitDefsInfo> UnitDefsInfo::FromJson(const Json& json)
{
    auto info = std::make_shared<UnitDefsInfo>();
    // No file: the loader puts it in front, and the content check splits the path off the message.
    LoadContext ctx({}, nullptr);
    // Reads everything but the NPC section, which is only declared as required with a reader that
    // does nothing. The lookup of "npc" below relies on this having gone through first.
    RecordFields<UnitDefsInfo>::Of().Read(*info, json, ctx);
    LoadContext::PathStep step(ctx, "npc");
    info->_npc = UnitDefsNpcInfo::FromJson(json["npc"], info->_user, ctx);
    return info;
}

namespace
{
// The slot each world has for its definitions; the pointer is null until SetInfo fills it.
struct LoadedUnitDefs
{
    std::shared_ptr<const UnitDefsInfo> info;
};
} // namespace

// Returns null both when no world is bound and when the bound world has no definitions yet. The
// pointer does not own the record, so it should not be kept across a SetInfo, which may release
// the old one.
const UnitDefsInfo* UnitDefs::info()
{
    World* world = World::bound();
    return world != nullptr ? world->local<LoadedUnitDefs>().info.get() : nullptr;
}

// Does nothing when no world is bound; the record passed in is then simply let go.
void UnitDefs::SetInfo(std::shared_ptr<const UnitDefsInfo> info)
{
    if (World* world = World::bound())
        world->local<LoadedUnitDefs>().info = std::move(info);
}

// Reads a new record on each call and leaves the world untouched. The JSON is fetched outside the
// try, so only errors from parsing the record get the file name put in front here, as in "file:
// path: message".
std::shared_ptr<const UnitDefsInfo> UnitDefs::Load()
{
    const Json json = UnitAssets::LoadJson(UnitDefsInfo::kAssetKey);
    try
    {
        return UnitDefsInfo::FromJson(json);
    }
    catch (const ContentError& error)
    {
        throw ContentError(UnitAssets::FileOf(UnitDefsInfo::kAssetKey) + ": " + error.what());
    }
}

// The content check reads NPC kinds through this same declaration, so a field made required here
// is required there as well.
void UnitNpcInfo::DeclareFields(RecordFields<UnitNpcInfo>& fields)
{
    fields.Required("id", &UnitNpcInfo::_id)
        .Required("rateOfFire", &UnitNpcInfo::_rateOfFire)
        .Required("worldTemplateReference", &UnitNpcInfo::_worldTemplateReference);
}

// Makes a new record on each call and keeps none. Unlike the content check, it hands the file name
// to the reader.
std::shared_ptr<const UnitNpcInfo> UnitNpcInfo::Load(const std::string& key)
{
    const Json json = UnitAssets::LoadJson(key);
    auto info = std::make_shared<UnitNpcInfo>();
    ReadRecord(*info, json, UnitAssets::FileOf(key));
    return info;
}

} // namespace sf
