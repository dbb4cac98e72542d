#include "game/world/battle/WorldBattleComponents.h"

#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/WorldSpawnVfx.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"
#include "game/world/battle/WorldUnitUserSpawnPoint.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void RegisterWorldBattleComponents(TypeRegistry& registry)
{
    registry.Register<WorldSpawnVfx>("WorldSpawnVfx");
    registry.Register<WorldUnitUserSpawnPoint>("WorldUnitUserSpawnPoint");
    registry.Register<WorldUnitNpcSpawnPoint>("WorldUnitNpcSpawnPoint");
    registry.Register<ScreenWorldUnitController>("ScreenWorldUnitController");
}

} // namespace sf
