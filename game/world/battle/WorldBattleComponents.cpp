#include "game/world/battle/WorldBattleComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderComponents.h"
#include "game/screens/framework/ScreenController.h"
#include "game/world/battle/ScreenBattleResultsStandIn.h"
#include "game/world/battle/ScreenWorld.h"
#include "game/world/battle/ScreenWorldCameraProjectionCentreAlign.h"
#include "game/world/battle/ScreenWorldElementOrganizer.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldPlunder.h"
#include "game/world/battle/ScreenWorldPlunderUIIntroBanner.h"
#include "game/world/battle/ScreenWorldPlunderUIUserCell.h"
#include "game/world/battle/ScreenWorldPlunderUIUserPanel.h"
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

namespace sf
{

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
    registry.Register<ScreenWorldUIPromptRespawn>("ScreenWorldUIPromptRespawn");
    registry.Register<ScreenWorldUIPromptRevive>("ScreenWorldUIPromptRevive");
    registry.Register<ScreenWorldUITakenDamageOverlay>("ScreenWorldUITakenDamageOverlay");
    registry.Register<UIStarScoreBar>("UIStarScoreBar");
    registry.Register<UIStarScoreBarMarker>("UIStarScoreBarMarker");
}

} // namespace sf
