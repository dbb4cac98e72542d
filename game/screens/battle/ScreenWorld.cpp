/*
 * Runs the battle's screen, from loading the arena to handing it back. SetUp stores the battle's
 * data, Load makes the screen reachable, loads the art scene and subscribes to its unit
 * controller, and LoadPost turns the users into ships and starts the arena's script. From then on
 * events drive it: ships created or lost and perks earned or picked set and clear flags of the
 * world status, which the element organizer follows. The battle data, the current screen and the
 * local user override are kept per world, so the static accessors work on the bound world. Unload
 * undoes Load's work.
 */
#include "game/screens/battle/ScreenWorld.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/FollowCamera.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/save/SaveDataController.h"
#include "game/save/UserSaveData.h"
#include "game/screens/battle/ScreenWorldElementOrganizer.h"
#include "game/screens/battle/ScreenWorldUIInput.h"
#include "game/screens/battle/ScreenWorldUIPromptRespawn.h"
#include "game/screens/battle/ScreenWorldUITakenDamageOverlay.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/server/ServerController.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/perks/PerkData.h"
#include "game/world/perks/ScreenWorldUIActivePerks.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"
#include "game/world/perks/WorldPerk.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"

#include <fmt/format.h>

#include <algorithm>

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

// One instance belongs to each world, so worlds living side by side do not see each other's battle
// or current screen.
struct ScreenWorld::WorldState
{
    std::shared_ptr<ScreenWorldInitialiseData> initialiseData;
    ScreenWorld* current = nullptr;
    bool startsArenaScript = true;
    std::optional<std::string> localUserIdOverride;
};

// Without a world given, the state of the bound world is used.
ScreenWorld::WorldState& ScreenWorld::StateOf(World* world)
{
    return world != nullptr ? world->local<WorldState>() : World::boundLocal<WorldState>();
}

const std::shared_ptr<ScreenWorldInitialiseData>& ScreenWorld::initialiseData()
{
    return StateOf(World::bound()).initialiseData;
}

ScreenWorld* ScreenWorld::Current()
{
    return StateOf(World::bound()).current;
}

// With false, LoadPost still places the ships but the arena's starting group is not activated.
void ScreenWorld::SetStartsArenaScriptForTesting(bool value)
{
    StateOf(World::bound()).startsArenaScript = value;
}

void ScreenWorld::SetLocalUserIdOverride(std::optional<std::string> userId)
{
    StateOf(World::bound()).localUserIdOverride = std::move(userId);
}

