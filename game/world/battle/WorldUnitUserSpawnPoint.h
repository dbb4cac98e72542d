#pragma once
// Brings one user's ship into the battle and back after it sinks: at the place it sank, after the
// battle's respawn countdown or once allies have filled the revive area it leaves behind.

#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/WorldSpawnPoint.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserReviveArea.h"

#include <optional>
#include <string>

namespace sf
{

// How the battle brings sunk users back (from its definition).
struct WorldUnitUserSpawnRules
{
    std::string battleId;
    eUserRespawnType respawnType = eUserRespawnType::None;
    float respawnCountdown = 0.0f;
    float reviveAreaPercentPerSecond = 10.0f;
    float reviveAreaMultipleUserMultiplier = 1.0f;
};

class WorldUnitUserSpawnPoint final : public WorldSpawnPoint<WorldUnitUser>
{
public:
    static constexpr const char* kReviveAreaTemplate = "UnitUserReviveAreaTemplate";
    static void RegisterType(TypeBuilder<WorldUnitUserSpawnPoint>& type);

    void SetUp(WorldUnitUserData userData, WorldUnitUserSpawnRules rules);
    // Null until the unit controller gives the point a user.
    const WorldUnitUserData* userData() const { return _userData ? &*_userData : nullptr; }
    const WorldUnitUserSpawnRules& rules() const { return _rules; }

    void Link(WorldUnitUser& occupiedObj) override;
    void RequestSpawn() override;

    GameObject* wreckageObj() const { return _wreckageObj.Get(); }
    WorldUnitUserReviveArea* reviveArea() const { return _reviveArea.Get(); }

private:
    void OccupantKilledHandler(WorldUnitUser& unit);
    void BeginSpawnWithUserRevive();
    void ReviveAreaRequestSpawnHandler();
    Json AnalyticsProperties() const;

    std::optional<WorldUnitUserData> _userData;
    WorldUnitUserSpawnRules _rules;
    Ref<GameObject> _wreckageObj;
    Ref<WorldUnitUserReviveArea> _reviveArea;
    ScopedConnection _reviveConnection;
};

} // namespace sf
