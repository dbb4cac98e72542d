#include "game/audio/AudioController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void AudioController::RegisterType(TypeBuilder<AudioController>&) {}

void AudioController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "AudioController: audio playback not built yet");
}

} // namespace sf
