#pragma once
// One battle in progress and its users, and the world screen's initialise data that carries it.

#include "engine/core/Event.h"
#include "game/content/RandomSource.h"
#include "game/screens/framework/ScreenTypes.h"
#include "game/units/UnitLoadouts.h"
#include "game/world/perks/IWorldPerkUser.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitUser.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class BattleModeClientData;
class BattleModeServerData;
class IWorldPerk;
class PerkData;
class Random;
class UnitDefsNpcInfo;
class World;
struct BotUserData;
struct PlayerUserData;

// One ship owner in a battle: the player, or a bot standing in for another user. Held shared: its ships
// borrow it for its perks.
class BattleUserData final : public IWorldPerkUser, public std::enable_shared_from_this<BattleUserData>
{
public:
    // `hullLevel`, `weaponLevel` and `captainLevel` are the "level" of the three component items. The
    // starting perks of the hull, the weapon and the captain become active here, in that order.
    BattleUserData(std::string userId, UnitLoadout unitLoadout, int hullLevel = 1, int weaponLevel = 1,
                   int captainLevel = 1);
    // A bot of the find-users step: its parts at their custom-data levels, its name as the loadout's.
    static std::shared_ptr<BattleUserData> CreateFromBot(const BotUserData& bot);
    // The player with the own ship at its own levels.
    static std::shared_ptr<BattleUserData> CreateFromPlayer(const PlayerUserData& player);

    const std::string& userId() const { return _userId; }
    const UnitLoadout& unitLoadout() const { return _unitLoadout; }
    // The name shown for the user.
    const std::string& loadoutName() const { return _unitLoadout.name; }
    int hullLevel() const { return _hullLevel; }
    int weaponLevel() const { return _weaponLevel; }
    int captainLevel() const { return _captainLevel; }
    // The user id equals the local user's save id.
    bool IsPlayer(const std::string& localUserId) const { return _userId == localUserId; }
    eWorldUnitControlType GetWorldControlType(const std::string& localUserId) const
    {
        return IsPlayer(localUserId) ? eWorldUnitControlType::Player : eWorldUnitControlType::AI;
    }
    // What the user's ship is built from; the ship borrows this record for its perks.
    WorldUnitUserData ToWorldUnitUserData(const std::string& localUserId) const;
    // A test-harness switch: the player's ship sails under the bots' AI (the simulator, screenshots).
    bool isAutopilot() const { return _isAutopilot; }
    void SetAutopilot(bool isAutopilot) { _isAutopilot = isAutopilot; }

    // The battle this user sails in: its analytics and its seeded random source, and whether this user is
    // the player (only the player's picks are reported). Without it nothing is reported and offers draw
    // from the shared random source.
    void SetBattleWorld(World* world, const std::string& localUserId);

    int perkActiveSelectedCount() const { return _perkActiveSelectedCount; }
    int perkSelectableCount() const override { return _perkSelectableCount; }
    // One more pick owed, then `perkSelectsIncrementedEvent`.
    void IncrementPerkSelectableCount();
    EventSink<BattleUserData&> perkSelectsIncrementedEvent() { return _perkSelectsIncrementedEvent.sink(); }
    // (user, world perk, isSelectedPerk), raised last when a perk becomes active.
    EventSink<BattleUserData&, IWorldPerk&, bool> perkActiveEvent() { return _perkActiveEvent.sink(); }

    // Every active perk, starting perks first; they live for the battle.
    const std::vector<std::shared_ptr<IWorldPerk>>& activePerks() const { return _activePerks; }
    IWorldPerk& TryAddActivePerk(const PerkData& perkData, bool isSelectedPerk) override;
    void TryAddActivePerks(const std::vector<std::shared_ptr<const PerkData>>& perkDatas, bool isSelectedPerk);
    int GetActivePerkCountForId(const std::string& id) const override;
    // Draws from the battle world's random source (see SetBattleWorld).
    std::vector<std::shared_ptr<const PerkData>> GenerateListOfRandomSelectablePerks() const;
    std::vector<std::shared_ptr<const PerkData>> GenerateListOfRandomSelectablePerks(Random& random) const override;

    std::vector<IWorldUnitPerk*> activeUnitPerks() const override;
    ScopedConnection SubscribeUnitPerkActive(std::function<void(IWorldUnitPerk&)> listener) override;

private:
    void AddStartingPerks();

    std::string _userId;
    UnitLoadout _unitLoadout;
    int _hullLevel = 1;
    int _weaponLevel = 1;
    int _captainLevel = 1;
    bool _isAutopilot = false;
    int _perkActiveSelectedCount = 0;
    int _perkSelectableCount = 0;
    std::vector<std::shared_ptr<IWorldPerk>> _activePerks;
    World* _world = nullptr;
    bool _isPlayer = false;
    Event<BattleUserData&> _perkSelectsIncrementedEvent;
    Event<BattleUserData&, IWorldPerk&, bool> _perkActiveEvent;
};

class BattleData
{
public:
    BattleData(std::shared_ptr<const BattleModeServerData> serverBattleData,
               std::vector<std::shared_ptr<BattleUserData>> userDatas)
        : _serverBattleData(std::move(serverBattleData)), _userDatas(std::move(userDatas))
    {
    }
    virtual ~BattleData() = default;

    const std::shared_ptr<const BattleModeServerData>& serverBattleData() const { return _serverBattleData; }
    // In the order they were added, the player first.
    const std::vector<std::shared_ptr<BattleUserData>>& userDatas() const { return _userDatas; }
    BattleUserData* playerUserData(const std::string& localUserId) const;
    virtual std::string GetEndConditionTitle() const { return {}; }

private:
    std::shared_ptr<const BattleModeServerData> _serverBattleData;
    std::vector<std::shared_ptr<BattleUserData>> _userDatas;
};

// Held shared: the results screen still reads it after the world screen has gone.
class ScreenWorldInitialiseData : public IScreenInitialiseData
{
public:
    explicit ScreenWorldInitialiseData(std::shared_ptr<BattleData> battleData) : _battleData(std::move(battleData)) {}
    const std::shared_ptr<BattleData>& battleData() const { return _battleData; }

private:
    std::shared_ptr<BattleData> _battleData;
};

// Bot number `botIndex` of a battle (counting bots only): the battle's forced parts for that index, random
// parts of the NPC pools elsewhere, all at the NPC level balanced to `reputationLevel`, and a name that
// `takenNames` does not hold.
std::shared_ptr<BattleUserData> CreateBattleBotUserData(const BattleModeClientData& battle, std::size_t botIndex,
                                                        const UnitDefsNpcInfo& npc, int reputationLevel,
                                                        const std::vector<std::string>& takenNames,
                                                        RandomSource::Engine& random);

// The world screen's start for a battle of the list: a plunder battle opens the plunder world screen; a
// battle of a kind without a world screen gives nothing.
std::shared_ptr<ScreenWorldInitialiseData>
CreateWorldScreenInitialiseData(std::shared_ptr<const BattleModeServerData> battle,
                                std::vector<std::shared_ptr<BattleUserData>> userDatas);

} // namespace sf
