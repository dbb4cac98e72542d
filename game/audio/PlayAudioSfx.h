#pragma once
// A sound placed in content: before its object's first frame it plays its clip as a positional effect where
// the object is (a cannon's smoke, a splash, a sinking). Quiet where the world has no audio controller.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace sf
{

class TypeRegistry;

class PlayAudioSfx final : public Component
{
public:
    static void RegisterType(TypeBuilder<PlayAudioSfx>& type);

    const AssetKey& sfxAsset() const { return _sfxAsset; }
    float volume() const { return _volume; }

protected:
    void Start() override;

private:
    AssetKey _sfxAsset;
    float _volume = 1.0f;
};

void RegisterAudioComponents(TypeRegistry& registry);

} // namespace sf
