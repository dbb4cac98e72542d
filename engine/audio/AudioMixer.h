#pragma once
// The game's mixer over one output: sources (a clip, a volume, a pan, an output group, optionally a place
// in the world), the groups "Master", "Soundtrack", "Ambience" and "DefaultSFX" whose levels are the exposed
// decibel parameters, one listener, and the snapshot. A source's volume and its group's level are kept apart:
// the heard gain is their product, times the distance roll-off for a positional source.
//
// Main thread only. Every frame Update() advances the output by the frame's time, then sets each playing
// voice's gains; "is playing" is the output's answer, so a headless run hears on its stepped clock.

#include "engine/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

class IAudioOutput;

class AudioMixer
{
public:
    static constexpr const char* kMasterGroup = "Master";
    static constexpr const char* kSoundtrackGroup = "Soundtrack";
    static constexpr const char* kAmbienceGroup = "Ambience";
    static constexpr const char* kDefaultSfxGroup = "DefaultSFX";
    static constexpr const char* kDefaultSnapshot = "Default";

    explicit AudioMixer(IAudioOutput& output);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    IAudioOutput& output() { return *_output; }

    // Exposed parameters ("masterVolume", "soundtrackVolume", "ambientVolume", "sfxVolume"), in decibels.
    // Setting one that does not exist is refused (false) and changes nothing.
    bool SetFloat(const std::string& parameter, float decibel);
    float GetFloat(const std::string& parameter) const;
    // The group of that name, or empty; groups are fixed.
    bool HasGroup(const std::string& group) const;
    void TransitionToSnapshot(const std::string& snapshot, float seconds);
    const std::string& snapshot() const { return _snapshot; }

    int CreateSource();
    void DestroySource(int source);
    void SetClip(int source, std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip(int source) const;
    void SetOutputGroup(int source, const std::string& group);
    void SetVolume(int source, float volume);
    float volume(int source) const;
    void SetPan(int source, float pan);
    float pan(int source) const;
    void SetPitch(int source, float pitch);
    float pitch(int source) const;
    // Fully positional from now on: heard at full volume within minDistance, silent beyond maxDistance,
    // linearly between.
    void SetPositional(int source, const glm::vec3& position, float minDistance, float maxDistance);
    void Play(int source);
    void Stop(int source);
    void Pause(int source);
    void UnPause(int source);
    bool IsPlaying(int source) const;

    void SetListener(const glm::vec3& position, const glm::vec3& right);

    void Update(float deltaSeconds);
    // The gains a source is heard at now: (left, right).
    std::pair<float, float> HeardGains(int source) const;

private:
    struct Source
    {
        std::shared_ptr<const AudioClip> clip;
        std::string group = kMasterGroup;
        float volume = 1.0f;
        float pan = 0.0f;
        float pitch = 1.0f;
        bool positional = false;
        glm::vec3 position{0.0f};
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        bool paused = false;
        bool alive = true;
    };

    Source* Find(int source);
    const Source* Find(int source) const;
    float GroupGain(const std::string& group) const;

    IAudioOutput* _output;
    std::vector<Source> _sources;
    std::vector<int> _freeSources;
    std::map<std::string, float> _parameters;
    std::map<std::string, std::string> _groupParameter;
    std::string _snapshot = kDefaultSnapshot;
    glm::vec3 _listenerPosition{0.0f};
    glm::vec3 _listenerRight{1.0f, 0.0f, 0.0f};
};

} // namespace sf
