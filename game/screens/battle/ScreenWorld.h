#pragma once
// The screen that runs a battle, and the base of every battle mode's screen. Its own scene is the arena's
// content section (the HUD, the camera rig, the status organizer); it loads the arena's art section beside
// it, keeps the battle's status flags and points the follow camera. The running battle's initialise data
// stays reachable from anywhere through the static initialiseData(), and outlives the screen for the
// results screen. While its battle is loaded it is the world's gameplay-pause and battle-screen service.

#include "engine/core/Object.h"
#include "game/content/AssetLoader.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/world/battle/IBattleScreen.h"
#include "game/world/battle/ScreenWorldStatus.h"
#include "game/world/units/WorldUnitTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class BattleModeClientData;
class BattleUserData;
class FollowCamera;
class GameObject;
class IWorldPerk;
class PerkData;
class ScreenWorldElementOrganizer;
class ScreenWorldInitialiseData;
class ScreenWorldItemController;
class ScreenWorldUIActivePerks;
class ScreenWorldUIInput;
class ScreenWorldUIPerkSelector;
class ScreenWorldUIPromptRespawn;
class ScreenWorldUITakenDamageOverlay;
class ScreenController;
class ScreenWorldUnitController;
class WorldUnitUser;

class ScreenWorld : public ScreenBase, public IWorldGameplayPause, public IBattleScreen
{
public:
    static void RegisterType(TypeBuilder<ScreenWorld>& type);
    // Each battle mode's screen answers its own.
    eScreenType screenType() const override { return eScreenType::None; }

    // The static accessors answer for the world bound to the calling thread (see World::bound): each world
    // keeps its own running battle.
    static const std::shared_ptr<ScreenWorldInitialiseData>& initialiseData();
    // The world screen whose battle is loaded (from Load to Unload), for arena objects and the AI's pause
    // check; null otherwise.
    static ScreenWorld* Current();
    // Tests of single rules open the battle without its arena's script, so nothing but the test acts.
    static void SetStartsArenaScriptForTesting(bool value);

    // The local user's id: the user save's, unless tests or the simulator named another.
    static std::string localUserId();
    static void SetLocalUserIdOverride(std::optional<std::string> userId);
    // Opens the battle's world screen over its arena, closing every screen open now.
    static void QueueBattle(ScreenController& screens, const BattleModeClientData& battle,
                            std::shared_ptr<ScreenWorldInitialiseData> initialiseData);

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    eScreenWorldStatus worldStatus() const { return _worldStatus.worldStatus(); }
    void AddWorldStatus(eScreenWorldStatus addStatus) { _worldStatus.AddWorldStatus(addStatus); }
    void RemoveWorldStatus(eScreenWorldStatus removeStatus) { _worldStatus.RemoveWorldStatus(removeStatus); }
    void SwapWorldStatus(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus) override
    {
        _worldStatus.SwapWorldStatus(addStatus, removeStatus);
    }
    bool IsGameplayPaused() const override { return _worldStatus.IsGameplayPaused(); }
    EventSink<eScreenWorldStatus> worldStatusChangedEvent() { return _worldStatus.statusChangedEvent(); }

    // The follow camera follows and looks at `target`.
    void SetFollowCameraTarget(GameObject* target);

    // What the unit controller reports about users' ships, as the status, the HUD and the camera take it.
    // A new player ship ends Respawn, shows its captain's charge and takes the camera; another user's ship
    // ends Revive once no other user's spawn point still waits to spawn. A sunk ship sets Respawn (the
    // player's) or Revive. Battle modes extend these and call the base first.
    virtual void UnitControllerUserCreatedHandler(WorldUnitUser& unitUser);
    virtual void UnitControllerUserKilledHandler(WorldUnitUser& unitUser);

    // The player's perks as the status and the HUD take them. An owed pick shows fresh choices (SelectPerk)
    // unless the selector already shows, when it waits for the current pick; a picked perk sets ActivePerk
    // and joins the active list (starting perks do not); after a pick the selector offers again while picks
    // are owed and perks remain, else SelectPerk ends. A player under autopilot leaves its picks to its
    // ship's tree, so the selector stays out of the way.
    void PerkSelectsIncrementedHandler(BattleUserData& userData);
    void PerkActiveHandler(BattleUserData& userData, IWorldPerk& perk, bool isSelectedPerk);
    void PerkSelectedHandler(const PerkData& perkData);

    FollowCamera* followCamera() const;
    GameObject* audioListenerHolder() const;
    GameObject* startingActivatorGroup() const;
    ScreenWorldElementOrganizer* elementOrganizer() const;
    // Found in the arena by Load; null before.
    ScreenWorldUnitController* unitController() const;
    ScreenWorldItemController* itemController() const;
    ScreenWorldUITakenDamageOverlay* uiTakenDamageOverlay() const;
    ScreenWorldUIInput* uiInput() const;
    ScreenWorldUIPromptRespawn* uiPromptRespawn() const;
    ScreenWorldUIPerkSelector* uiPerkSelector() const override;
    ScreenWorldUIActivePerks* uiActivePerks() const;
    // The player's record in the running battle; null when no user is the local user.
    std::shared_ptr<BattleUserData> playerUserData() const;
    const SceneInstance& artSceneInstance() const { return _artSceneInstance; }
    std::string battleId() const override;
    // The running battle's definition; null without initialise data.
    const BattleModeClientData* clientBattleData() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ActivatePre() override;
    void ActivatePost() override;
    void DeactivatePost() override;
    void CachePre() override;
    void UncachePre() override;
    void UncachePost() override;
    Task<> Load() override;
    Task<> LoadPost() override;
    Task<> Unload() override;

private:
    template <typename T> T* FindInLoadedScenes() const;
    // Opens the arena script at the battle's starting activator group.
    void ActivateStartingGroup();
    void StopBeingCurrent();
    // Showing means the selector's transition points in (it may still be animating).
    bool IsPerkSelectorShowing() const;

    struct WorldState;
    static WorldState& StateOf(World* world);
    WorldState& state() const { return StateOf(&world()); }

    Ref<FollowCamera> _followCamera;
    Ref<GameObject> _audioListenerHolder;
    Ref<GameObject> _startingActivatorGroup;
    Ref<ScreenWorldElementOrganizer> _elementOrganizer;
    Ref<ScreenWorldUnitController> _unitController;
    Ref<ScreenWorldItemController> _itemController;
    Ref<ScreenWorldUITakenDamageOverlay> _uiTakenDamageOverlay;
    Ref<ScreenWorldUIInput> _uiInput;
    Ref<ScreenWorldUIPromptRespawn> _uiPromptRespawn;
    Ref<ScreenWorldUIPerkSelector> _uiPerkSelector;
    Ref<ScreenWorldUIActivePerks> _uiActivePerks;
    SceneInstance _artSceneInstance;
    ScreenWorldStatus _worldStatus;
    ScopedConnection _statusRefresh;
    std::vector<ScopedConnection> _loadConnections;
    // The users Load lent this world to, to take it back at Unload.
    std::vector<std::weak_ptr<BattleUserData>> _battleWorldUsers;
};

} // namespace sf
