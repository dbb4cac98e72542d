#pragma once
// Where the mixer's voices sound: the device (SDL_mixer) or a null output for headless runs and tests. A
// voice plays one clip from its start; the mixer sets its left and right gains every frame.

#include "engine/audio/AudioClip.h"

namespace sf
{

class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;

    virtual void Start(int voice, const AudioClip& clip) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetGains(int voice, float left, float right) = 0;
    // Once a frame, with the frame's time: the null output's clock moves only here.
    virtual void Advance(float deltaSeconds) = 0;
};

} // namespace sf
