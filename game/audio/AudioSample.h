#pragma once
// One mixer source and the clips it plays in order. The controller advances it every frame (the next clip,
// a loop back to the first, or the stop callback); the source itself never loops.

#include "engine/audio/AudioMixer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSample
{
public:
    AudioSample(AudioMixer& mixer, int source) : _mixer(&mixer), _source(source) {}

    int source() const { return _source; }
    const std::vector<AudioClipPtr>& clips() const { return _clips; }
    AudioClipPtr firstClip() const { return _clips.empty() ? nullptr : _clips.front(); }
    int currentClipIndex() const { return _currentClipIndex; }

    void SetClips(std::vector<AudioClipPtr> clips);
    void SetOutputGroup(const std::string& group) { _mixer->SetOutputGroup(_source, group); }
    // From the first clip.
    void Play();
    void Stop() { _mixer->Stop(_source); }
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _mixer->IsPlaying(_source); }
    // Stops it and runs the stop callback, as when it finishes.
    void Clear();

    float volume() const { return _mixer->volume(_source); }
    void SetVolume(float value) { _mixer->SetVolume(_source, value); }
    float pitch() const { return _mixer->pitch(_source); }
    void SetPitch(float value) { _mixer->SetPitch(_source, value); }
    float pan() const { return _mixer->pan(_source); }
    void SetPan(float value) { _mixer->SetPan(_source, value); }

    // Once a frame. The stop callback may drop the sample; nothing of it is touched afterwards.
    void Update();

    bool destroyOnFinished = true;
    bool loop = false;
    bool isPaused = false;
    std::function<void(AudioSample&)> OnStopCallback;

private:
    void PlayClip(int index);

    AudioMixer* _mixer;
    int _source;
    std::vector<AudioClipPtr> _clips;
    int _currentClipIndex = 0;
    bool _wasPlaying = false;
};

} // namespace sf