// The override wins over the id in the save data. With neither, the id is empty, and
// playerUserData then searches with that empty id.
std::string ScreenWorld::localUserId()
{
    World* world = World::bound();
    if (const std::optional<std::string>& id = StateOf(world).localUserIdOverride)
        return *id;
    if (const SaveDataController* save = World::boundService<SaveDataController>();
        save != nullptr && save->user() != nullptr)
        return save->user()->id;
    return {};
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
// Looked up among the children in Awake. A screen may lack this or the other HUD parts, so code
// that uses them checks for null.
ScreenWorldElementOrganizer* ScreenWorld::elementOrganizer() const
{
    return _elementOrganizer.Get();
}
// Set by Load once the arena is there and reset by Unload, so it is null outside that span; the
// same holds for the item controller.
ScreenWorldUnitController* ScreenWorld::unitController() const
{
    return _unitController.Get();
}
ScreenWorldItemController* ScreenWorld::itemController() const
{
    return _itemController.Get();
}
ScreenWorldUITakenDamageOverlay* ScreenWorld::uiTakenDamageOverlay() const
{
    return _uiTakenDamageOverlay.Get();
}
ScreenWorldUIInput* ScreenWorld::uiInput() const
{
    return _uiInput.Get();
}
ScreenWorldUIPromptRespawn* ScreenWorld::uiPromptRespawn() const
{
    return _uiPromptRespawn.Get();
}
ScreenWorldUIPerkSelector* ScreenWorld::uiPerkSelector() const
{
    return _uiPerkSelector.Get();
}

// Empty while no battle is set, as each link of the chain may be missing.
std::string ScreenWorld::battleId() const
{
    const std::shared_ptr<ScreenWorldInitialiseData>& data = state().initialiseData;
    if (!data || !data->battleData() || !data->battleData()->serverBattleData())
        return {};
    return data->battleData()->serverBattleData()->battleId;
}
ScreenWorldUIActivePerks* ScreenWorld::uiActivePerks() const
{
    return _uiActivePerks.Get();
}

// Searches the battle's users for the one with the local id. Null means that nobody here is the
// local player, which LoadPost reports before it goes on with every ship under AI.
std::shared_ptr<BattleUserData> ScreenWorld::playerUserData() const
{
    if (!state().initialiseData || !state().initialiseData->battleData())
        return nullptr;
    const std::string localId = localUserId();
    for (const auto& user : state().initialiseData->battleData()->userDatas())
        if (user != nullptr && user->IsPlayer(localId))
            return user;
    return nullptr;
}

void ScreenWorld::Awake()
{
    ScreenBase::Awake();
    // The argument true makes the search include inactive children, so parts of the HUD that start
    // out hidden are found too.
    _elementOrganizer = gameObject().GetComponentInChildren<ScreenWorldElementOrganizer>(true);
    _uiTakenDamageOverlay = gameObject().GetComponentInChildren<ScreenWorldUITakenDamageOverlay>(true);
    _uiInput = gameObject().GetComponentInChildren<ScreenWorldUIInput>(true);
    _uiPromptRespawn = gameObject().GetComponentInChildren<ScreenWorldUIPromptRespawn>(true);
    _uiPerkSelector = gameObject().GetComponentInChildren<ScreenWorldUIPerkSelector>(true);
    // The list waits hidden until the first picked perk, so the search must see inactive objects.
    _uiActivePerks = gameObject().GetComponentInChildren<ScreenWorldUIActivePerks>(true);
    // The missing parts are just warned about: the code that uses them tests for null, so the
    // screen still opens without them.
    if (!_elementOrganizer)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{} has no ScreenWorldElementOrganizer: the HUD will not follow the status",
                                        gameObject().Path()));
    if (!_followCamera)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, fmt::format("{} has no _followCamera", gameObject().Path()));
    if (!_startingActivatorGroup)
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{} has no _startingActivatorGroup", gameObject().Path()));
    // Forwards each status change to the HUD. The organizer is fetched anew each time, so a
    // missing one is simply passed over.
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
    StopBeingCurrent();
}

// Each registration is withdrawn only if it still points to this screen, so a screen that has
// taken over in the meantime keeps its own. That also makes a second call harmless, as happens
// when OnDestroy follows Unload.
void ScreenWorld::StopBeingCurrent()
{
    _loadConnections.clear();
    if (world().service<IWorldGameplayPause>() == this)
        world().SetService<IWorldGameplayPause>(nullptr);
    if (world().service<IBattleScreen>() == this)
        world().SetService<IBattleScreen>(nullptr);
    if (state().current == this)
        state().current = nullptr;
}

// Needs Awake to have run, since the respawn prompt that gets its type here is looked up there.
// Data of another type is stored as null and logged; the screen then opens without a battle.
void ScreenWorld::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    state().initialiseData = std::dynamic_pointer_cast<ScreenWorldInitialiseData>(initialiseData);
    if (!state().initialiseData || !state().initialiseData->battleData())
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          "The world screen was opened without a battle; it shows an empty sea");
    if (const BattleModeClientData* battle = clientBattleData())
        if (ScreenWorldUIPromptRespawn* prompt = _uiPromptRespawn.Get())
            prompt->SetType(battle->respawnType());
}

