#include "game/world/battle/WorldBattleComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/screens/framework/ScreenController.h"
#include "game/ui/UiComponents.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/battle/ScreenBattleResultsStandIn.h"
#include "game/world/battle/ScreenWorld.h"
#include "game/world/battle/ScreenWorldActivator.h"
#include "game/world/battle/ScreenWorldActivatorGroup.h"
#include "game/world/battle/ScreenWorldCameraProjectionCentreAlign.h"
#include "game/world/battle/ScreenWorldComponentActivator.h"
#include "game/world/battle/ScreenWorldDialogueActivator.h"
#include "game/world/battle/ScreenWorldElementOrganizer.h"
#include "game/world/battle/ScreenWorldElementTransitionActivator.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldItemSpawnPointActivator.h"
#include "game/world/battle/ScreenWorldNpcSpawnPointActivator.h"
#include "game/world/battle/ScreenWorldObjective.h"
#include "game/world/battle/ScreenWorldObjectiveCompleteActivator.h"
#include "game/world/battle/ScreenWorldObjectiveDepleteItemSpawnPoint.h"
#include "game/world/battle/ScreenWorldObjectiveDepleteUnitNpcSpawnPoint.h"
#include "game/world/battle/ScreenWorldObjectivePickedPerks.h"
#include "game/world/battle/ScreenWorldObjectiveScoreAchieved.h"
#include "game/world/battle/ScreenWorldOnboardingDialogueActivator.h"
#include "game/world/battle/ScreenWorldPlunder.h"
#include "game/world/battle/ScreenWorldPlunderUIIntroBanner.h"
#include "game/world/battle/ScreenWorldPlunderUIUserCell.h"
#include "game/world/battle/ScreenWorldPlunderUIUserPanel.h"
#include "game/world/battle/ScreenWorldProgressionActivator.h"
#include "game/world/battle/ScreenWorldSceneObjectActivator.h"
#include "game/world/battle/ScreenWorldStatusActivator.h"
#include "game/world/battle/ScreenWorldTimelineActivator.h"
#include "game/world/battle/ScreenWorldUIControlsHint.h"
#include "game/world/battle/ScreenWorldUICountdownTimer.h"
#include "game/world/battle/ScreenWorldUIInput.h"
#include "game/world/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/world/battle/ScreenWorldUIOnboardingHoldDevice.h"
#include "game/world/battle/ScreenWorldUIPromptRespawn.h"
#include "game/world/battle/ScreenWorldUIPromptRevive.h"
#include "game/world/battle/ScreenWorldUITakenDamageOverlay.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/UIStarScoreBar.h"
#include "game/world/battle/UIStarScoreBarMarker.h"
#include "game/world/battle/WorldItem.h"
#include "game/world/battle/WorldItemSpawnPoint.h"
#include "game/world/battle/WorldSpawnVfx.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"
#include "game/world/battle/WorldUnitUserSpawnPoint.h"
#include "game/world/perks/WorldPerksComponents.h"
#include "game/world/units/WorldUnitsComponents.h"

namespace sf
{

namespace
{

// The arena's script: groups, activators (bases first) and objectives.
void RegisterActivatorComponents(TypeRegistry& registry)
{
    registry.Register<ScreenWorldActivatorGroup>("ScreenWorldActivatorGroup");
    registry.Register<ScreenWorldActivator>("ScreenWorldActivator");
    registry.Register<ScreenWorldProgressionActivator>("ScreenWorldProgressionActivator");
    registry.Register<ScreenWorldStatusActivator>("ScreenWorldStatusActivator");
    registry.Register<ScreenWorldNpcSpawnPointActivator>("ScreenWorldNpcSpawnPointActivator");
    registry.Register<ScreenWorldItemSpawnPointActivator>("ScreenWorldItemSpawnPointActivator");
    registry.Register<ScreenWorldSceneObjectActivator>("ScreenWorldSceneObjectActivator");
    registry.Register<ScreenWorldComponentActivator>("ScreenWorldComponentActivator");
    registry.Register<ScreenWorldElementTransitionActivator>("ScreenWorldElementTransitionActivator");
    registry.Register<ScreenWorldOnboardingDialogueActivator>("ScreenWorldOnboardingDialogueActivator");
    registry.Register<ScreenWorldTimelineActivator>("ScreenWorldTimelineActivator");
    registry.Register<ScreenWorldDialogueActivator>("ScreenWorldDialogueActivator");
    registry.Register<ScreenWorldObjectiveCompleteActivator>("ScreenWorldObjectiveCompleteActivator");
    registry.Register<ScreenWorldObjective>("ScreenWorldObjective");
    registry.Register<ScreenWorldObjectiveDepleteUnitNpcSpawnPoint>("ScreenWorldObjectiveDepleteUnitNpcSpawnPoint");
    registry.Register<ScreenWorldObjectiveDepleteItemSpawnPoint>("ScreenWorldObjectiveDepleteItemSpawnPoint");
    registry.Register<ScreenWorldObjectivePickedPerks>("ScreenWorldObjectivePickedPerks");
    registry.Register<ScreenWorldObjectiveScoreAchieved>("ScreenWorldObjectiveScoreAchieved");
}

} // namespace

void RegisterWorldBattleComponents(TypeRegistry& registry)
{
    if (registry.Find("ScreenBase") == nullptr)
        RegisterScreenFrameworkComponents(registry);
    if (registry.Find("FollowCamera") == nullptr)
        RegisterRenderComponents(registry);
    registry.Register<ScreenWorld>("ScreenWorld");
    registry.Register<ScreenWorldPlunder>("ScreenWorldPlunder");
    registry.Register<ScreenWorldElementOrganizer>("ScreenWorldElementOrganizer");
    registry.Register<ScreenWorldCameraProjectionCentreAlign>("ScreenWorldCameraProjectionCentreAlign");
    registry.Register<WorldSpawnVfx>("WorldSpawnVfx");
    registry.Register<WorldUnitUserSpawnPoint>("WorldUnitUserSpawnPoint");
    registry.Register<WorldUnitNpcSpawnPoint>("WorldUnitNpcSpawnPoint");
    registry.Register<ScreenWorldUnitController>("ScreenWorldUnitController");
    registry.Register<WorldItem>("WorldItem");
    registry.Register<WorldItemSpawnPoint>("WorldItemSpawnPoint");
    registry.Register<ScreenWorldItemController>("ScreenWorldItemController");
    registry.Register<ScreenBattleResultsStandIn>("ScreenBattleResultsStandIn");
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
    RegisterActivatorComponents(registry);
}

void RegisterBattleWorldComponents(TypeRegistry& registry)
{
    RegisterPhysicsComponents(registry);
    RegisterTimelineComponents(registry);
    RegisterRenderComponents(registry);
    // The screen framework brings the UI kinds along when it is registered first (the game's App).
    if (registry.Find("RectTransform") == nullptr)
        RegisterUIComponents(registry);
    if (registry.Find("ButtonGenericEmpty") == nullptr)
        RegisterUiComponents(registry);
    RegisterWorldUnitsComponents(registry);
    RegisterBattleComponentsOverUnits(registry);
}

void RegisterBattleComponentsOverUnits(TypeRegistry& registry)
{
    RegisterWorldAIComponents(registry);
    RegisterWorldPerksComponents(registry);
    RegisterWorldBattleComponents(registry);
}

} // namespace sf
