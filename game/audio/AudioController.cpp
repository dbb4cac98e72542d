#include "game/audio/AudioController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void AudioController::RegisterType(TypeBuilder<AudioController>&) {}

void AudioController::Awake()
{
    DebugEx::Log(DebugLoggerChannels::kGeneral, "AudioController: audio playback not built yet");
}

void AudioController::Play3DSFX(eAudioSfxName name, const Transform& parentTransform, float volume)
{
    _sfx3DRequestedEvent.Raise(name, parentTransform.position(), volume);
}

} // namespace sf
