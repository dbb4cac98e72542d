/*
 * Narrows the world screen to plunder battles: the base takes the data first, then SetUp keeps the
 * same object under its plunder type.
 */
#include "game/world/battle/ScreenWorldPlunder.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/battle/BattleData.h"

namespace sf
{

void ScreenWorldPlunder::RegisterType(TypeBuilder<ScreenWorldPlunder>& type)
{
    type.Inherits<ScreenWorld>();
}

void ScreenWorldPlunder::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    ScreenWorld::SetUp(initialiseData);
    _plunderInitialiseData = std::dynamic_pointer_cast<ScreenWorldPlunderInitialiseData>(initialiseData);
    // Null data is not reported here, because the base has already logged it.
    if (initialiseData && !_plunderInitialiseData)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The plunder screen was given another battle kind's data");
}

} // namespace sf