// Null if the battle data or the definitions are missing, so a result that is not null also proves
// that the battle data and its server part exist; LoadPost relies on this. The pointer does not
// own the definition and relies on BattleDefs to go on holding it.
const BattleModeClientData* ScreenWorld::clientBattleData() const
{
    if (!state().initialiseData || !state().initialiseData->battleData() ||
        !state().initialiseData->battleData()->serverBattleData())
        return nullptr;
    const BattleDefs* defs = world().service<const BattleDefs>();
    if (defs == nullptr)
        return nullptr;
    return defs->GetBattleInfo<BattleModeClientData>(state().initialiseData->battleData()->serverBattleData()->battleId)
        .get();
}

// The battle definition itself names the screen type and the content scene to open, so callers
// need no knowledge of the arenas. All active screens are deactivated in the same transition.
void ScreenWorld::QueueBattle(ScreenController& screens, const BattleModeClientData& battle,
                              std::shared_ptr<ScreenWorldInitialiseData> initialiseData)
{
    constexpr float kFadeSeconds = 0.5f;
    screens.QueueActivation(static_cast<eScreenType>(battle.worldScreenType()),
                            AssetKey{battle.arenaContentSceneAssetId()}, std::move(initialiseData),
                            FadeEffect(kFadeSeconds), FadeEffect(kFadeSeconds),
                            eScreenActivationTransitionType::DeactivateAll);
}

// Paired with DeactivatePost, which releases the listener again.
void ScreenWorld::ActivatePre()
{
    if (AudioController* audio = world().service<AudioController>())
        if (GameObject* holder = _audioListenerHolder.Get())
            audio->AttachAudioListener(*holder);
}

void ScreenWorld::ActivatePost()
{
    if (AudioController* audio = world().service<AudioController>())
    {
        audio->PlayCrossfadeSoundtrack(eAudioSoundtrackName::WorldSoundtrack, AudioDefs::SoundtrackVolume);
        audio->PlayCrossfadeAmbient(eAudioAmbienceName::SeaAmbiance, AudioDefs::SeaAmbianceVolume);
    }
}

void ScreenWorld::DeactivatePost()
{
    if (AudioController* audio = world().service<AudioController>())
        audio->ReleaseAudioListener();
}

// The Cached flag goes up before anything else and comes down in UncachePost, so it covers the
// whole time in the background, including the way back. The soundtrack already starts to rise in
// UncachePre.
void ScreenWorld::CachePre()
{
    AddWorldStatus(eScreenWorldStatus::Cached);
    if (AudioController* audio = world().service<AudioController>())
        audio->FadeSoundtrack(AudioDefs::SoundtrackVolume, AudioDefs::SoundtrackVolumeBackground,
                              AudioDefs::SoundtrackFadeDuration);
}

void ScreenWorld::UncachePre()
{
    if (AudioController* audio = world().service<AudioController>())
        audio->FadeSoundtrack(AudioDefs::SoundtrackVolumeBackground, AudioDefs::SoundtrackVolume,
                              AudioDefs::SoundtrackFadeDuration);
}

void ScreenWorld::UncachePost()
{
    RemoveWorldStatus(eScreenWorldStatus::Cached);
}

// The art scene is searched before the screen's own, so a component found there takes precedence.
// If the art did not load, the screen's own scene is still searched. Inactive objects count as
// well.
template <typename T> T* ScreenWorld::FindInLoadedScenes() const
{
    std::vector<Scene*> scenes;
    if (_artSceneInstance.valid())
        scenes.push_back(_artSceneInstance.scene);
    if (gameObject().scene() != nullptr)
        scenes.push_back(gameObject().scene());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->roots())
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
    return nullptr;
}

