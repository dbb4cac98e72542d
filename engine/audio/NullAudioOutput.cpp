/*
 * Simulates playback without a device: Advance moves each voice's position towards its clip's
 * length, while Start and SetGains append to the histories. Entries carry the accumulated time, so
 * calls made between two Advances share a stamp. Start and SetGains create a voice on first use,
 * and it stays afterwards with its last gains.
 */
#include "engine/audio/NullAudioOutput.h"

#include <cmath>

namespace sf
{

namespace
{

// Smaller changes are a fade's rounding, not something a listener hears.
constexpr float kGainChangeToKeep = 1e-4f;

} // namespace

void NullAudioOutput::Start(int voice, const AudioClip& clip)
{
    Voice& state = _voices[voice];
    state.clip = clip.name;
    state.length = clip.lengthSeconds;
    state.position = 0.0;
    state.playing = true;
    state.paused = false;
    _playbacks.push_back({_time, voice, clip.name});
    // Each playback's gain trace starts with the level it starts at.
    if (state.left >= 0.0f)
        _gainChanges.push_back({_time, voice, clip.name, state.left, state.right});
}

void NullAudioOutput::Stop(int voice)
{
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.playing = false;
}

void NullAudioOutput::SetPaused(int voice, bool paused)
{
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.paused = paused;
}

bool NullAudioOutput::IsPlaying(int voice) const
{
    const auto it = _voices.find(voice);
    return it != _voices.end() && it->second.playing;
}

void NullAudioOutput::SetGains(int voice, float left, float right)
{
    Voice& state = _voices[voice];
    // A new voice holds gains of -1, so its first real level is recorded even when it is 0. The
    // comparison is with the last stored level, so a slow drift is still recorded once it adds up.
    if (std::abs(state.left - left) < kGainChangeToKeep && std::abs(state.right - right) < kGainChangeToKeep)
        return;
    state.left = left;
    state.right = right;
    _gainChanges.push_back({_time, voice, state.clip, left, right});
}

void NullAudioOutput::Advance(float deltaSeconds)
{
    _time += deltaSeconds;
    for (auto& [voice, state] : _voices)
    {
        // A paused voice still counts as playing, but its position stands still.
        if (!state.playing || state.paused)
            continue;
        state.position += deltaSeconds;
        if (state.position >= state.length)
            state.playing = false;
    }
}

// The clock, the voices and their last gains stay, so an unchanged gain is not recorded again
// before the next Start.
void NullAudioOutput::ClearHistory()
{
    _playbacks.clear();
    _gainChanges.clear();
}

} // namespace sf
