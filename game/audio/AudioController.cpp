/*
 * Plays music, ambience and effects through one mixer, which Awake builds before anything can
 * sound. Soundtrack and ambience each keep one looping sample whose clip is swapped, effects take
 * sources from a growing pool, and a positional effect gets a source of its own for the clip's
 * length. Sounds asked for by name or key pass through a clip cache. Each frame Update advances
 * the samples and retires finished one-shots, then LateUpdate steps the volume fades and updates
 * the mixer.
 */
#include "game/audio/AudioController.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioDefs.h"
#include "game/audio/UISounds.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/save/SaveDataController.h"
#include "game/save/SettingsSaveData.h"

#include <glm/common.hpp>

#include <algorithm>

namespace sf
{

void AudioController::RegisterType(TypeBuilder<AudioController>&) {}

std::string AudioController::ClipKey(std::string_view name)
{
    return std::string(name) + "Audio";
}

void AudioController::Awake()
{
    // The order matters here: the mixer is built on the output, and the samples and the pool then
    // take their sources from the mixer.
    IAudioOutput* output = world().service<IAudioOutput>();
    if (output == nullptr)
    {
        // The mixer gets this output by reference, so a member owns it. It is declared before the
        // mixer in the class and is therefore destroyed after it.
        _ownOutput = std::make_unique<NullAudioOutput>();
        output = _ownOutput.get();
    }
    _mixer = std::make_unique<AudioMixer>(*output);
    // Effects placed in content (PlayAudioSfx) find the controller through their world.
    if (world().service<AudioController>() == nullptr)
        world().SetService<AudioController>(this);
    _soundtrack = std::make_unique<AudioSample>(*_mixer, _mixer->CreateSource());
    _soundtrack->loop = true;
    _soundtrack->SetOutputGroup(AudioMixer::kSoundtrackGroup);
    _ambient = std::make_unique<AudioSample>(*_mixer, _mixer->CreateSource());
    _ambient->loop = true;
    _ambient->SetOutputGroup(AudioMixer::kAmbienceGroup);
    for (int i = 0; i < _kSFXAudioSourcesToCreate; ++i)
        AddPooledSource();
    // The UI's buttons and the battle's HUD ask for their sounds without knowing the controller.
    _uiSoundsConnection = UISounds::sfxRequestedEvent().Subscribe([this](eAudioSfxName name, eAudioSfxPlayMode mode)
                                                                  { PlaySFX(name, mode, 1.0f, false); });
}

void AudioController::OnDestroy()
{
    // A second controller finds the service taken in Awake and does not register, so on its way
    // out it must not clear the first one's entry.
    if (world().service<AudioController>() == this)
        world().SetService<AudioController>(nullptr);
    // The subscribed lambda calls into this controller, so the connection is let go before the
    // samples are.
    _uiSoundsConnection = {};
    _sfxs.clear();
    _fades.clear();
}

// [levels]

SettingsSaveData* AudioController::savedSettings() const
{
    return _saveData != nullptr ? _saveData->settings() : nullptr;
}

// Does nothing while no settings are loaded, so it has to be called after loading for the saved
// levels to reach the mixer.
void AudioController::SetAudioStates()
{
    const SettingsSaveData* settings = savedSettings();
    if (settings == nullptr)
        return;
    SetSoundtrackVolume(settings->soundtrackVolume);
    SetSFXVolume(settings->sfxVolume);
}

void AudioController::SetMasterVolume(float volume)
{
    _mixer->SetFloat("masterVolume", LinearToDecibel(volume));
}

// One level drives two mixer parameters, so muting the soundtrack silences the ambience with it.
void AudioController::SetSoundtrackVolume(float volume)
{
    _mixer->SetFloat("ambientVolume", LinearToDecibel(volume));
    _mixer->SetFloat("soundtrackVolume", LinearToDecibel(volume));
}

void AudioController::SetSFXVolume(float volume)
{
    _mixer->SetFloat("sfxVolume", LinearToDecibel(volume));
}

// Muting sets the level to 0 and unmuting sets it to 1, not back to an earlier level. The flag is
// stored before the event is raised, so a subscriber that asks IsSoundtrackMuted sees the new
// state. Without loaded settings the level still changes and the event is still raised, but
// nothing is kept.
void AudioController::SetAndSaveSoundtrackMuted(bool muted)
{
    SetSoundtrackVolume(muted ? 0.0f : 1.0f);
    if (SettingsSaveData* settings = savedSettings())
    {
        settings->SetSoundtrackMuted(muted);
        settings->MarkForSave();
    }
    _onSoundtrackStateChagnedEvent.Raise(muted);
}

// Effects already playing are turned down here, not stopped; new ones are refused by the mute
// checks in PlaySFX and Play3DSFX for as long as the saved flag is set.
void AudioController::SetAndSaveSFXMute(bool muted)
{
    SetSFXVolume(muted ? 0.0f : 1.0f);
    if (SettingsSaveData* settings = savedSettings())
    {
        settings->SetSfxMuted(muted);
        settings->MarkForSave();
    }
    _onSFXStateChangedEvent.Raise(muted);
}

// Settings that are not loaded count as not muted, so effects can play before the save is there.
bool AudioController::IsSfxMuted() const
{
    const SettingsSaveData* settings = savedSettings();
    return settings != nullptr && settings->IsSfxMuted();
}

bool AudioController::IsSoundtrackMuted() const
{
    const SettingsSaveData* settings = savedSettings();
    return settings != nullptr && settings->IsSoundtrackMuted();
}

void AudioController::SetAudioSnapshot(eAudioSnapshotType)
{
    if (_mixer->snapshot() != AudioMixer::kDefaultSnapshot)
        _mixer->TransitionToSnapshot(AudioMixer::kDefaultSnapshot, _kSnapshotTransitionTime);
}

// Silences the sample itself; the saved mute flag and the mixer's soundtrackVolume stay as they
// were.
void AudioController::OnResumedWithDeviceMusic()
{
    _soundtrack->SetVolume(0.0f);
}

void AudioController::AttachAudioListener(GameObject& holder)
{
    _audioListener = &holder;
}

void AudioController::ReleaseAudioListener()
{
    _audioListener = nullptr;
}

// [soundtrack and ambience]

AudioClipPtr AudioController::LoadClip(const std::string& key)
{
    if (auto it = _loadedClips.find(key); it != _loadedClips.end())
        return it->second;
    AudioClipPtr clip = AssetLoader::LoadAsset<AudioClip>(key);
    // A missing clip is remembered too: it is warned about once, not on every play.
    if (clip == nullptr)
        DebugEx::LogWarning(DebugLoggerChannels::kAudio, "AudioController: no clip \"" + key + "\"");
    _loadedClips.emplace(key, clip);
    return clip;
}

AudioClipPtr AudioController::SfxClip(eAudioSfxName name)
{
    // A null clip is stored under its name as well, so an effect without a clip goes to LoadClip
    // only once.
    if (auto it = _sfxClips.find(name); it != _sfxClips.end())
        return it->second;
    return _sfxClips.emplace(name, LoadClip(ClipKey(ToText(name)))).first->second;
}

// `current` is the caller's record of what the sample plays. Asking for the recorded clip leaves
// it running from where it is, and a null clip leaves the old one playing. StopSoundtrack and
// StopAmbience reset the record, which lets the same clip start again afterwards.
void AudioController::SwitchClip(AudioSample& sample, AudioClipPtr& current, const AudioClipPtr& clip,
                                 const char* group)
{
    if (clip == nullptr || clip == current)
        return;
    current = clip;
    sample.Stop();
    sample.SetClips({clip});
    sample.SetOutputGroup(group);
    sample.Play();
}

void AudioController::PlayCrossfadeSoundtrack(eAudioSoundtrackName name, float toVolume)
{
    const AudioClipPtr clip = LoadClip(ClipKey(ToText(name)));
    if (clip == nullptr || clip == _soundtrackClip)
        return;
    // Read before the level is zeroed, because the fade out starts from it.
    const float oldVolume = _soundtrack->volume();
    // The fade in decides the level from the first frame, so the new clip starts where it does: silent.
    _soundtrack->SetVolume(0.0f);
    // Has to come before the fades: FadeSoundtrack ignores a request while no clip is recorded,
    // which is the case for the first soundtrack.
    PlaySoundtrack(clip);
    // Both fades run on the one sample; the fade in, applied after, decides the level each frame.
    FadeSoundtrack(oldVolume, 0.0f, AudioDefs::SoundtrackFadeDuration);
    FadeSoundtrack(0.0f, toVolume, AudioDefs::SoundtrackFadeDuration);
}

// Answers the ambience sample even when the clip is missing or already playing; in those cases its
// level is left alone and `toVolume` has no effect.
AudioSample* AudioController::PlayCrossfadeAmbient(eAudioAmbienceName name, float toVolume)
{
    const AudioClipPtr clip = LoadClip(ClipKey(ToText(name)));
    if (clip == nullptr || clip == _ambientClip)
        return _ambient.get();
    const float oldVolume = _ambient->volume();
    _ambient->SetVolume(0.0f);
    PlayAmbient(clip, toVolume);
    FadeAmbient(oldVolume, 0.0f, AudioDefs::SoundtrackFadeDuration);
    FadeAmbient(0.0f, toVolume, AudioDefs::SoundtrackFadeDuration);
    return _ambient.get();
}

void AudioController::PlaySoundtrack(const AudioClipPtr& clip)
{
    SwitchClip(*_soundtrack, _soundtrackClip, clip, AudioMixer::kSoundtrackGroup);
}

void AudioController::PlayAmbient(const AudioClipPtr& clip, float)
{
    SwitchClip(*_ambient, _ambientClip, clip, AudioMixer::kAmbienceGroup);
}

// Without a current clip the whole request is dropped: no fade starts and onComplete is not
// called.
void AudioController::FadeSoundtrack(float from, float to, float duration, std::function<void()> onComplete)
{
    if (_soundtrackClip != nullptr)
        StartFade(*_soundtrack, from, to, duration, std::move(onComplete));
}

void AudioController::FadeAmbient(float from, float to, float duration, std::function<void()> onComplete)
{
    if (_ambientClip != nullptr)
        StartFade(*_ambient, from, to, duration, std::move(onComplete));
}

void AudioController::StartFade(AudioSample& sample, float from, float to, float duration,
                                std::function<void()> onComplete)
{
    // StepFade divides by the duration, so zero or less must not get that far. The callback still
    // runs, at once.
    if (duration <= 0.0f)
    {
        if (onComplete)
            onComplete();
        return;
    }
    Fade fade{&sample, from, to, duration, duration, std::move(onComplete)};
    // The first step is taken at once, with this frame's time.
    if (StepFade(fade, time().deltaTime))
    {
        if (fade.onComplete)
            fade.onComplete();
        return;
    }
    _fades.push_back(std::move(fade));
}

// Counts the remaining time down and sets the volume from the share already passed. A fade from 0
// to 0.8 over 2 seconds, stepped by 0.5, has 1.5 left, so the share is 1 - 1.5 / 2 = 0.25 and the
// volume 0.2. The clamp makes a frame longer than the rest of the fade land exactly on `to`.
bool AudioController::StepFade(Fade& fade, float deltaSeconds)
{
    fade.remaining = std::clamp(fade.remaining - deltaSeconds, 0.0f, fade.duration);
    fade.sample->SetVolume(glm::mix(fade.from, fade.to, 1.0f - fade.remaining / fade.duration));
    return fade.remaining <= 0.0f;
}

void AudioController::StopSoundtrack()
{
    _soundtrack->Stop();
    _soundtrackClip = nullptr;
}

void AudioController::StopAmbience()
{
    _ambient->Stop();
    _ambientClip = nullptr;
}

void AudioController::PauseSoundtrack()
{
    _soundtrack->Pause();
}

void AudioController::UnPauseSoundtrack()
{
    _soundtrack->UnPause();
}

void AudioController::PauseAmbience()
{
    _ambient->Pause();
}

void AudioController::UnPauseAmbience()
{
    _ambient->UnPause();
}

void AudioController::PauseAllSfx()
{
    for (const auto& sample : _sfxs)
        sample->Pause();
}

void AudioController::UnPauseAllSfx()
{
    for (const auto& sample : _sfxs)
        sample->UnPause();
}

void AudioController::PauseAll()
{
    PauseSoundtrack();
    PauseAmbience();
    PauseAllSfx();
}

void AudioController::UnPauseAll()
{
    UnPauseSoundtrack();
    UnPauseAmbience();
    UnPauseAllSfx();
}

// [effects]

AudioSample* AudioController::PlaySFX(eAudioSfxName name, eAudioSfxPlayMode playMode, float volume, bool loop)
{
    // The mute check comes first: a muted effect is not even loaded.
    if (IsSfxMuted() || name == eAudioSfxName::None)
        return nullptr;
    return PlaySFX(SfxClip(name), playMode, volume, loop);
}

AudioSample* AudioController::PlaySFX(const AssetKey& asset, eAudioSfxPlayMode playMode, float volume, bool loop)
{
    if (IsSfxMuted() || asset.empty())
        return nullptr;
    return PlaySFX(LoadClip(asset.key), playMode, volume, loop);
}

// A source is free when it holds no clip, which is why the stop callback in PlaySFX clears it.
// When all are taken the pool grows: with the first five busy, a sixth effect adds a source that
// stays for later ones.
int AudioController::FreePooledSource()
{
    for (const int source : _defaultSFXAudioSources)
        if (_mixer->clip(source) == nullptr)
            return source;
    return AddPooledSource();
}

int AudioController::AddPooledSource()
{
    const int source = _mixer->CreateSource();
    _mixer->SetOutputGroup(source, AudioMixer::kDefaultSfxGroup);
    _defaultSFXAudioSources.push_back(source);
    return source;
}

// The other overloads end here. Overlap always starts a new sample; the other modes do so only
// when this clip is not among the playing effects. The answered pointer is owned by `_sfxs` and is
// valid only until the sample stops, so a caller that keeps it should pass it to StopSFX, not read
// through it.
AudioSample* AudioController::PlaySFX(const AudioClipPtr& clip, eAudioSfxPlayMode playMode, float volume, bool loop)
{
    if (IsSfxMuted() || clip == nullptr)
        return nullptr;
    const auto playing =
        std::find_if(_sfxs.begin(), _sfxs.end(),
                     [&clip](const std::shared_ptr<AudioSample>& sample) { return sample->firstClip() == clip; });
    if (playMode == eAudioSfxPlayMode::Overlap || playing == _sfxs.end())
    {
        auto sample = std::make_shared<AudioSample>(*_mixer, FreePooledSource());
        sample->loop = loop;
        sample->SetClips({clip});
        sample->SetOutputGroup(AudioMixer::kDefaultSfxGroup);
        sample->SetVolume(volume);
        // The source goes back to the pool first, because erasing the list entry may destroy the
        // very sample that `stopped` refers to.
        sample->OnStopCallback = [this](AudioSample& stopped)
        {
            _mixer->SetClip(stopped.source(), nullptr);
            std::erase_if(_sfxs, [&stopped](const std::shared_ptr<AudioSample>& s) { return s.get() == &stopped; });
        };
        _sfxs.push_back(sample);
        sample->Play();
        return sample.get();
    }
    // SkipToStart plays the running sample again at the new volume. Any mode left over gets that
    // sample untouched, and in both cases `loop` keeps the value it was started with.
    if (playMode == eAudioSfxPlayMode::SkipToStart)
    {
        (*playing)->SetVolume(volume);
        (*playing)->Play();
    }
    return playing->get();
}

// The given pointer is only compared with the listed samples, not read, so one whose effect has
// finished simply finds no match.
void AudioController::StopSFX(const AudioSample* sample)
{
    const auto playing = std::find_if(_sfxs.begin(), _sfxs.end(),
                                      [sample](const std::shared_ptr<AudioSample>& s) { return s.get() == sample; });
    if (sample == nullptr || playing == _sfxs.end())
        return;
    // Held: clearing runs the stop callback, which drops it from the list.
    const std::shared_ptr<AudioSample> held = *playing;
    held->Clear();
}

void AudioController::Play3DSFX(eAudioSfxName name, const Transform& parentTransform, float volume)
{
    // Raised before the mute check, so subscribers also hear of requests that make no sound.
    _sfx3DRequestedEvent.Raise(name, parentTransform.position(), volume);
    if (IsSfxMuted() || name == eAudioSfxName::None)
        return;
    Play3DSFX(SfxClip(name), parentTransform.position(), volume);
}

void AudioController::Play3DSFX(const AssetKey& asset, const glm::vec3& position, float volume)
{
    if (IsSfxMuted() || asset.empty())
        return;
    Play3DSFX(LoadClip(asset.key), position, volume);
}

void AudioController::Play3DSFX(const AudioClipPtr& clip, const glm::vec3& position, float volume)
{
    if (IsSfxMuted() || clip == nullptr)
        return;
    // Placed where the parent is now, not attached to it; gone after the clip's length.
    const int source = _mixer->CreateSource();
    _mixer->SetClip(source, clip);
    _mixer->SetOutputGroup(source, AudioMixer::kDefaultSfxGroup);
    _mixer->SetVolume(source, volume);
    _mixer->SetPositional(source, position, k3DMinDistance, k3DMaxDistance);
    _mixer->Play(source);
    // The source is not from the pool, so this entry is what gets it destroyed. With 1.2 seconds
    // and frames of 0.5 the rest goes 0.7, 0.2, -0.3, and the third update removes it.
    _oneShots.push_back({source, clip->lengthSeconds});
}

// [frame]

void AudioController::Update()
{
    const float dt = time().deltaTime;
    // With no listener attached, the mixer is simply not given a new position this frame.
    if (GameObject* listener = _audioListener.Get())
        _mixer->SetListener(listener->transform().position(), listener->transform().right());

    _soundtrack->Update();
    _ambient->Update();
    // A finishing sample drops itself from the list; the copy keeps it alive for its own update.
    const std::vector<std::shared_ptr<AudioSample>> samples = _sfxs;
    for (const auto& sample : samples)
        sample->Update();

    for (OneShot& shot : _oneShots)
        shot.remaining -= dt;
    std::erase_if(_oneShots,
                  [this](const OneShot& shot)
                  {
                      if (shot.remaining > 0.0)
                          return false;
                      _mixer->DestroySource(shot.source);
                      return true;
                  });
}

void AudioController::LateUpdate()
{
    const float dt = time().deltaTime;
    // Callbacks are collected and run after the sweep, because one may start another fade, and
    // adding to `_fades` while erase_if walks it would invalidate the walk.
    std::vector<std::function<void()>> completed;
    std::erase_if(_fades,
                  [&](Fade& fade)
                  {
                      if (!StepFade(fade, dt))
                          return false;
                      if (fade.onComplete)
                          completed.push_back(std::move(fade.onComplete));
                      return true;
                  });
    for (const auto& callback : completed)
        callback();
    // Comes last, so the mixer's update sees the volumes that this frame's fades have just set.
    _mixer->Update(dt);
}

} // namespace sf
