#include "game/analytics/AnalyticsController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void AnalyticsController::RegisterType(TypeBuilder<AnalyticsController>&) {}

void AnalyticsController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "AnalyticsController: analytics events not built yet");
}

} // namespace sf
