/*
 * Registers a component with two content fields, a clip key and a volume, and hands both to the
 * world's audio controller when the component starts.
 */
#include "game/audio/PlayAudioSfx.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"

namespace sf
{

void PlayAudioSfx::RegisterType(TypeBuilder<PlayAudioSfx>& type)
{
    type.Field("sfxAsset", &PlayAudioSfx::_sfxAsset, "the sound's catalog key (type Audio)")
        .Field("volume", &PlayAudioSfx::_volume, "0 to 1");
}

void PlayAudioSfx::Start()
{
    // The position is read at this moment, so the call carries nothing of later movement.
    if (auto* audio = world().service<AudioController>())
        audio->Play3DSFX(_sfxAsset, transform().position(), _volume);
}

void RegisterAudioComponents(TypeRegistry& registry)
{
    registry.Register<PlayAudioSfx>("PlayAudioSfx");
}

} // namespace sf
