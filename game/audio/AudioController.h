#pragma once
// Music, sound effects and the mixer, authored as a child of the App. Playback arrives with the audio work;
// until then it plays nothing, and a positional effect only raises sfx3DRequestedEvent.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/audio/AudioTypes.h"

#include <glm/glm.hpp>

namespace sf
{

class AudioController : public Component
{
public:
    static void RegisterType(TypeBuilder<AudioController>& type);

    // A one-shot positional effect at the parent's position (not attached to it).
    void Play3DSFX(eAudioSfxName name, const Transform& parentTransform, float volume);

    EventSink<eAudioSfxName, glm::vec3, float> sfx3DRequestedEvent() { return _sfx3DRequestedEvent.sink(); }

protected:
    void Awake() override;

private:
    Event<eAudioSfxName, glm::vec3, float> _sfx3DRequestedEvent;
};

} // namespace sf
