/*
 * Makes the arena script's component types known to the type registry, each under a fixed name.
 * The order of the calls matters, since a type's base has to be registered before it.
 */
#include "game/world/arena/ArenaComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/arena/ScreenWorldActivator.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/arena/ScreenWorldComponentActivator.h"
#include "game/world/arena/ScreenWorldDialogueActivator.h"
#include "game/world/arena/ScreenWorldElementTransitionActivator.h"
#include "game/world/arena/ScreenWorldItemSpawnPointActivator.h"
#include "game/world/arena/ScreenWorldNpcSpawnPointActivator.h"
#include "game/world/arena/ScreenWorldObjective.h"
#include "game/world/arena/ScreenWorldObjectiveCompleteActivator.h"
#include "game/world/arena/ScreenWorldObjectiveDepleteItemSpawnPoint.h"
#include "game/world/arena/ScreenWorldObjectiveDepleteUnitNpcSpawnPoint.h"
#include "game/world/arena/ScreenWorldObjectivePickedPerks.h"
#include "game/world/arena/ScreenWorldObjectiveScoreAchieved.h"
#include "game/world/arena/ScreenWorldOnboardingDialogueActivator.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"
#include "game/world/arena/ScreenWorldSceneObjectActivator.h"
#include "game/world/arena/ScreenWorldStatusActivator.h"
#include "game/world/arena/ScreenWorldTimelineActivator.h"

namespace sf
{

// Bases before the kinds that inherit their fields.
void RegisterArenaComponents(TypeRegistry& registry)
{
    // The string is what the registry knows the type by. It is separate from the class name, so
    // renaming a class in C++ does not rename it here by itself.
    registry.Register<ScreenWorldActivatorGroup>("ScreenWorldActivatorGroup");
    // The general activator comes before the special ones, so that it is there when they inherit
    // its fields. A new activator kind belongs below this line, after its own base.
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
    // The same holds for objectives: the general one comes first and the specific kinds follow. A
    // kind added above its base would be registered while the base's fields are still unknown to
    // the registry.
    registry.Register<ScreenWorldObjective>("ScreenWorldObjective");
    registry.Register<ScreenWorldObjectiveDepleteUnitNpcSpawnPoint>("ScreenWorldObjectiveDepleteUnitNpcSpawnPoint");
    registry.Register<ScreenWorldObjectiveDepleteItemSpawnPoint>("ScreenWorldObjectiveDepleteItemSpawnPoint");
    registry.Register<ScreenWorldObjectivePickedPerks>("ScreenWorldObjectivePickedPerks");
    registry.Register<ScreenWorldObjectiveScoreAchieved>("ScreenWorldObjectiveScoreAchieved");
}

} // namespace sf