Task<> ScreenWorld::Load()
{
    // Done before the first early return, so even a screen without a battle is current and serves
    // as pause and battle screen. StopBeingCurrent takes all three back.
    state().current = this;
    world().SetService<IWorldGameplayPause>(this);
    world().SetService<IBattleScreen>(this);
    const BattleModeClientData* battle = clientBattleData();
    if (battle == nullptr)
        co_return; // already reported by SetUp
    const std::string localId = localUserId();
    // Offers draw from this world's seeded random source and the player's picks reach its analytics.
    for (const auto& user : state().initialiseData->battleData()->userDatas())
        if (user != nullptr)
        {
            user->SetBattleWorld(&world(), localId);
            // Held weakly: the list exists for Unload to detach these users from the world and
            // must not keep them alive.
            _battleWorldUsers.push_back(user);
        }
    // Subscribed before the arena is loaded. The handlers capture this screen, so the connections
    // are collected and dropped together in Unload or StopBeingCurrent.
    if (const std::shared_ptr<BattleUserData> player = playerUserData())
    {
        _loadConnections.push_back(player->perkSelectsIncrementedEvent().Subscribe(
            [this](BattleUserData& user) { PerkSelectsIncrementedHandler(user); }));
        _loadConnections.push_back(
            player->perkActiveEvent().Subscribe([this](BattleUserData& user, IWorldPerk& perk, bool isSelectedPerk)
                                                { PerkActiveHandler(user, perk, isSelectedPerk); }));
    }
    if (ScreenWorldUIPerkSelector* selector = _uiPerkSelector.Get())
        _loadConnections.push_back(
            selector->perkSelectedEvent().Subscribe([this](const PerkData& perk) { PerkSelectedHandler(perk); }));
    // Named, not temporaries: g++ 12 destroys temporaries of a co_await expression twice.
    AssetKey artKey{battle->arenaArtSceneAssetId()};
    Task<SceneInstance> loading = AssetLoader::LoadSceneAsync(std::move(artKey), eLoadSceneMode::Additive, false);
    // The load is suspended here until the art scene is in. A failure is logged but does not end
    // the load, because the controllers may also be in the screen's own scene.
    _artSceneInstance = co_await std::move(loading);
    if (!_artSceneInstance.valid())
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("The arena art \"{}\" of {} did not load",
                                                                    battle->arenaArtSceneAssetId(), battle->id()));

    _unitController = FindInLoadedScenes<ScreenWorldUnitController>();
    _itemController = FindInLoadedScenes<ScreenWorldItemController>();
    ScreenWorldUnitController* units = _unitController.Get();
    if (units == nullptr || !_itemController)
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The arena of {} lacks its {}: the battle cannot run", battle->id(),
                                      units == nullptr ? "ScreenWorldUnitController" : "ScreenWorldItemController"));
    // Without a unit controller there is nothing to subscribe to, and LoadPost stops at the same
    // condition. A missing item controller is logged but does not stop the load.
    if (units == nullptr)
        co_return;
    // Before LoadPost creates the first ships, so their creation reaches the status and the HUD.
    _loadConnections.push_back(
        units->userCreatedEvent().Subscribe([this](WorldUnitUser& user) { UnitControllerUserCreatedHandler(user); }));
    _loadConnections.push_back(
        units->userKilledEvent().Subscribe([this](WorldUnitUser& user) { UnitControllerUserKilledHandler(user); }));
    _loadConnections.push_back(units->playerTakenDamageEvent().Subscribe(
        [this]
        {
            if (ScreenWorldUITakenDamageOverlay* overlay = _uiTakenDamageOverlay.Get())
                overlay->Flash();
        }));
    // Keeps the special button's fill up to date as the charge changes; the starting value is set
    // when the player's ship is created.
    _loadConnections.push_back(units->playerSpecialChargeChangedEvent().Subscribe(
        [this](float charge)
        {
            if (ScreenWorldUIInput* input = _uiInput.Get())
                input->SetSpecialFill(charge);
        }));
}

