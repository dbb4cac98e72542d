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
    if (denominator == 0.0f || std::isnan(denominator))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitDefs: the {} display range has no width; the stat bar shows 0", what));
        return 0.0f;
    }
    return numerator / denominator;
}

template <typename TInfo> void ReadInfos(UnitJsonReader& reader, std::vector<std::shared_ptr<const TInfo>>& out)
{
    std::vector<TInfo> infos;
    reader.Required("infos", infos);
    out.clear();
    for (auto& info : infos)
        out.push_back(std::make_shared<const TInfo>(std::move(info)));
}

template <typename TInfo, typename TCatalog>
void ReadPool(UnitJsonReader& reader, const char* key, const TCatalog& catalog,
              std::vector<std::shared_ptr<const TInfo>>& out)
{
    reader.RequiredWith(key,
                        [&](const Json& value)
                        {
                            std::vector<std::string> ids;
                            unitjson::Read(value, ids);
                            out.clear();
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
                                    unitjson::Fail("[" + std::to_string(i) +
                                                   "]: no component of this kind has the id \"" + ids[i] + "\"");
                                out.push_back(std::move(found));
                            }
                        });
}
} // namespace

float UnitDefsUserHullInfo::GetSpeedDisplayStatPercentageAgainstMax(float speed) const
{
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
    if (!(rateOfFire > 0.0f))
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("UnitDefs: a rate of fire of {} has no damage per second; the stat bar shows 0", rateOfFire));
        return 0.0f;
    }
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

const ClientItemUnitUserComponent* UnitDefsUserInfo::GetComponentInfo(const std::string& id) const
{
    if (const auto* hull = _hull.GetInfo(id))
        return hull;
    if (const auto* weapon = _weapon.GetInfo(id))
        return weapon;
    return _captain.GetInfo(id);
}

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

int UnitDefsNpcInfo::GetNpcBalancedLevel(int reputationLevel) const
{
    if (auto value = _npcLevelBalancing.TryGetValue(reputationLevel))
        return *value;
    const auto& byKey = _npcLevelBalancing.dictionary();
    if (byKey.empty())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "UnitDefs: the NPC level balancing is empty; NPCs are level 1");
        return 1;
    }
    return reputationLevel > 0 ? byKey.rbegin()->second : byKey.begin()->second;
}

void from_json(const Json& json, UnitDefsUserHullInfo& out)
{
    UnitJsonReader reader(json);
    reader.Required("displayStatSpeedMin", out._displayStatSpeedMin);
    reader.Required("displayStatSpeedMax", out._displayStatSpeedMax);
    reader.Required("displayStatSpeedIconReference", out._displayStatSpeedIconReference);
    reader.Required("displayStatHealthMin", out._displayStatHealthMin);
    reader.Required("displayStatHealthMax", out._displayStatHealthMax);
    reader.Required("displayStatHealthIconReference", out._displayStatHealthIconReference);
    ReadInfos(reader, out._infos);
    reader.Finish();
}

void from_json(const Json& json, UnitDefsUserWeaponInfo& out)
{
    UnitJsonReader reader(json);
    reader.Required("displayStatDpsMin", out._displayStatDpsMin);
    reader.Required("displayStatDpsMax", out._displayStatDpsMax);
    reader.Required("displayStatDamageIconReference", out._displayStatDamageIconReference);
    ReadInfos(reader, out._infos);
    reader.Finish();
}

void from_json(const Json& json, UnitDefsUserCaptainInfo& out)
{
    UnitJsonReader reader(json);
    reader.Required("displayStatLevelMin", out._displayStatLevelMin);
    reader.Required("displayStatLevelMax", out._displayStatLevelMax);
    ReadInfos(reader, out._infos);
    reader.Finish();
}

void from_json(const Json& json, UnitDefsUserInfo& out)
{
    UnitJsonReader reader(json);
    reader.Required("hull", out._hull);
    reader.Required("weapon", out._weapon);
    reader.Required("captain", out._captain);
    reader.Finish();
}

UnitDefsNpcInfo UnitDefsNpcInfo::FromJson(const Json& json, const UnitDefsUserInfo& user)
{
    UnitDefsNpcInfo npc;
    UnitJsonReader reader(json);
    reader.Required("npcLevelBalancing", npc._npcLevelBalancing);
    ReadPool(reader, "hullInfos", user.hull(), npc._hullInfos);
    ReadPool(reader, "weaponInfos", user.weapon(), npc._weaponInfos);
    ReadPool(reader, "captainInfos", user.captain(), npc._captainInfos);
    reader.Finish();
    return npc;
}

std::shared_ptr<UnitDefsInfo> UnitDefsInfo::FromJson(const Json& json)
{
    auto info = std::make_shared<UnitDefsInfo>();
    UnitJsonReader reader(json);
    reader.Required("takenDamageFlashColor", info->_takenDamageFlashColor);
    reader.Required("takenDamageFlashDuration", info->_takenDamageFlashDuration);
    reader.Required("user", info->_user);
    reader.RequiredWith("npc",
                        [&info](const Json& value) { info->_npc = UnitDefsNpcInfo::FromJson(value, info->_user); });
    reader.Finish();
    return info;
}

namespace
{
struct LoadedUnitDefs
{
    std::shared_ptr<const UnitDefsInfo> info;
};
} // namespace

const UnitDefsInfo* UnitDefs::info()
{
    World* world = World::bound();
    return world != nullptr ? world->local<LoadedUnitDefs>().info.get() : nullptr;
}

void UnitDefs::SetInfo(std::shared_ptr<const UnitDefsInfo> info)
{
    if (World* world = World::bound())
        world->local<LoadedUnitDefs>().info = std::move(info);
}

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

void from_json(const Json& json, UnitNpcInfo& out)
{
    UnitJsonReader reader(json);
    reader.Required("id", out._id);
    reader.Required("rateOfFire", out._rateOfFire);
    reader.Required("worldTemplateReference", out._worldTemplateReference);
    reader.Finish();
}

std::shared_ptr<const UnitNpcInfo> UnitNpcInfo::Load(const std::string& key)
{
    const Json json = UnitAssets::LoadJson(key);
    auto info = std::make_shared<UnitNpcInfo>();
    try
    {
        unitjson::Read(json, *info);
    }
    catch (const ContentError& error)
    {
        throw ContentError(UnitAssets::FileOf(key) + ": " + error.what());
    }
    return info;
}

} // namespace sf
