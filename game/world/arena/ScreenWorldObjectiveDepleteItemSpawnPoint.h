#pragma once
// Met when enough of the items of the spawn points under it have been collected.

#include "game/world/arena/ScreenWorldObjectiveDepleteSpawnPoint.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/WorldItemSpawnPoint.h"

namespace sf
{

class ScreenWorldObjectiveDepleteItemSpawnPoint final
    : public ScreenWorldObjectiveDepleteSpawnPoint<WorldItemSpawnPoint, ScreenWorldItemController>
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjectiveDepleteItemSpawnPoint>& type);

protected:
    int LiveCount(const ScreenWorldItemController& controller) const override { return controller.itemCount(); }
};

} // namespace sf
