#include "game/save/SaveDataController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void SaveDataController::RegisterType(TypeBuilder<SaveDataController>&) {}

void SaveDataController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "SaveDataController: local saves not built yet");
}

} // namespace sf
