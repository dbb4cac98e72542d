/*
 * Turns bot and player records into battle users, keeps the perks each user gathers, and wraps a
 * battle with its users for the world screen. Both factories end in the one constructor, which
 * adds the starting perks through TryAddActivePerk, the same path a later pick takes, so the list,
 * the counters and the event stay in step. Starting perks are therefore active before anyone can
 * subscribe or SetBattleWorld can be called; a listener has to read them from activeUnitPerks.
 */
#include "game/world/battle/BattleData.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleAnalytics.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/perks/PerkData.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/WorldPerk.h"

#include <fmt/format.h>

#include <charconv>

namespace sf
{

namespace
{

// The level is stored as text. A missing key, text without a leading number or a number too large
// for int leaves the 1, since from_chars writes only on success; "12" gives 12, "7x" gives 7, and
// "0" or "-3" is raised to 1.
int ComponentLevel(const BotUserComponent& component)
{
    int level = 1;
    const auto found = component.customData.find(UserDefs::kCustomDataLevelKey);
    if (found == component.customData.end())
        return level;
    const std::string& text = found->second;
    std::from_chars(text.data(), text.data() + text.size(), level);
    return level < 1 ? 1 : level;
}

const ClientItemUnitUserComponent* FindComponent(const UnitDefsInfo& units, eUnitUserComponentType type,
                                                 const std::string& id)
{
    switch (type)
    {
    case eUnitUserComponentType::Hull:
        return units.user().hull().GetInfo(id);
    case eUnitUserComponentType::Weapon:
        return units.user().weapon().GetInfo(id);
    case eUnitUserComponentType::Captain:
        return units.user().captain().GetInfo(id);
    case eUnitUserComponentType::None:
        break;
    }
    return nullptr;
}

} // namespace

BattleUserData::BattleUserData(std::string userId, UnitLoadout unitLoadout, int hullLevel, int weaponLevel,
                               int captainLevel)
    : _userId(std::move(userId)), _unitLoadout(std::move(unitLoadout)), _hullLevel(hullLevel),
      _weaponLevel(weaponLevel), _captainLevel(captainLevel)
{
    AddStartingPerks();
}

void BattleUserData::AddStartingPerks()
{
    const UnitDefsInfo* units = UnitDefs::info();
    const PerkDefs* perks = World::boundService<const PerkDefs>();
    // The definitions must be up before a user is created: without them the user is still made,
    // but has no starting perks and gets none later.
    if (units == nullptr || perks == nullptr)
        return;
    const std::pair<eUnitUserComponentType, std::string> components[] = {
        {eUnitUserComponentType::Hull, _unitLoadout.components.hullId()},
        {eUnitUserComponentType::Weapon, _unitLoadout.components.weaponId()},
        {eUnitUserComponentType::Captain, _unitLoadout.components.captainId()},
    };
    for (const auto& [type, id] : components)
    {
        const ClientItemUnitUserComponent* component = FindComponent(*units, type, id);
        // An id that names no component is passed over, and the other parts still add their perks.
        if (component == nullptr)
            continue;
        for (const std::string& perkId : component->startingPerks())
        {
            if (std::shared_ptr<const PerkData> perk = perks->GetPerkData(perkId))
                TryAddActivePerk(*perk, false);
            else
                DebugEx::LogWarning(
                    DebugLoggerChannels::kGeneral,
                    fmt::format("BattleUserData: \"{}\" starts with the perk \"{}\", which is no perk", id, perkId));
        }
    }
}

std::shared_ptr<BattleUserData> BattleUserData::CreateFromBot(const BotUserData& bot)
{
    UnitLoadout loadout(bot.loadoutName.value_or(std::string{}),
                        UnitLoadoutComponents(bot.hull.itemId, bot.weapon.itemId, bot.captain.itemId));
    return std::make_shared<BattleUserData>(bot.userId, std::move(loadout), ComponentLevel(bot.hull),
                                            ComponentLevel(bot.weapon), ComponentLevel(bot.captain));
}

std::shared_ptr<BattleUserData> BattleUserData::CreateFromPlayer(const PlayerUserData& player)
{
    return std::make_shared<BattleUserData>(player.userId, player.unitLoadout, player.hullLevel, player.weaponLevel,
                                            player.captainLevel);
}

WorldUnitUserData BattleUserData::ToWorldUnitUserData(const std::string& localUserId) const
{
    WorldUnitUserData data;
    data.userId = _userId;
    // Worked out from the argument, not read from _isPlayer, which stays false until
    // SetBattleWorld has run.
    data.isLocalPlayer = IsPlayer(localUserId);
    data.isAutopilot = _isAutopilot;
    data.loadout = _unitLoadout;
    data.hullLevel = _hullLevel;
    data.weaponLevel = _weaponLevel;
    data.captainLevel = _captainLevel;
    // A record not held shared lends no perks (its ships would outlive it).
    data.perks = std::const_pointer_cast<BattleUserData>(weak_from_this().lock());
    return data;
}

void BattleUserData::SetBattleWorld(World* world, const std::string& localUserId)
{
    // Borrowed, so it must be valid whenever a pick or an offer is made. Null detaches the user:
    // picks go unreported and offers use the bound world.
    _world = world;
    _isPlayer = IsPlayer(localUserId);
}

void BattleUserData::IncrementPerkSelectableCount()
{
    // Raised before the event, so listeners read the new count.
    ++_perkSelectableCount;
    _perkSelectsIncrementedEvent.Raise(*this);
}

IWorldPerk& BattleUserData::TryAddActivePerk(const PerkData& perkData, bool isSelectedPerk)
{
    // Adds without any check. The activeMaxCount limit is applied when offers are drawn, and a
    // caller passing isSelectedPerk should have a pick owed, as the owed count drops by one
    // regardless. The returned reference stays good because the perk is kept in _activePerks, from
    // which nothing is removed.
    std::shared_ptr<IWorldPerk> worldPerk = perkData.GenerateWorldPerk();
    _activePerks.push_back(worldPerk);
    if (isSelectedPerk)
    {
        ++_perkActiveSelectedCount;
        --_perkSelectableCount;
        // The new pick is already in both figures below: with 3 unselected perks and a second
        // pick, the list holds 5 and 5 - 2 reports 3 as the starting count.
        if (_isPlayer && _world != nullptr)
            SendBattleAnalyticsEvent(
                *_world, "Battle Perk Selected",
                Json{{"Perk Id", perkData.id()},
                     {"Battle Perk Starting Count", static_cast<int>(_activePerks.size()) - _perkActiveSelectedCount},
                     {"Battle Perk Selected Count", _perkActiveSelectedCount}});
    }
    _perkActiveEvent.Raise(*this, *worldPerk, isSelectedPerk);
    return *worldPerk;
}

void BattleUserData::TryAddActivePerks(const std::vector<std::shared_ptr<const PerkData>>& perkDatas,
                                       bool isSelectedPerk)
{
    // Null entries are skipped.
    for (const auto& perk : perkDatas)
        if (perk != nullptr)
            TryAddActivePerk(*perk, isSelectedPerk);
}

int BattleUserData::GetActivePerkCountForId(const std::string& id) const
{
    int count = 0;
    // The same perk taken twice is two entries, so this count is how often the user holds it.
    for (const auto& perk : _activePerks)
        count += perk->perkData().id() == id ? 1 : 0;
    return count;
}

std::vector<std::shared_ptr<const PerkData>> BattleUserData::GenerateListOfRandomSelectablePerks() const
{
    // The battle's own world comes first, so that its seeded source decides the offer; with no
    // world at all the offer is empty.
    World* world = _world != nullptr ? _world : World::bound();
    if (world == nullptr)
        return {};
    return GenerateListOfRandomSelectablePerks(Random::Of(*world));
}

std::vector<std::shared_ptr<const PerkData>> BattleUserData::GenerateListOfRandomSelectablePerks(Random& random) const
{
    // First the perks the user may still take: one with an activeMaxCount of 2 stays in while held
    // once and drops out when held twice.
    std::vector<std::shared_ptr<const PerkData>> kept;
    if (const PerkDefs* perks = World::boundService<const PerkDefs>())
        for (const auto& perk : perks->perkDatas())
            if (GetActivePerkCountForId(perk->id()) < perk->activeMaxCount())
                kept.push_back(perk);
    std::vector<std::shared_ptr<const PerkData>> offered;
    // Draws without putting back, so no entry is offered twice. When fewer than kPerkSelectorCount
    // remain, the offer is simply shorter, down to empty.
    while (!kept.empty() && offered.size() < static_cast<std::size_t>(kPerkSelectorCount))
    {
        // Relies on Range leaving out its upper bound: with 5 left, the index must be 0 to 4.
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(kept.size())));
        offered.push_back(kept[index]);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return offered;
}

