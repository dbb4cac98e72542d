#pragma once
// Met when enough of the NPC ships of the spawn points under it have been sunk.

#include "game/world/arena/ScreenWorldObjectiveDepleteSpawnPoint.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"

namespace sf
{

class ScreenWorldObjectiveDepleteUnitNpcSpawnPoint final
    : public ScreenWorldObjectiveDepleteSpawnPoint<WorldUnitNpcSpawnPoint, ScreenWorldUnitController>
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjectiveDepleteUnitNpcSpawnPoint>& type);

protected:
    int LiveCount(const ScreenWorldUnitController& controller) const override { return controller.npcUnitCount(); }
};

} // namespace sf
