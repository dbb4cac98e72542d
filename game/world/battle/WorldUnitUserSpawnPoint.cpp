/*
 * Runs one user's spawn cycle. Linking a ship subscribes to its kill and destroy events; a kill
 * frees the point, moves it to where the ship sank, leaves wreckage there and starts the respawn
 * that the rules ask for. A countdown goes through the base's delayed spawn, while a revive waits
 * for the area's request, which leads into BeginSpawning. SetUp has to come before the first kill,
 * because the default rules bring nobody back.
 */
#include "game/world/battle/WorldUnitUserSpawnPoint.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/units/UnitDefs.h"
#include "game/world/battle/BattleAnalytics.h"
#include "game/world/units/WorldUnitUserReviveArea.h"

namespace sf
{

void WorldUnitUserSpawnPoint::RegisterType(TypeBuilder<WorldUnitUserSpawnPoint>& type)
{
    RegisterSpawnPointFields(type);
}

void WorldUnitUserSpawnPoint::SetUp(WorldUnitUserData userData, WorldUnitUserSpawnRules rules)
{
    _userData = std::move(userData);
    _rules = std::move(rules);
}

void WorldUnitUserSpawnPoint::Link(WorldUnitUser& occupiedObj)
{
    WorldSpawnPoint::Link(occupiedObj);
    _occupantConnections.push_back(
        occupiedObj.killedEvent().Subscribe([this](WorldUnitUser& unit) { OccupantKilledHandler(unit); }));
    _occupantConnections.push_back(occupiedObj.destroyedEvent().Subscribe([this](WorldUnit&) { Unlink(); }));
}

void WorldUnitUserSpawnPoint::RequestSpawn()
{
    WorldSpawnPoint::RequestSpawn();
    SendBattleAnalyticsEvent(world(), "User Unit Spawned", AnalyticsProperties());
    // The wreckage stays in the battle through the whole wait and goes only when the next ship is
    // requested. On a first spawn the reference is empty and nothing is released.
    if (GameObject* wreck = _wreckageObj.Get())
        AssetLoader::ReleaseInstantiate(wreck);
    _wreckageObj.Reset();
}

void WorldUnitUserSpawnPoint::OccupantKilledHandler(WorldUnitUser& unit)
{
    Unlink();
    // The user comes back where it sank; the controller has released the ship, which stays readable
    // until the end of the frame.
    const glm::vec3 position = unit.position();
    const glm::quat rotation = unit.rotation();
    // Only the heading survives: a ship that sank rolled over and nose down comes back level,
    // facing the same way. The wreckage below gets the full rotation instead.
    transform().SetPositionAndRotation(position, math::FromEuler({0.0f, math::YawOf(rotation * math::kForward), 0.0f}));

    const UnitDefsInfo* defs = UnitDefs::info();
    // Without definitions or a user the hull stays null, which skips the wreckage but not the
    // respawn.
    const ClientItemUnitUserHull* hull =
        defs != nullptr && _userData ? defs->user().hull().GetInfo(_userData->loadout.components.hullId()) : nullptr;
    if (hull != nullptr && !hull->wreckageTemplateReference().key.empty())
        _wreckageObj =
            AssetLoader::InstantiateObject(hull->wreckageTemplateReference(), position, rotation, &gameObject());

    SendBattleAnalyticsEvent(world(), "User Unit Killed", AnalyticsProperties());

    switch (_rules.respawnType)
    {
    case eUserRespawnType::UnitRevive:
        BeginSpawnWithUserRevive();
        break;
    case eUserRespawnType::Countdown:
        BeginSpawningWithDelay(_rules.respawnCountdown);
        break;
    case eUserRespawnType::None:
        break;
    }
}

void WorldUnitUserSpawnPoint::BeginSpawnWithUserRevive()
{
    // Started before the area is created, so it also holds when the template yields no area and
    // the method returns early.
    BeginSpawningWithDelay(0.0f);
    auto* area = AssetLoader::InstantiateObject<WorldUnitUserReviveArea>(
        std::string(kReviveAreaTemplate), transform().position(), transform().rotation(), &gameObject());
    if (area == nullptr)
        return;
    _reviveArea = area;
    area->SetRates(_rules.reviveAreaPercentPerSecond, _rules.reviveAreaMultipleUserMultiplier);
    if (_userData)
        area->SetUsername(_userData->loadout.name);
    _reviveConnection = area->requestSpawnEvent().Subscribe([this] { ReviveAreaRequestSpawnHandler(); });
}

void WorldUnitUserSpawnPoint::ReviveAreaRequestSpawnHandler()
{
    WorldUnitUserReviveArea* area = _reviveArea.Get();
    Json properties = AnalyticsProperties();
    properties["User Count"] = area != nullptr ? area->unitUsersInAreaCount() : 0.0f;
    properties["Is Player In Area"] = area != nullptr && area->IsPlayerUnitInArea();
    SendBattleAnalyticsEvent(world(), "User Unit Revived", properties);
    // The head count and player flag are read above because the area is released next; with no
    // area left they are sent as zero and false.
    _reviveConnection.Disconnect();
    if (area != nullptr)
        AssetLoader::ReleaseInstantiate(&area->gameObject());
    _reviveArea.Reset();
    BeginSpawning(false);
}

Json WorldUnitUserSpawnPoint::AnalyticsProperties() const
{
    return Json{{"Battle Id", _rules.battleId}, {"Is Player", _userData && _userData->isLocalPlayer}};
}

} // namespace sf
