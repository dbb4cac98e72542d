#pragma once
// One battle in progress and its users, and the world screen's initialise data that carries it.

#include "engine/core/Event.h"
#include "game/screens/framework/ScreenTypes.h"
#include "game/units/UnitLoadouts.h"
#include "game/world/units/WorldUnitTypes.h"
#include "game/world/units/WorldUnitUser.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class BattleModeServerData;
struct BotUserData;

// One ship owner in a battle: the player, or a bot standing in for another user.
class BattleUserData
{
public:
    // `hullLevel`, `weaponLevel` and `captainLevel` are the "level" of the three component items.
    BattleUserData(std::string userId, UnitLoadout unitLoadout, int hullLevel = 1, int weaponLevel = 1,
                   int captainLevel = 1)
        : _userId(std::move(userId)), _unitLoadout(std::move(unitLoadout)), _hullLevel(hullLevel),
          _weaponLevel(weaponLevel), _captainLevel(captainLevel)
    {
    }
    // A bot of the find-users step: its parts at their custom-data levels, its name as the loadout's.
    static std::shared_ptr<BattleUserData> CreateFromBot(const BotUserData& bot);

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
    // What the user's ship is built from.
    WorldUnitUserData ToWorldUnitUserData(const std::string& localUserId) const;

    int perkActiveSelectedCount() const { return _perkActiveSelectedCount; }
    int perkSelectableCount() const { return _perkSelectableCount; }
    // One more pick owed, then `perkSelectsIncrementedEvent`.
    void IncrementPerkSelectableCount();
    EventSink<BattleUserData&> perkSelectsIncrementedEvent() { return _perkSelectsIncrementedEvent.sink(); }

private:
    std::string _userId;
    UnitLoadout _unitLoadout;
    int _hullLevel = 1;
    int _weaponLevel = 1;
    int _captainLevel = 1;
    int _perkActiveSelectedCount = 0;
    int _perkSelectableCount = 0;
    Event<BattleUserData&> _perkSelectsIncrementedEvent;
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

// The world screen's start for a battle of the list: a plunder battle opens the plunder world screen; a
// battle of a kind without a world screen gives nothing.
std::shared_ptr<ScreenWorldInitialiseData>
CreateWorldScreenInitialiseData(std::shared_ptr<const BattleModeServerData> battle,
                                std::vector<std::shared_ptr<BattleUserData>> userDatas);

} // namespace sf
