/*
 * Creates, tracks and removes the ships of a battle, for users and NPCs alike. Spawn points found
 * in Awake ask for ships by event; the request handlers gather what is needed and call CreateUser
 * or CreateNpc, which place the ship clear of others, set it up and record it with a subscription
 * to its death. A death comes back through the killed handlers, which remove the ship and then
 * tell the listeners. The local player's ship also has its damage and special charge passed on.
 * Requests are heard only between OnEnable and OnDisable, so users should be handed to the points
 * in that time.
 */
#include "game/world/battle/ScreenWorldUnitController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitUserCaptain.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace sf
{

void ScreenWorldUnitController::RegisterType(TypeBuilder<ScreenWorldUnitController>&) {}

// Both lists of points are filled once here; OnEnable and the queries below work on them. The
// controller also offers itself as the world's revive target service until OnDestroy.
void ScreenWorldUnitController::Awake()
{
    gameObject().GetComponentsInChildren(_userSpawnPoints, true);
    gameObject().GetComponentsInChildren(_npcSpawnPoints, true);
    world().SetService<IWorldUnitReviveTargets>(this);
}

// Two connections for each point, all dropped in OnDisable, so enabling again does not create two
// ships for one request.
void ScreenWorldUnitController::OnEnable()
{
    for (WorldUnitUserSpawnPoint* point : _userSpawnPoints)
    {
        _spawnPointConnections.push_back(
            point->requestSpawnEvent().Subscribe([this, point](auto&) { UserSpawnRequested(*point); }));
        _spawnPointConnections.push_back(
            point->requestDespawnEvent().Subscribe([this](auto&, WorldUnitUser& unit) { RemoveUser(unit); }));
    }
    for (WorldUnitNpcSpawnPoint* point : _npcSpawnPoints)
    {
        _spawnPointConnections.push_back(
            point->requestSpawnEvent().Subscribe([this, point](auto&) { NpcSpawnRequested(*point); }));
        _spawnPointConnections.push_back(
            point->requestDespawnEvent().Subscribe([this](auto&, WorldUnitNpc& unit) { RemoveNpc(unit); }));
    }
}

void ScreenWorldUnitController::OnDisable()
{
    _spawnPointConnections.clear();
}

// Ships go through the normal removal, so listeners still get a removed event for each remaining
// user, but no killed event. Each pass shortens its list by one; an entry whose ship is already
// gone is just popped.
void ScreenWorldUnitController::OnDestroy()
{
    while (!_npcUnits.empty())
    {
        if (WorldUnitNpc* npc = _npcUnits.back().unit.Get())
            RemoveNpc(*npc);
        else
            _npcUnits.pop_back();
    }
    while (!_userUnits.empty())
    {
        if (WorldUnitUser* user = _userUnits.back().unit.Get())
            RemoveUser(*user);
        else
            _userUnits.pop_back();
    }
    // Another controller may have registered since; its registration is left alone.
    if (world().service<IWorldUnitReviveTargets>() == this)
        world().SetService<IWorldUnitReviveTargets>(nullptr);
}

// Users and points are paired by index and the shorter list decides: with three users and two
// points the third user gets no ship, and with two users a third point is not touched.
void ScreenWorldUnitController::ApplyUserDataToUserSpawnPoints(const std::vector<WorldUnitUserData>& userInfos,
                                                               const WorldUnitUserSpawnRules& rules)
{
    for (std::size_t i = 0; i < userInfos.size() && i < _userSpawnPoints.size(); ++i)
    {
        // The data must be in place before activation, since UserSpawnRequested refuses a point
        // without a user.
        _userSpawnPoints[i]->SetUp(userInfos[i], rules);
        _userSpawnPoints[i]->SetActive(true);
    }
}

bool ScreenWorldUnitController::IsUserSpawnPointAwaitingSpawn(bool isExcludingPlayer) const
{
    return std::any_of(_userSpawnPoints.begin(), _userSpawnPoints.end(),
                       [isExcludingPlayer](const auto* point)
                       {
                           if (point->status() != eSpawnStatus::AwaitingSpawn)
                               return false;
                           // If only the local player's point waits, the answer is true normally
                           // and false with isExcludingPlayer. A waiting point without user data
                           // counts as another user's.
                           return !(isExcludingPlayer && point->userData() != nullptr &&
                                    point->userData()->isLocalPlayer);
                       });
}

// Null when no point waits. The distance includes height, and of two equally near points the
// earlier in the list wins.
WorldUnitUserSpawnPoint*
ScreenWorldUnitController::GetClosestUserSpawnPointAwaitingSpawn(const glm::vec3& position) const
{
    WorldUnitUserSpawnPoint* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::max();
    for (WorldUnitUserSpawnPoint* point : _userSpawnPoints)
    {
        if (point->status() != eSpawnStatus::AwaitingSpawn)
            continue;
        const float distance = glm::distance(point->transform().position(), position);
        if (distance < closestDistance)
        {
            closest = point;
            closestDistance = distance;
        }
    }
    return closest;
}

// Takes a plain Component, so the caller need not know the spawn point type; a component of
// another type is simply not waiting.
bool ScreenWorldUnitController::IsAwaitingSpawn(const Component& userSpawnPoint) const
{
    const auto* point = dynamic_cast<const WorldUnitUserSpawnPoint*>(&userSpawnPoint);
    return point != nullptr && point->status() == eSpawnStatus::AwaitingSpawn;
}

// The point's offset is added after balancing. Without definitions the base is 1, so an offset of
// 2 gives level 3.
int ScreenWorldUnitController::GetNpcLevel(const WorldUnitNpcSpawnPoint& spawnPoint) const
{
    const UnitDefsInfo* defs = UnitDefs::info();
    const int balanced = defs != nullptr ? defs->npc().GetNpcBalancedLevel(_npcBalanceReputationLevel) : 1;
    return balanced + spawnPoint.unitLevelOffset();
}

void ScreenWorldUnitController::UserSpawnRequested(WorldUnitUserSpawnPoint& spawnPoint)
{
    const WorldUnitUserData* userData = spawnPoint.userData();
    if (userData == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("{}: asked to spawn without a user", spawnPoint.gameObject().Path()));
        return;
    }
    const glm::vec3 position = spawnPoint.transform().position();
    // Only the heading is taken from the point, so a tilted user spawn point still gives a level
    // ship. NPC points pass on their full rotation.
    const float yaw = math::YawOf(spawnPoint.transform().rotation() * math::kForward);
    if (WorldUnitUser* unit = CreateUser(*userData, position, math::FromEuler({0.0f, yaw, 0.0f})))
        spawnPoint.Link(*unit);
}

