/*
 * Plays a list of clips in order on one mixer source: Update finds the end of a clip by comparing
 * the source's playing state with the one kept from the frame before.
 */
#include "game/audio/AudioSample.h"

namespace sf
{

void AudioSample::SetClips(std::vector<AudioClipPtr> clips)
{
    _clips = std::move(clips);
    _currentClipIndex = 0;
    _mixer->SetClip(_source, _clips.empty() ? nullptr : _clips.front());
}

void AudioSample::PlayClip(int index)
{
    _currentClipIndex = index;
    _mixer->SetClip(_source, _clips[index]);
    _mixer->Play(_source);
}

void AudioSample::Play()
{
    isPaused = false;
    if (!_clips.empty())
        PlayClip(0);
}

void AudioSample::Pause()
{
    isPaused = true;
    _mixer->Pause(_source);
}

void AudioSample::UnPause()
{
    isPaused = false;
    _mixer->UnPause(_source);
}

void AudioSample::Clear()
{
    Stop();
    // Without this the next Update would take the stop for a finished clip and start the following
    // one.
    _wasPlaying = false;
    if (OnStopCallback)
        OnStopCallback(*this);
}

void AudioSample::Update()
{
    if (!isPaused && _wasPlaying && !IsPlaying())
    {
        const int next = _currentClipIndex + 1;
        if (next < static_cast<int>(_clips.size()))
            PlayClip(next);
        else if (loop && !_clips.empty())
            PlayClip(0);
        else if (destroyOnFinished && OnStopCallback)
        {
            _wasPlaying = false;
            // Called through a copy, because dropping the sample inside the callback destroys
            // OnStopCallback while it runs.
            auto callback = OnStopCallback;
            callback(*this);
            return;
        }
    }
    _wasPlaying = IsPlaying();
}

} // namespace sf
