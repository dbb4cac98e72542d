/*
 * Fills a type registry with the component kinds of a battle, in three nested sets. The widest set
 * registers the engine's and the ships' kinds and then calls the set for worlds that already have
 * those; that one in turn includes the battle screens. Some shared groups may have been registered
 * earlier by the caller, so they are looked up by one of their kinds and skipped when it is found.
 * The registry is the only state involved, and what it already holds decides which groups are
 * added.
 */
#include "game/screens/battle/BattleScreenComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/cutscenes/OnboardingComponents.h"
#include "game/screens/battle/ScreenBattleResults.h"
#include "game/screens/battle/ScreenBattleResultsRewardCell.h"
#include "game/screens/battle/ScreenBattleResultsRewardList.h"
#include "game/screens/battle/ScreenBattleResultsUIIntro.h"
#include "game/screens/battle/ScreenBattleResultsUIMvpTab.h"
#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"
#include "game/screens/battle/ScreenBattleResultsUIUserList.h"
#include "game/screens/battle/ScreenBattleSelect.h"
#include "game/screens/battle/ScreenBattleSelectUIBattleButton.h"
#include "game/screens/battle/ScreenFindUsers.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/battle/ScreenWorldCameraProjectionCentreAlign.h"
#include "game/screens/battle/ScreenWorldElementOrganizer.h"
#include "game/screens/battle/ScreenWorldPlunder.h"
#include "game/screens/battle/ScreenWorldPlunderUIIntroBanner.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserCell.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserPanel.h"
#include "game/screens/battle/ScreenWorldUIControlsHint.h"
#include "game/screens/battle/ScreenWorldUICountdownTimer.h"
#include "game/screens/battle/ScreenWorldUIInput.h"
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/screens/battle/ScreenWorldUIOnboardingHoldDevice.h"
#include "game/screens/battle/ScreenWorldUIPromptRespawn.h"
#include "game/screens/battle/ScreenWorldUIPromptRevive.h"
#include "game/screens/battle/ScreenWorldUITakenDamageOverlay.h"
#include "game/screens/battle/UIStarScoreBar.h"
#include "game/screens/battle/UIStarScoreBarMarker.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/shared/ScreenSharedComponents.h"
#include "game/ui/UiComponents.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/arena/ArenaComponents.h"
#include "game/world/battle/WorldBattleComponents.h"
#include "game/world/perks/WorldPerksComponents.h"
#include "game/world/units/WorldUnitsComponents.h"