void ScreenWorldUnitController::NpcSpawnRequested(WorldUnitNpcSpawnPoint& spawnPoint)
{
    // CreateNpc would return null for this as well, but silently; the check here lets the log name
    // the point.
    if (!spawnPoint.unitInfo())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, fmt::format("{}: asked to spawn without an NPC definition",
                                                                       spawnPoint.gameObject().Path()));
        return;
    }
    if (WorldUnitNpc* unit = CreateNpc(spawnPoint.unitInfo(), spawnPoint.targetGroup(), GetNpcLevel(spawnPoint),
                                       spawnPoint.transform().position(), spawnPoint.transform().rotation()))
        spawnPoint.Link(*unit);
}

// The ship is moved clear before SetUp, so SetUp already sees its final place. The created event
// comes last, when the ship is in userUnits() and, for the local player, is already the player
// unit.
WorldUnitUser* ScreenWorldUnitController::CreateUser(const WorldUnitUserData& userData, const glm::vec3& position,
                                                     const glm::quat& rotation)
{
    const UnitDefsInfo* defs = UnitDefs::info();
    const std::string& hullId = userData.loadout.components.hullId();
    const ClientItemUnitUserHull* hull = defs != nullptr ? defs->user().hull().GetInfo(hullId) : nullptr;
    auto* unit = hull != nullptr ? AssetLoader::InstantiateObject<WorldUnitUser>(hull->battleTemplateReference(),
                                                                                 position, rotation, &gameObject())
                                 : nullptr;
    // One test covers three failures: no definitions loaded, an unknown hull id, and a template
    // that could not be instantiated.
    if (unit == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("ScreenWorldUnitController: no battle ship for the hull \"{}\" of user \"{}\"",
                                        hullId, userData.userId));
        return nullptr;
    }
    MoveClearOfOthers(*unit);
    unit->SetUp(userData);
    _userUnits.push_back(
        {unit, unit->killedEvent().Subscribe([this](WorldUnitUser& killed) { UserKilledHandler(killed); })});
    // Only the local player's ship is wired for these events. A ship without a captain still
    // reports damage but no charge.
    if (userData.isLocalPlayer)
    {
        _playerUnit = unit;
        _playerDamageConnection =
            unit->takenDamageEvent().Subscribe([this](WorldUnit&) { _playerTakenDamageEvent.Raise(); });
        if (WorldUnitUserCaptain* captain = unit->captain())
            _playerChargeConnection = captain->attackChargeChangedEvent().Subscribe(
                [this](float charge) { _playerSpecialChargeChangedEvent.Raise(charge); });
    }
    _userCreatedEvent.Raise(*unit);
    return unit;
}

