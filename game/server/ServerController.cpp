#include "game/server/ServerController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void ServerController::RegisterType(TypeBuilder<ServerController>&) {}

void ServerController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "ServerController: the backend client not built yet");
}

} // namespace sf