Task<> ScreenWorld::LoadPost()
{
    const BattleModeClientData* battle = clientBattleData();
    ScreenWorldUnitController* units = _unitController.Get();
    // Both come from a successful Load; without them there is no spawn point to fill and no battle
    // to start.
    if (battle == nullptr || units == nullptr)
        co_return;
    const BattleData& battleData = *state().initialiseData->battleData();

    int reputationLevel = 1;
    // A level below 1 is raised to 1, which is also the value used without a server controller.
    if (const ServerController* server = world().service<ServerController>())
        reputationLevel = std::max(1, server->cachedData().currentReputationLevel());
    // Set before the users are applied to the spawn points, so that the level is in place when the
    // first ships appear.
    units->SetNpcBalanceReputationLevel(reputationLevel);

    const std::string localId = localUserId();
    const std::shared_ptr<BattleUserData> player = playerUserData();
    if (player == nullptr)
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("No user of {} is the local user \"{}\": every ship sails under AI", battle->id(), localId));
    // Before the ships exist, so a pick owed from their first moments can be offered.
    if (ScreenWorldUIPerkSelector* selector = _uiPerkSelector.Get())
        selector->SetPlayerUserData(player);
    // The local id goes into every conversion, so that the user who is the player can be told
    // apart from the others.
    std::vector<WorldUnitUserData> users;
    users.reserve(battleData.userDatas().size());
    for (const auto& user : battleData.userDatas())
        users.push_back(user->ToWorldUnitUserData(localId));
    WorldUnitUserSpawnRules rules;
    rules.battleId = battle->id();
    rules.respawnType = battle->respawnType();
    rules.respawnCountdown = battle->respawnCountdown();
    // Without the definitions, the two revive values keep the defaults of the rules struct.
    if (const BattleDefs* defs = world().service<const BattleDefs>())
    {
        rules.reviveAreaPercentPerSecond = defs->reviveAreaPercentPerSecond();
        rules.reviveAreaMultipleUserMultiplier = defs->reviveAreaMultipleUserMultiplier();
    }
    // Creates the first ships, and their events come back through the handlers subscribed in Load.
    // The battle is marked as started after this, and the arena's script runs last, so it finds
    // the ships in place.
    units->ApplyUserDataToUserSpawnPoints(users, rules);

    BattleDefs::MarkBattleStart(world(), battle->id());
    ActivateStartingGroup();
}

// The group assigned to the screen and the art scene are both handed to the search. If it finds no
// group, the arena and its ships stay loaded but the first phase is never opened, hence the error.
void ScreenWorld::ActivateStartingGroup()
{
    if (!state().startsArenaScript)
        return;
    // The starting group opens the first phase with itself as the context.
    ScreenWorldActivatorGroup* group =
        ScreenWorldActivatorGroup::FindStartingGroup(startingActivatorGroup(), _artSceneInstance.scene);
    if (group == nullptr)
    {
        DebugEx::LogError(
            DebugLoggerChannels::kScreen,
            fmt::format("{} found no starting activator group: the battle never starts playing", gameObject().Path()));
        return;
    }
    group->Activate(*group);
}

Task<> ScreenWorld::Unload()
{
    // First of all, so that nothing happening during the teardown reaches the handlers.
    _loadConnections.clear();
    // The records outlive the screen (the results screen reads them); this world must not.
    for (const std::weak_ptr<BattleUserData>& held : _battleWorldUsers)
        if (const std::shared_ptr<BattleUserData> user = held.lock())
            user->SetBattleWorld(nullptr, localUserId());
    _battleWorldUsers.clear();
    // Moved to a local and cleared before the wait, so nothing that runs while the scene unloads
    // can search it through this screen. The controllers are reset and the camera let go of its
    // target for the same reason: they may belong to the arena.
    const SceneInstance art = _artSceneInstance;
    _artSceneInstance = {};
    _unitController.Reset();
    _itemController.Reset();
    if (FollowCamera* rig = followCamera())
        rig->SetTarget(nullptr);
    co_await AssetLoader::UnloadSceneAsync(art);
    // After the wait, so the screen stays current and keeps its services until the arena is gone.
    StopBeingCurrent();
}