// The single way out for a user's ship, whether killed, despawned or cleared at teardown. An
// untracked ship is ignored, so a despawn request after a death raises no second removed event.
void ScreenWorldUnitController::RemoveUser(WorldUnitUser& userUnit)
{
    const auto tracked = std::find_if(_userUnits.begin(), _userUnits.end(),
                                      [&userUnit](const TrackedUser& entry) { return entry.unit == &userUnit; });
    if (tracked == _userUnits.end())
        return;
    tracked->killed.Disconnect();
    AssetLoader::ReleaseInstantiate(&userUnit.gameObject());
    _userUnits.erase(tracked);
    // The player's links are dropped only when the removed ship is the player's; losing an ally
    // leaves them intact.
    if (_playerUnit == &userUnit)
    {
        _playerDamageConnection.Disconnect();
        _playerChargeConnection.Disconnect();
        _playerUnit.Reset();
    }
    _userRemovedEvent.Raise(userUnit);
}

// Null without a log when there is no definition, and with a warning when the template fails.
// Unlike CreateUser it raises no created event.
WorldUnitNpc* ScreenWorldUnitController::CreateNpc(std::shared_ptr<const UnitNpcInfo> unitNpcInfo,
                                                   eUnitTargetGroup unitTargetGroup, int unitLevel,
                                                   const glm::vec3& position, const glm::quat& rotation)
{
    if (!unitNpcInfo)
        return nullptr;
    auto* unit = AssetLoader::InstantiateObject<WorldUnitNpc>(unitNpcInfo->WorldTemplateReference(), position, rotation,
                                                              &gameObject());
    if (unit == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("ScreenWorldUnitController: no battle ship \"{}\" for the NPC \"{}\"",
                                        unitNpcInfo->WorldTemplateReference().key, unitNpcInfo->id()));
        return nullptr;
    }
    MoveClearOfOthers(*unit);
    // The definition is moved away here, so it cannot be read below this line.
    unit->SetUp(std::move(unitNpcInfo), unitLevel, unitTargetGroup);
    _npcUnits.push_back(
        {unit, unit->killedEvent().Subscribe([this](WorldUnitNpc& killed) { NpcKilledHandler(killed); })});
    return unit;
}

