/*
 * Extends the common spawn point for NPC ships, with a lazily loaded definition, an optional
 * patrol path and a parent link. A point whose direct parent object is also an NPC spawn point
 * depends on it: when the parent's ship is killed, this point's ship is killed as well. Awake
 * finds the parent, OnEnable subscribes to it, and Link connects each new ship.
 */
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"

#include <fmt/format.h>

namespace sf
{

void WorldUnitNpcSpawnPoint::RegisterType(TypeBuilder<WorldUnitNpcSpawnPoint>& type)
{
    RegisterSpawnPointFields(type);
    type.Field("_unitInfo", &WorldUnitNpcSpawnPoint::_unitInfoKey, "the NPC definition to spawn")
        .Field("_targetGroup", &WorldUnitNpcSpawnPoint::_targetGroup, "None, User or Default")
        .Field("_unitLevelOffset", &WorldUnitNpcSpawnPoint::_unitLevelOffset, "added to the NPC balanced level")
        .Field("_pathToFollow", &WorldUnitNpcSpawnPoint::_pathToFollow, "the WorldPath the NPC patrols; may be empty");
}

WorldPath* WorldUnitNpcSpawnPoint::pathToFollow() const
{
    return _pathToFollow.Get();
}

const std::shared_ptr<const UnitNpcInfo>& WorldUnitNpcSpawnPoint::unitInfo()
{
    if (_isUnitInfoLoaded)
        return _unitInfo;
    // Set before loading, so a failed load is not tried again and its warning is not repeated on
    // later calls. The result is then null, as it is for an empty key.
    _isUnitInfoLoaded = true;
    if (_unitInfoKey.key.empty())
        return _unitInfo;
    try
    {
        _unitInfo = UnitNpcInfo::Load(_unitInfoKey.key);
    }
    catch (const ContentError& error)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("{}: no NPC \"{}\": {}", gameObject().Path(), _unitInfoKey.key, error.what()));
    }
    return _unitInfo;
}

void WorldUnitNpcSpawnPoint::Awake()
{
    // Looks only at the direct parent object; a spawn point further up is not found.
    if (GameObject* parent = gameObject().parent())
        _parentSpawnPoint = parent->GetComponent<WorldUnitNpcSpawnPoint>();
}

void WorldUnitNpcSpawnPoint::OnEnable()
{
    if (WorldUnitNpcSpawnPoint* parent = _parentSpawnPoint.Get())
        _parentConnection = parent->occupiedUnitKilledEvent().Subscribe([this] { ParentOccupiedUnitKilledHandler(); });
}

void WorldUnitNpcSpawnPoint::OnDisable()
{
    _parentConnection.Disconnect();
}

void WorldUnitNpcSpawnPoint::Link(WorldUnitNpc& occupiedObj)
{
    WorldSpawnPoint::Link(occupiedObj);
    if (_parentSpawnPoint)
        occupiedObj.MarkAsChild();
    _occupantConnections.push_back(
        occupiedObj.killedEvent().Subscribe([this](WorldUnitNpc&) { OccupantKilledHandler(); }));
    // A ship destroyed without being killed only frees the point: no depleted event is raised and
    // child points keep their ships.
    _occupantConnections.push_back(occupiedObj.destroyedEvent().Subscribe([this](WorldUnit&) { Unlink(); }));
    WorldPath* path = _pathToFollow.Get();
    // Leaves the method when there is no usable path, so linking steps that every ship needs
    // belong above this line.
    if (path == nullptr || !path->IsPathValid())
        return;
    // The root may sit on the AI control object, which is off until the ship's control switches on.
    if (auto* root = occupiedObj.gameObject().GetComponentInChildren<BehaviorTree::Root>(true))
        root->SetData(BehaviorTree::eRootDataKey::DefaultFollowPath, path->path());
}

void WorldUnitNpcSpawnPoint::OccupantKilledHandler()
{
    // Unlinking first leaves the point free when the events go out. Depleted is raised before the
    // killed event, so its listeners run before child points kill their ships.
    Unlink();
    _depletedEvent.Raise(*this);
    _occupiedUnitKilledEvent.Raise();
}

void WorldUnitNpcSpawnPoint::ParentOccupiedUnitKilledHandler()
{
    // A point with no ship at this moment, for instance one still waiting or spawning, has nothing
    // to kill and its spawn goes on.
    WorldUnitNpc* npc = occupied();
    WorldUnitBase* hull = npc != nullptr ? npc->base() : nullptr;
    if (WorldUnitBaseHealth* health = hull != nullptr ? hull->health() : nullptr)
        health->Kill();
}

} // namespace sf
