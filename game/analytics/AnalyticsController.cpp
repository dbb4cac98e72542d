/*
 * Registers no methods or fields with the type system, and on Awake only logs that analytics
 * events are not built.
 */
#include "game/analytics/AnalyticsController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void AnalyticsController::RegisterType(TypeBuilder<AnalyticsController>&) {}

void AnalyticsController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "AnalyticsController: analytics events not built yet");
}

} // namespace sf