// Tries the ship's own place first, then rings of growing radius, and takes the first clear spot.
// If none is clear the ship stays where it is. Without physics, or with no solid box on the ship's
// own object, nothing is tested or moved.
void ScreenWorldUnitController::MoveClearOfOthers(WorldUnit& unit)
{
    auto* physics = world().service<PhysicsWorld>();
    auto* hull = unit.gameObject().GetComponent<BoxCollider>();
    if (physics == nullptr || hull == nullptr || hull->isTrigger())
        return;
    const PhysicsLayers& layers = physics->layers();
    const int layer = hull->layer();
    // Collects one bit for every layer that the hull's layer collides with, so only things the
    // ship would really bump into count as blocking.
    LayerMask solid = 0;
    for (int i = 0; i < PhysicsLayers::kLayerCount; ++i)
        if (layers.Collide(layer, i))
            solid |= PhysicsLayers::MaskOf(i);
    const glm::vec3 origin = unit.transform().position();
    // The box need not be centred on the ship's origin. With the origin at (10, 0, 5) and the box
    // centre at (10, 1, 7), the offset (0, 1, 2) is added to every place tried.
    const glm::vec3 centerOffset = hull->worldCenter() - origin;
    const glm::vec3 half = hull->worldHalfExtents();
    const glm::quat rotation = hull->worldRotation();
    // Walks up the parents so that colliders on the ship's children count as its own; otherwise
    // the ship could block itself.
    auto isOwn = [&unit](const Collider& collider)
    {
        for (const GameObject* object = &collider.gameObject(); object != nullptr; object = object->parent())
            if (object == &unit.gameObject())
                return true;
        return false;
    };
    auto isClear = [&](const glm::vec3& at)
    {
        for (Collider* other : physics->OverlapBox(at + centerOffset, half, rotation, solid, eQueryTriggers::Ignore))
            if (!isOwn(*other))
                return false;
        return true;
    };
    if (isClear(origin))
        return;
    // Rings round the point, a hull's half length apart; never past land between the point and the place.
    const float step = std::max(half.x, half.z);
    for (int ring = 1; ring <= kClearSpawnRings; ++ring)
        for (int i = 0; i < kClearSpawnDirections; ++i)
        {
            // Direction 0 is world +z, whatever the ship's heading. With half extents (2, 1, 5)
            // the step is 5, so direction 0 of the second ring gives the offset (0, 0, 10).
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kClearSpawnDirections;
            const glm::vec3 offset = glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * (step * ring);
            const glm::vec3 at = origin + offset;
            // The ray leaves out the ship's own layer, so a ship on that layer standing in between
            // does not rule out the place behind it, while other solid layers do.
            if (!isClear(at) || physics->Raycast(origin, offset, glm::length(offset),
                                                 solid & ~PhysicsLayers::MaskOf(layer), eQueryTriggers::Ignore))
                continue;
            if (WorldUnitBaseMovement* movement = unit.base() ? unit.base()->movement() : nullptr)
                movement->SetPosition(at);
            else
                unit.transform().SetPosition(at);
            return;
        }
}

// Ignores an untracked NPC. There is no removed event as there is for users; only a death is
// announced, by NpcKilledHandler.
void ScreenWorldUnitController::RemoveNpc(WorldUnitNpc& npcUnit)
{
    const auto tracked = std::find_if(_npcUnits.begin(), _npcUnits.end(),
                                      [&npcUnit](const TrackedNpc& entry) { return entry.unit == &npcUnit; });
    if (tracked == _npcUnits.end())
        return;
    tracked->killed.Disconnect();
    _npcUnits.erase(tracked);
    AssetLoader::ReleaseInstantiate(&npcUnit.gameObject());
}

// Removal comes first, so the removed event precedes the killed event, and a listener that counts
// userUnits() no longer finds this ship.
void ScreenWorldUnitController::UserKilledHandler(WorldUnitUser& userUnit)
{
    RemoveUser(userUnit);
    _userKilledEvent.Raise(userUnit);
}

// Same order as for users: killed listeners see npcUnits() without this ship.
void ScreenWorldUnitController::NpcKilledHandler(WorldUnitNpc& npcUnit)
{
    RemoveNpc(npcUnit);
    _npcKilledEvent.Raise(npcUnit);
}

// Builds a new vector without the entries whose ship is gone, so a change to the tracked list does
// not disturb a caller walking the result.
std::vector<WorldUnitUser*> ScreenWorldUnitController::userUnits() const
{
    std::vector<WorldUnitUser*> units;
    for (const TrackedUser& entry : _userUnits)
        if (WorldUnitUser* unit = entry.unit.Get())
            units.push_back(unit);
    return units;
}

// Also a new vector holding only ships that still exist, so it can be shorter than the tracked
// list.
std::vector<WorldUnitNpc*> ScreenWorldUnitController::npcUnits() const
{
    std::vector<WorldUnitNpc*> units;
    for (const TrackedNpc& entry : _npcUnits)
        if (WorldUnitNpc* unit = entry.unit.Get())
            units.push_back(unit);
    return units;
}

} // namespace sf
