#pragma once
// Owns every ship of a battle. Spawn points ask for ships; the controller creates them under itself, links
// them back, tracks them and removes them when they sink or their spawn point gives them up, and reports
// each of these to the world screen and the battle mode. Its kill handler runs before the spawn point's,
// because it subscribes to a ship first.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/world/ai/IWorldUnitReviveTargets.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"
#include "game/world/battle/WorldUnitUserSpawnPoint.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace sf
{

class UnitNpcInfo;

class ScreenWorldUnitController final : public Component, public IWorldUnitReviveTargets
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUnitController>& type);

    EventSink<WorldUnitUser&> userCreatedEvent() { return _userCreatedEvent.sink(); }
    EventSink<WorldUnitUser&> userRemovedEvent() { return _userRemovedEvent.sink(); }
    EventSink<WorldUnitUser&> userKilledEvent() { return _userKilledEvent.sink(); }
    EventSink<> playerTakenDamageEvent() { return _playerTakenDamageEvent.sink(); }
    EventSink<float> playerSpecialChargeChangedEvent() { return _playerSpecialChargeChangedEvent.sink(); }
    EventSink<WorldUnitNpc&> npcKilledEvent() { return _npcKilledEvent.sink(); }

    // User i goes to spawn point i and spawns at once; users beyond the spawn points get no ship.
    void ApplyUserDataToUserSpawnPoints(const std::vector<WorldUnitUserData>& userInfos,
                                        const WorldUnitUserSpawnRules& rules);
    bool IsUserSpawnPointAwaitingSpawn(bool isExcludingPlayer) const;
    // The earlier in hierarchy order wins a tie.
    WorldUnitUserSpawnPoint* GetClosestUserSpawnPointAwaitingSpawn(const glm::vec3& position) const override;
    bool IsAwaitingSpawn(const Component& userSpawnPoint) const override;

    // Null when the hull or its template is missing (with a warning).
    WorldUnitUser* CreateUser(const WorldUnitUserData& userData, const glm::vec3& position, const glm::quat& rotation);
    void RemoveUser(WorldUnitUser& userUnit);
    WorldUnitNpc* CreateNpc(std::shared_ptr<const UnitNpcInfo> unitNpcInfo, eUnitTargetGroup unitTargetGroup,
                            int unitLevel, const glm::vec3& position, const glm::quat& rotation);
    void RemoveNpc(WorldUnitNpc& npcUnit);
    // A new ship that would sit in another ship or in land moves to the nearest clear place round its point.
    void MoveClearOfOthers(WorldUnit& unit);

    // The reputation level NPC levels are balanced against (the player's).
    void SetNpcBalanceReputationLevel(int level) { _npcBalanceReputationLevel = level; }
    int GetNpcLevel(const WorldUnitNpcSpawnPoint& spawnPoint) const;

    const std::vector<WorldUnitUserSpawnPoint*>& userSpawnPoints() const { return _userSpawnPoints; }
    const std::vector<WorldUnitNpcSpawnPoint*>& npcSpawnPoints() const { return _npcSpawnPoints; }
    std::vector<WorldUnitUser*> userUnits() const;
    std::vector<WorldUnitNpc*> npcUnits() const;
    WorldUnitUser* playerUnit() const { return _playerUnit.Get(); }
    int userUnitCount() const { return static_cast<int>(_userUnits.size()); }
    int npcUnitCount() const { return static_cast<int>(_npcUnits.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr int kClearSpawnRings = 6;
    static constexpr int kClearSpawnDirections = 8;

    struct TrackedUser
    {
        Ref<WorldUnitUser> unit;
        ScopedConnection killed;
    };
    struct TrackedNpc
    {
        Ref<WorldUnitNpc> unit;
        ScopedConnection killed;
    };

    void UserSpawnRequested(WorldUnitUserSpawnPoint& spawnPoint);
    void NpcSpawnRequested(WorldUnitNpcSpawnPoint& spawnPoint);
    void UserKilledHandler(WorldUnitUser& userUnit);
    void NpcKilledHandler(WorldUnitNpc& npcUnit);

    Event<WorldUnitUser&> _userCreatedEvent;
    Event<WorldUnitUser&> _userRemovedEvent;
    Event<WorldUnitUser&> _userKilledEvent;
    Event<> _playerTakenDamageEvent;
    Event<float> _playerSpecialChargeChangedEvent;
    Event<WorldUnitNpc&> _npcKilledEvent;

    std::vector<WorldUnitUserSpawnPoint*> _userSpawnPoints;
    std::vector<WorldUnitNpcSpawnPoint*> _npcSpawnPoints;
    std::vector<TrackedUser> _userUnits;
    std::vector<TrackedNpc> _npcUnits;
    Ref<WorldUnitUser> _playerUnit;
    ScopedConnection _playerDamageConnection;
    ScopedConnection _playerChargeConnection;
    std::vector<ScopedConnection> _spawnPointConnections;
    int _npcBalanceReputationLevel = 1;
};

} // namespace sf
