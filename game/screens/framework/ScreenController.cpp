#include "game/screens/framework/ScreenController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenController::RegisterType(TypeBuilder<ScreenController>& type)
{
    type.Field("startingScreen", &ScreenController::_startingScreen, "the screen queued before the first frame");
}

void ScreenController::Start()
{
    DebugEx::Log(DebugLoggerChannels::kScreen,
                 "Starting screen '" + _startingScreen + "' waits for the screen framework, which is not built yet");
}

void ScreenDefs::LoadInfos()
{
    DebugEx::Log(DebugLoggerChannels::kScreen, "ScreenDefs.LoadInfos: no screen definitions are built yet");
}

void RegisterScreenFrameworkComponents(TypeRegistry& registry)
{
    registry.Register<ScreenController>("ScreenController");
}

} // namespace sf