std::vector<IWorldUnitPerk*> BattleUserData::activeUnitPerks() const
{
    // A snapshot of borrowed pointers, valid while this record lives; perks added later are not in
    // it.
    std::vector<IWorldUnitPerk*> perks;
    for (const auto& perk : _activePerks)
        perks.push_back(perk.get());
    return perks;
}

ScopedConnection BattleUserData::SubscribeUnitPerkActive(std::function<void(IWorldUnitPerk&)> listener)
{
    // Reports only perks that become active after the call and hides the user and the selected
    // flag from the listener. Read activeUnitPerks as well to cover the earlier ones.
    return _perkActiveEvent.Subscribe([listener = std::move(listener)](BattleUserData&, IWorldPerk& perk, bool)
                                      { listener(perk); });
}

BattleUserData* BattleData::playerUserData(const std::string& localUserId) const
{
    // Gives null when the local user is not in the battle; the entries themselves must not be
    // null.
    for (const auto& user : _userDatas)
        if (user->IsPlayer(localUserId))
            return user.get();
    return nullptr;
}

namespace
{
std::optional<std::string> ForcedPart(const std::string& id)
{
    // An empty id means the part is not forced, so a loadout can fix the weapon alone and leave
    // the hull and the captain to the pools.
    if (id.empty())
        return std::nullopt;
    return id;
}

template <typename TInfo> std::vector<std::string> Ids(const std::vector<std::shared_ptr<const TInfo>>& infos)
{
    std::vector<std::string> ids;
    for (const auto& info : infos)
        ids.push_back(info->id());
    return ids;
}
} // namespace