void ScreenWorld::SetFollowCameraTarget(GameObject* target)
{
    if (FollowCamera* rig = followCamera())
        rig->SetTarget(target);
}

// A ship of the local player ends the Respawn state and takes over the camera and the special
// button's fill. The fill is set here because the charge event reports changes, not the value a
// new ship starts with.
void ScreenWorld::UnitControllerUserCreatedHandler(WorldUnitUser& unitUser)
{
    if (unitUser.isLocalPlayer())
    {
        RemoveWorldStatus(eScreenWorldStatus::Respawn);
        if (ScreenWorldUIInput* input = _uiInput.Get())
            if (const WorldUnitUserCaptain* captain = unitUser.captain())
                input->SetSpecialFill(captain->attackChargeAmount());
        SetFollowCameraTarget(&unitUser.gameObject());
        return;
    }
    // Another user's ship clears Revive only when the controller reports no spawn point still
    // waiting. If two are lost and one returns, the flag should stay up for the other.
    const ScreenWorldUnitController* units = _unitController.Get();
    if (units == nullptr || !units->IsUserSpawnPointAwaitingSpawn(true))
        RemoveWorldStatus(eScreenWorldStatus::Revive);
}

bool ScreenWorld::IsPerkSelectorShowing() const
{
    const ScreenWorldUIPerkSelector* selector = _uiPerkSelector.Get();
    if (selector == nullptr)
        return false;
    // The direction counts, not the end of the movement: a selector still on its way in is
    // showing, and one that has begun to leave is not.
    if (const ScreenElementTransition* transition = selector->transition())
        return transition->currentDirection() == eScreenElementTransitionDirection::In;
    // A selector without its own transition shows exactly while the status asks for it.
    return HasAllFlags(worldStatus(), eScreenWorldStatus::SelectPerk);
}

void ScreenWorld::PerkSelectsIncrementedHandler(BattleUserData& userData)
{
    // Under autopilot the ship's tree spends the pick; choices shown now would only go stale.
    if (userData.isAutopilot())
        return;
    ScreenWorldUIPerkSelector* selector = _uiPerkSelector.Get();
    // A pick earned while choices are on screen is not lost. It stays counted with the user, and
    // PerkSelectedHandler offers it after the current choice.
    if (selector == nullptr || IsPerkSelectorShowing())
        return;
    // The flag goes up only if there was something to show, so no empty selector is opened.
    if (selector->TryDisplayNewPerks())
        AddWorldStatus(eScreenWorldStatus::SelectPerk);
}

void ScreenWorld::PerkActiveHandler(BattleUserData&, IWorldPerk& perk, bool isSelectedPerk)
{
    // Perks that become active without having been picked do not enter the list.
    if (!isSelectedPerk)
        return;
    AddWorldStatus(eScreenWorldStatus::ActivePerk);
    if (ScreenWorldUIActivePerks* list = _uiActivePerks.Get())
        list->AddPerk(perk);
}

// Keeps the selector open for as long as picks are owed. If the count still stands at 1, the next
// choices are shown and the flag stays; at 0 the flag is cleared. TryDisplayNewPerks comes last in
// the condition because it changes what is on screen and must not run when nothing is owed.
void ScreenWorld::PerkSelectedHandler(const PerkData&)
{
    const std::shared_ptr<BattleUserData> player = playerUserData();
    ScreenWorldUIPerkSelector* selector = _uiPerkSelector.Get();
    if (player == nullptr || player->perkSelectableCount() <= 0 || selector == nullptr ||
        !selector->TryDisplayNewPerks())
        RemoveWorldStatus(eScreenWorldStatus::SelectPerk);
}

// Counterpart of the created handler: the player's own loss raises Respawn, and anyone else's
// raises Revive.
void ScreenWorld::UnitControllerUserKilledHandler(WorldUnitUser& unitUser)
{
    AddWorldStatus(unitUser.isLocalPlayer() ? eScreenWorldStatus::Respawn : eScreenWorldStatus::Revive);
}

} // namespace sf