namespace sf
{

// Adds the screens' own kinds after the three groups they build on. Only those three groups are
// looked up first; the battle's own kinds below are registered without a check, so this is meant
// to run once per registry.
void RegisterBattleScreenComponents(TypeRegistry& registry)
{
    // One kind stands for its whole group: finding ScreenBase skips the entire framework
    // registration. It goes ahead of the screens because they build on it; ScreenBattleResults,
    // for one, declares ScreenBase as its base when it is registered.
    if (registry.Find("ScreenBase") == nullptr)
        RegisterScreenFrameworkComponents(registry);
    // Reached through RegisterBattleWorldComponents, the renderer's kinds are already present and
    // this is skipped. It takes effect for a caller that registers the battle screens without
    // them.
    if (registry.Find("FollowCamera") == nullptr)
        RegisterRenderComponents(registry);
    // The battle select's top bar.
    if (registry.Find("ScreenSharedUITopBar") == nullptr)
        RegisterScreenSharedComponents(registry);
    // Each kind is registered under a name equal to its class name, and Find looks kinds up by
    // such names. Renaming a class therefore means keeping its string in step with whatever refers
    // to it by name, which the compiler does not check.
    registry.Register<ScreenWorld>("ScreenWorld");
    registry.Register<ScreenWorldPlunder>("ScreenWorldPlunder");
    registry.Register<ScreenWorldElementOrganizer>("ScreenWorldElementOrganizer");
    registry.Register<ScreenWorldCameraProjectionCentreAlign>("ScreenWorldCameraProjectionCentreAlign");
    registry.Register<ScreenBattleSelect>("ScreenBattleSelect");
    registry.Register<ScreenBattleSelectLand>("ScreenBattleSelectLand");
    registry.Register<ScreenBattleSelectUIBattleButton>("ScreenBattleSelectUIBattleButton");
    registry.Register<ScreenBattleSelectUIBattleButtonUnlocked>("ScreenBattleSelectUIBattleButtonUnlocked");
    registry.Register<ScreenBattleSelectUIBattleButtonReputationLocked>(
        "ScreenBattleSelectUIBattleButtonReputationLocked");
    registry.Register<ScreenBattleSelectUIBattleButtonLocked>("ScreenBattleSelectUIBattleButtonLocked");
    registry.Register<ScreenFindUsers>("ScreenFindUsers");
    registry.Register<ScreenFindUsersUICountBar>("ScreenFindUsersUICountBar");
    registry.Register<ScreenFindUsersUIUsername>("ScreenFindUsersUIUsername");
    registry.Register<ScreenBattleResults>("ScreenBattleResults");
    registry.Register<ScreenBattleResultsUIIntro>("ScreenBattleResultsUIIntro");
    registry.Register<ScreenBattleResultsUIMvpTab>("ScreenBattleResultsUIMvpTab");
    registry.Register<ScreenBattleResultsUIUserCellMvpTab>("ScreenBattleResultsUIUserCellMvpTab");
    registry.Register<ScreenBattleResultsUIRewardCellMvpTab>("ScreenBattleResultsUIRewardCellMvpTab");
    registry.Register<ScreenBattleResultsUIUserCell>("ScreenBattleResultsUIUserCell");
    registry.Register<ScreenBattleResultsUIUserList>("ScreenBattleResultsUIUserList");
    registry.Register<ScreenBattleResultsRewardCell>("ScreenBattleResultsRewardCell");
    registry.Register<ScreenBattleResultsRewardCellStar>("ScreenBattleResultsRewardCellStar");
    registry.Register<ScreenBattleResultsRewardCellReputationXp>("ScreenBattleResultsRewardCellReputationXp");
    registry.Register<ScreenBattleResultsRewardCellCurrency>("ScreenBattleResultsRewardCellCurrency");
    registry.Register<ScreenBattleResultsRewardList>("ScreenBattleResultsRewardList");
    registry.Register<ScreenWorldPlunderUIIntroBanner>("ScreenWorldPlunderUIIntroBanner");
    registry.Register<ScreenWorldPlunderUIUserCell>("ScreenWorldPlunderUIUserCell");
    registry.Register<ScreenWorldPlunderUIUserPanel>("ScreenWorldPlunderUIUserPanel");
    registry.Register<ScreenWorldUICountdownTimer>("ScreenWorldUICountdownTimer");
    registry.Register<ScreenWorldUIInput>("ScreenWorldUIInput");
    registry.Register<ScreenWorldUIInputSpecialButton>("ScreenWorldUIInputSpecialButton");
    registry.Register<ScreenWorldUIOnboardingHoldDevice>("ScreenWorldUIOnboardingHoldDevice");
    registry.Register<ScreenWorldUIControlsHint>("ScreenWorldUIControlsHint");
    registry.Register<ScreenWorldUIPromptRespawn>("ScreenWorldUIPromptRespawn");
    registry.Register<ScreenWorldUIPromptRevive>("ScreenWorldUIPromptRevive");
    registry.Register<ScreenWorldUITakenDamageOverlay>("ScreenWorldUITakenDamageOverlay");
    registry.Register<UIStarScoreBar>("UIStarScoreBar");
    registry.Register<UIStarScoreBarMarker>("UIStarScoreBarMarker");
}

// Builds up from the engine to the battle. Physics, timelines, rendering and the ships' kinds are
// added without a lookup, so the caller must not have registered those itself; the UI, the generic
// buttons and the onboarding steps may already be there.
void RegisterBattleWorldComponents(TypeRegistry& registry)
{
    RegisterPhysicsComponents(registry);
    RegisterTimelineComponents(registry);
    RegisterRenderComponents(registry);
    // The screen framework brings the UI kinds along when it is registered first (the game's App).
    if (registry.Find("RectTransform") == nullptr)
        RegisterUIComponents(registry);
    // Looked up separately from RectTransform, because the engine's UI and the game's own UI kinds
    // are two groups and a registry may hold the first without the second.
    if (registry.Find("ButtonGenericEmpty") == nullptr)
        RegisterUiComponents(registry);
    // The menu scenes carry onboarding steps.
    if (registry.Find("OnboardingBlockerCollection") == nullptr)
        RegisterOnboardingComponents(registry);
    // The ships' kinds come before the set that is layered over them. A units' world starts from
    // the same point, which is why the second call is a function of its own.
    RegisterWorldUnitsComponents(registry);
    RegisterBattleComponentsOverUnits(registry);
}

// BattleArenaWorld hands this function to its units' world as the extra registration, while
// RegisterBattleWorldComponents calls it as its last step. A kind added here reaches both; one
// added only to RegisterBattleWorldComponents would be absent from the headless arena.
void RegisterBattleComponentsOverUnits(TypeRegistry& registry)
{
    RegisterWorldAIComponents(registry);
    RegisterWorldPerksComponents(registry);
    // Of these five groups this is the one that fills in what it needs: it adds the screen
    // framework, renderer and shared screen kinds if the registry still lacks them.
    RegisterBattleScreenComponents(registry);
    RegisterWorldBattleComponents(registry);
    RegisterArenaComponents(registry);
}

} // namespace sf
