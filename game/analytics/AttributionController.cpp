#include "game/analytics/AttributionController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void AttributionController::RegisterType(TypeBuilder<AttributionController>&) {}

void AttributionController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "AttributionController: install attribution not built yet");
}

} // namespace sf
