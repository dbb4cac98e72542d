#pragma once
// Music, sound effects and the mixer, authored as a child of the App. Playback arrives with the audio work; until then it plays nothing.

#include "engine/core/Component.h"

namespace sf
{

class AudioController : public Component
{
public:
    static void RegisterType(TypeBuilder<AudioController>& type);


protected:
    void Awake() override;
};

} // namespace sf
