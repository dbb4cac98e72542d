#pragma once
// A user's ship (the player's or a bot user's): a hull template onto which the loadout's weapon and
// captain are mounted at set-up. Every user ship is in the User group.

#include "game/units/UnitLoadouts.h"
#include "game/world/units/IWorldUnitUserPerks.h"
#include "game/world/units/WorldUnit.h"

#include <memory>
#include <string>

namespace sf
{

class GameObject;
class WorldUnitUIUser;

// What a user ship is built from (the battle's user record carries it).
struct WorldUnitUserData
{
    std::string userId;
    // The player's own ship is steered by input, every other by the AI.
    bool isLocalPlayer = false;
    // Test harnesses and the simulator: the player's ship sails under the bots' AI instead of input.
    bool isAutopilot = false;
    UnitLoadout loadout;
    int hullLevel = 1;
    int weaponLevel = 1;
    int captainLevel = 1;
    // The user's perks; the user record outlives its ships, so a ship only borrows it. Empty: no perks.
    std::weak_ptr<IWorldUnitUserPerks> perks;

    eWorldUnitControlType GetWorldControlType() const
    {
        return isLocalPlayer && !isAutopilot ? eWorldUnitControlType::Player : eWorldUnitControlType::AI;
    }
};

class WorldUnitUser : public WorldUnit
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUser>& type);

    EventSink<WorldUnitUser&> killedEvent() { return _killedEvent.sink(); }

    void SetUp(WorldUnitUserData userData);
    // Replace what is mounted; an id missing from the catalog mounts nothing, with a warning.
    void CreateWeapon(eWorldUnitControlType controlType, const std::string& weaponId, int weaponLevel);
    void CreateCaptain(eWorldUnitControlType controlType, const std::string& captainId, int specialLevel);

    const WorldUnitUserData& userData() const { return _userData; }
    WorldUnitUserCaptain* captain() const;
    WorldUnitUIUser* ui() const;
    bool isLocalPlayer() const { return _userData.isLocalPlayer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseWeapon();
    void ReleaseCaptain();

    Event<WorldUnitUser&> _killedEvent;
    Ref<GameObject> _weaponMount;
    Ref<GameObject> _specialMount;
    Ref<WorldUnitUIUser> _ui;
    Ref<WorldUnitUserCaptain> _captain;
    WorldUnitUserData _userData;
    ScopedConnection _killConnection;
    ScopedConnection _ammoConnection;
    ScopedConnection _noAmmoConnection;
    // Only SetUp makes it; disabling the ship drops it for good.
    ScopedConnection _perkConnection;
};

} // namespace sf
