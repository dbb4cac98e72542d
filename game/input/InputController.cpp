#include "game/input/InputController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void InputController::RegisterType(TypeBuilder<InputController>&) {}

void InputController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "InputController: device input not built yet");
}

void InputController::ManualUpdate()
{
    _updatedFrame = time().frameCount;
}

} // namespace sf
