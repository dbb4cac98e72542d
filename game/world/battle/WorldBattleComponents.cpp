/*
 * Enters the battle world's component classes in the type registry, each under a text name that
 * matches its class name. One call covers them all, and the registry is the only state it touches.
 */
#include "game/world/battle/WorldBattleComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/TimelineItemSpawnReceiver.h"
#include "game/world/battle/WorldItem.h"
#include "game/world/battle/WorldItemSpawnPoint.h"
#include "game/world/battle/WorldSpawnVfx.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"
#include "game/world/battle/WorldUnitUserSpawnPoint.h"

namespace sf
{

void RegisterWorldBattleComponents(TypeRegistry& registry)
{
    // This class exposes its timeline callback by method name in its RegisterType, so an effect's
    // timeline can reach it.
    registry.Register<WorldSpawnVfx>("WorldSpawnVfx");
    // Declares no RegisterType of its own, unlike the spawn points below.
    registry.Register<TimelineItemSpawnReceiver>("TimelineItemSpawnReceiver");
    registry.Register<WorldUnitUserSpawnPoint>("WorldUnitUserSpawnPoint");
    registry.Register<WorldUnitNpcSpawnPoint>("WorldUnitNpcSpawnPoint");
    registry.Register<ScreenWorldUnitController>("ScreenWorldUnitController");
    registry.Register<WorldItem>("WorldItem");
    registry.Register<WorldItemSpawnPoint>("WorldItemSpawnPoint");
    registry.Register<ScreenWorldItemController>("ScreenWorldItemController");
}

} // namespace sf
