#pragma once
// The sounds UI widgets ask for. The audio controller plays them by subscribing; headless and in tests
// nothing plays and tests can count the requests.

#include "engine/core/Event.h"
#include "game/audio/AudioTypes.h"

namespace sf
{

struct UISounds
{
    static void Play(eAudioSfxName name, eAudioSfxPlayMode mode) { _sfxRequestedEvent.Raise(name, mode); }
    static EventSink<eAudioSfxName, eAudioSfxPlayMode> sfxRequestedEvent() { return _sfxRequestedEvent.sink(); }

private:
    static inline Event<eAudioSfxName, eAudioSfxPlayMode> _sfxRequestedEvent;
};

} // namespace sf