std::shared_ptr<BattleUserData> CreateBattleBotUserData(const BattleModeClientData& battle, std::size_t botIndex,
                                                        const UnitDefsNpcInfo& npc, int reputationLevel,
                                                        const std::vector<std::string>& takenNames,
                                                        RandomSource::Engine& random)
{
    const BotUserPools pools{Ids(npc.hullInfos()), Ids(npc.weaponInfos()), Ids(npc.captainInfos()),
                             npc.GetNpcBalancedLevel(reputationLevel)};
    // Kept in a local because the call below takes a plain pointer to it; an index without a
    // forced loadout passes null.
    std::optional<BotForcedLoadout> forced;
    if (const auto* fixed = battle.GetForcedBotUnitLoadoutForIndex(botIndex))
        forced = BotForcedLoadout{ForcedPart(fixed->_hull), ForcedPart(fixed->_weapon), ForcedPart(fixed->_captain)};
    return BattleUserData::CreateFromBot(
        UserDefs::GetRandomBotUserData(pools, forced ? &*forced : nullptr, takenNames, random));
}

std::shared_ptr<ScreenWorldInitialiseData>
CreateWorldScreenInitialiseData(std::shared_ptr<const BattleModeServerData> battle,
                                std::vector<std::shared_ptr<BattleUserData>> userDatas)
{
    // Both the declared battle type and the actual class must be plunder; a null battle, another
    // type or a mismatch of the two gives null.
    if (battle == nullptr || battle->clientBattleType != eBattleType::Plunder)
        return nullptr;
    auto plunder = std::dynamic_pointer_cast<const BattleModePlunderServerData>(battle);
    if (plunder == nullptr)
        return nullptr;
    return std::make_shared<ScreenWorldPlunderInitialiseData>(
        std::make_shared<BattlePlunderData>(std::move(plunder), std::move(userDatas)));
}

} // namespace sf
