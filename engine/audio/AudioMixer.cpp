/*
 * Keeps a table of sources and turns their settings into left and right gains for the output. A
 * source's id is its index in the table and also the output's voice number. The volume, pan, group
 * and position setters only store values; Play and Update compute the gains from them through
 * HeardGains and pass them on. Calls with an unknown or destroyed id do nothing or return a
 * default, because they go through Find.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioOutput.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace sf
{

// The output is kept by pointer and must outlive the mixer, whose destructor still calls Stop on
// it.
AudioMixer::AudioMixer(IAudioOutput& output) : _output(&output)
{
    _parameters = {{"masterVolume", 0.0f}, {"soundtrackVolume", 0.0f}, {"ambientVolume", 0.0f}, {"sfxVolume", 0.0f}};
    // The parameter names here must match those above: GetFloat answers 0 dB for an unknown name,
    // so a mismatch would play the group at full level instead of failing.
    _groupParameter = {{kMasterGroup, "masterVolume"},
                       {kSoundtrackGroup, "soundtrackVolume"},
                       {kAmbienceGroup, "ambientVolume"},
                       {kDefaultSfxGroup, "sfxVolume"}};
}

AudioMixer::~AudioMixer()
{
    for (std::size_t i = 0; i < _sources.size(); ++i)
        if (_sources[i].alive)
            _output->Stop(static_cast<int>(i));
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibel)
{
    auto it = _parameters.find(parameter);
    if (it == _parameters.end())
        return false;
    it->second = decibel;
    return true;
}

// An unknown parameter reads as 0 dB, which is full level and not silence.
float AudioMixer::GetFloat(const std::string& parameter) const
{
    const auto it = _parameters.find(parameter);
    return it == _parameters.end() ? 0.0f : it->second;
}

bool AudioMixer::HasGroup(const std::string& group) const
{
    return _groupParameter.count(group) != 0;
}

void AudioMixer::TransitionToSnapshot(const std::string& snapshot, float)
{
    // One snapshot, and the exposed parameters override what a snapshot holds, so there is nothing to blend.
    _snapshot = snapshot;
}

// Reuses the id destroyed last before growing the table: after destroying 2 and then 5, the next
// source is 5. The slot is reset so that nothing of its former settings carries over.
int AudioMixer::CreateSource()
{
    if (!_freeSources.empty())
    {
        const int id = _freeSources.back();
        _freeSources.pop_back();
        _sources[id] = Source{};
        return id;
    }
    _sources.emplace_back();
    return static_cast<int>(_sources.size() - 1);
}

void AudioMixer::DestroySource(int source)
{
    // Find rejects a source that is already dead, so an id cannot enter the free list twice. Once
    // the id is reused, an old copy of it addresses the new source.
    if (Source* found = Find(source))
    {
        _output->Stop(source);
        found->alive = false;
        found->clip.reset();
        _freeSources.push_back(source);
    }
}

// The pointer is good only until CreateSource, which may reallocate the table.
AudioMixer::Source* AudioMixer::Find(int source)
{
    if (source < 0 || source >= static_cast<int>(_sources.size()) || !_sources[source].alive)
        return nullptr;
    return &_sources[source];
}

const AudioMixer::Source* AudioMixer::Find(int source) const
{
    return const_cast<AudioMixer*>(this)->Find(source);
}

void AudioMixer::SetClip(int source, std::shared_ptr<const AudioClip> clip)
{
    if (Source* found = Find(source))
        found->clip = std::move(clip);
}

const std::shared_ptr<const AudioClip>& AudioMixer::clip(int source) const
{
    // The result is a reference, so the "no clip" answer needs an object that outlives the call.
    static const std::shared_ptr<const AudioClip> kNone;
    const Source* found = Find(source);
    return found != nullptr ? found->clip : kNone;
}

void AudioMixer::SetOutputGroup(int source, const std::string& group)
{
    // An unknown group falls back to Master, so the source stays audible and follows the master
    // level.
    if (Source* found = Find(source))
        found->group = HasGroup(group) ? group : kMasterGroup;
}

void AudioMixer::SetVolume(int source, float volume)
{
    if (Source* found = Find(source))
        found->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::volume(int source) const
{
    const Source* found = Find(source);
    return found != nullptr ? found->volume : 0.0f;
}

void AudioMixer::SetPan(int source, float pan)
{
    if (Source* found = Find(source))
        found->pan = std::clamp(pan, -1.0f, 1.0f);
}

float AudioMixer::pan(int source) const
{
    const Source* found = Find(source);
    return found != nullptr ? found->pan : 0.0f;
}

void AudioMixer::SetPitch(int source, float pitch)
{
    if (Source* found = Find(source))
        found->pitch = pitch;
}

float AudioMixer::pitch(int source) const
{
    const Source* found = Find(source);
    return found != nullptr ? found->pitch : 1.0f;
}

void AudioMixer::SetPositional(int source, const glm::vec3& position, float minDistance, float maxDistance)
{
    if (Source* found = Find(source))
    {
        found->positional = true;
        found->position = position;
        found->minDistance = minDistance;
        // Keeps the range from being negative. With both distances equal, HeardGains goes from
        // full volume straight to silence and never divides by their difference.
        found->maxDistance = std::max(maxDistance, minDistance);
    }
}

// Needs a live source with a clip, else nothing happens. Playing clears an earlier pause, which
// would otherwise keep IsPlaying false.
void AudioMixer::Play(int source)
{
    Source* found = Find(source);
    if (found == nullptr || found->clip == nullptr)
        return;
    found->paused = false;
    // The gains go first, so the voice never starts at the previous clip's level.
    const auto [left, right] = HeardGains(source);
    _output->SetGains(source, left, right);
    _output->Start(source, *found->clip);
}

void AudioMixer::Stop(int source)
{
    if (Find(source) != nullptr)
        _output->Stop(source);
}

void AudioMixer::Pause(int source)
{
    if (Source* found = Find(source))
    {
        found->paused = true;
        _output->SetPaused(source, true);
    }
}

void AudioMixer::UnPause(int source)
{
    if (Source* found = Find(source))
    {
        found->paused = false;
        _output->SetPaused(source, false);
    }
}

bool AudioMixer::IsPlaying(int source) const
{
    const Source* found = Find(source);
    // The outputs still report a paused voice as playing, so the pause is checked here.
    return found != nullptr && !found->paused && _output->IsPlaying(source);
}

void AudioMixer::SetListener(const glm::vec3& position, const glm::vec3& right)
{
    _listenerPosition = position;
    const float length = glm::length(right);
    // Unit length keeps the dot product in HeardGains within -1 to 1; a vector too short to
    // normalise is replaced by +x.
    _listenerRight = length > 1e-6f ? right / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

// Decibel levels become linear factors and multiply: master at -6 dB and effects at -20 dB give
// about 0.5 * 0.1 = 0.05. The Master group is left out of the second step so its level is not
// applied twice.
float AudioMixer::GroupGain(const std::string& group) const
{
    float gain = DecibelToLinear(GetFloat("masterVolume"));
    if (group != kMasterGroup)
        if (auto it = _groupParameter.find(group); it != _groupParameter.end())
            gain *= DecibelToLinear(GetFloat(it->second));
    return gain;
}

// For example, volume 0.8 at distance 200, with a range of 100 to 500 and all levels at 0 dB,
// gives 0.8 * 300 / 400 = 0.6. If the source lies exactly to the right with no pan of its own, the
// result is (0, 0.6).
std::pair<float, float> AudioMixer::HeardGains(int source) const
{
    const Source* found = Find(source);
    if (found == nullptr)
        return {0.0f, 0.0f};
    float gain = found->volume * GroupGain(found->group);
    float pan = found->pan;
    if (found->positional)
    {
        const glm::vec3 toSource = found->position - _listenerPosition;
        const float distance = glm::length(toSource);
        if (distance >= found->maxDistance)
            gain = 0.0f;
        else if (distance > found->minDistance)
            gain *= (found->maxDistance - distance) / (found->maxDistance - found->minDistance);
        // At the listener's own position there is no direction to divide out, so the source keeps
        // its own pan.
        if (distance > 1e-4f)
            pan = std::clamp(pan + glm::dot(toSource / distance, _listenerRight), -1.0f, 1.0f);
    }
    // Linear panning: the centre plays both sides at full gain, a hard pan silences the other side.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void AudioMixer::Update(float deltaSeconds)
{
    // Advancing first lets voices that end in this frame drop out before gains are set. Gains are
    // recomputed for each playing voice, which is how listener moves and parameter changes reach
    // sounds already started.
    _output->Advance(deltaSeconds);
    for (std::size_t i = 0; i < _sources.size(); ++i)
    {
        const int id = static_cast<int>(i);
        if (!_sources[i].alive || !_output->IsPlaying(id))
            continue;
        const auto [left, right] = HeardGains(id);
        _output->SetGains(id, left, right);
    }
}

} // namespace sf
