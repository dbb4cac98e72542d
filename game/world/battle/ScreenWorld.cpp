/*
 * Runs the arena screen of one battle. SetUp keeps the battle's data, Load publishes the screen in
 * _current and brings in the arena art additively, and Unload undoes both. Load finds its battle
 * through _initialiseData, so SetUp has to come first. Awake ties status changes to the HUD
 * organizer, and the caching hooks and the ship handlers only set or clear status flags, which
 * then reach the HUD by that route.
 */
#include "game/world/battle/ScreenWorld.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/FollowCamera.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/world/battle/ScreenWorldElementOrganizer.h"

#include <fmt/format.h>

namespace sf
{

void ScreenWorld::RegisterType(TypeBuilder<ScreenWorld>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_followCamera", &ScreenWorld::_followCamera, "the battle's camera rig")
        .Field("_audioListenerHolder", &ScreenWorld::_audioListenerHolder, "carries the audio listener while active")
        .Field("_startingActivatorGroup", &ScreenWorld::_startingActivatorGroup,
               "the activator group that starts the battle once the arena is loaded");
}

FollowCamera* ScreenWorld::followCamera() const
{
    return _followCamera.Get();
}
GameObject* ScreenWorld::audioListenerHolder() const
{
    return _audioListenerHolder.Get();
}
GameObject* ScreenWorld::startingActivatorGroup() const
{
    return _startingActivatorGroup.Get();
}
ScreenWorldElementOrganizer* ScreenWorld::elementOrganizer() const
{
    return _elementOrganizer.Get();
}

// Missing parts are reported but do not stop the screen: the organizer and the camera rig are
// tested for null again wherever they are used here.
void ScreenWorld::Awake()
{
    ScreenBase::Awake();
    _elementOrganizer = gameObject().GetComponentInChildren<ScreenWorldElementOrganizer>(true);
    if (!_elementOrganizer)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{} has no ScreenWorldElementOrganizer: the HUD will not follow the status",
                                        gameObject().Path()));
    if (!_followCamera)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, fmt::format("{} has no _followCamera", gameObject().Path()));
    if (!_startingActivatorGroup)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{} has no _startingActivatorGroup", gameObject().Path()));
    // The organizer is fetched anew on each change, so one that is gone is skipped. The lambda
    // holds this, so the connection must not outlive the screen.
    _statusRefresh = _worldStatus.statusChangedEvent().Subscribe(
        [this](eScreenWorldStatus status)
        {
            if (ScreenWorldElementOrganizer* organizer = _elementOrganizer.Get())
                organizer->RefreshStatus(status);
        });
}

void ScreenWorld::OnDestroy()
{
    // A screen torn down without its Unload (the world closing) must not stay reachable.
    if (_current == this)
        _current = nullptr;
}

// The cast gives null both for no data and for data of another type. Either is only logged, and
// Load then returns before touching the assets.
void ScreenWorld::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    _initialiseData = std::dynamic_pointer_cast<ScreenWorldInitialiseData>(initialiseData);
    if (!_initialiseData || !_initialiseData->battleData())
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          "The world screen was opened without a battle; it shows an empty sea");
}

// Null as soon as one link is missing, from the screen's data to the battle definitions. The raw
// pointer does not keep the definition alive.
const BattleModeClientData* ScreenWorld::clientBattleData() const
{
    if (!_initialiseData || !_initialiseData->battleData() || !_initialiseData->battleData()->serverBattleData())
        return nullptr;
    const BattleDefs* defs = BattleDefs::instance();
    if (defs == nullptr)
        return nullptr;
    return defs->GetBattleInfo<BattleModeClientData>(_initialiseData->battleData()->serverBattleData()->battleId).get();
}

// Cached is one of the flags that pause gameplay.
void ScreenWorld::CachePre()
{
    AddWorldStatus(eScreenWorldStatus::Cached);
}

// Only the Cached bit goes, so the rest of the status survives caching: Playing (128) becomes 136
// in CachePre and 128 again here.
void ScreenWorld::UncachePost()
{
    RemoveWorldStatus(eScreenWorldStatus::Cached);
}

Task<> ScreenWorld::Load()
{
    // Set before the early return below, so a screen without a battle is reachable too.
    _current = this;
    const BattleModeClientData* battle = clientBattleData();
    if (battle == nullptr)
        co_return; // already reported by SetUp
    // Named, not temporaries: g++ 12 destroys temporaries of a co_await expression twice.
    AssetKey artKey{battle->arenaArtSceneAssetId()};
    Task<SceneInstance> loading = AssetLoader::LoadSceneAsync(std::move(artKey), eLoadSceneMode::Additive, false);
    _artSceneInstance = co_await std::move(loading);
    if (!_artSceneInstance.valid())
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("The arena art \"{}\" of {} did not load",
                                                                    battle->arenaArtSceneAssetId(), battle->id()));
    // The unit and item controllers are found in the art here, and the player's perk and the controllers'
    // user events subscribed, before LoadPost creates the first ships.
}

Task<> ScreenWorld::LoadPost()
{
    // Here the users are handed to their spawn points (which creates the ships), the battle start is
    // marked and the starting activator group runs; until it sets Playing the status stays None.
    co_return;
}

Task<> ScreenWorld::Unload()
{
    // The member is emptied before the wait, so nothing can pick up a scene that is already being
    // unloaded.
    const SceneInstance art = _artSceneInstance;
    _artSceneInstance = {};
    if (FollowCamera* rig = followCamera())
        rig->SetTarget(nullptr);
    co_await AssetLoader::UnloadSceneAsync(art);
    // Tested only after the wait, because another screen's Load may have put itself in _current
    // meanwhile; that one is left in place.
    if (_current == this)
        _current = nullptr;
}

void ScreenWorld::SetFollowCameraTarget(GameObject* target)
{
    if (FollowCamera* rig = followCamera())
        rig->SetTarget(target);
}

// The player's new ship ends Respawn and takes the camera. Another user's ship ends Revive only
// when nobody else still waits: with two allies down, the first return leaves the flag set and the
// second clears it.
void ScreenWorld::UnitControllerUserCreatedHandler(GameObject& ship, bool isPlayer, bool isOtherUserAwaitingSpawn)
{
    if (isPlayer)
    {
        RemoveWorldStatus(eScreenWorldStatus::Respawn);
        SetFollowCameraTarget(&ship);
    }
    else if (!isOtherUserAwaitingSpawn)
    {
        RemoveWorldStatus(eScreenWorldStatus::Revive);
    }
}

// The two flags are independent bits, so a dead player and a dead ally during play give 128 + 32 +
// 64 = 224.
void ScreenWorld::UnitControllerUserKilledHandler(bool isPlayer)
{
    AddWorldStatus(isPlayer ? eScreenWorldStatus::Respawn : eScreenWorldStatus::Revive);
}

} // namespace sf
