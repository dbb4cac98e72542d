#pragma once
// Music, sea ambience and sound effects through the mixer, authored as a child of the App. The mixer plays on
// the world's IAudioOutput service (the device in a windowed run, the null output headless); without one it
// makes its own null output, so tools and tests hear on the frame clock.
//
// Volumes are the settings save's: effects muted are never loaded or played, a muted soundtrack plays at 0.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/audio/AudioSample.h"
#include "game/audio/AudioTypes.h"
#include "game/content/AssetLoader.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sf
{

class GameObject;
class SaveDataController;
class SettingsSaveData;
class Transform;

// Sound files of the catalog (type "Audio").
template <> struct AssetTraits<AudioClip>
{
    static constexpr const char* kCatalogType = "Audio";
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file) { return ReadOggVorbisClip(file); }
};

class AudioController : public Component
{
public:
    static constexpr int _kSFXAudioSourcesToCreate = 5;
    static constexpr float _kSnapshotTransitionTime = 0.5f;
    // A positional effect is heard whole within this distance and fades out linearly to the next.
    static constexpr float k3DMinDistance = 50.0f;
    static constexpr float k3DMaxDistance = 70.0f;

    static void RegisterType(TypeBuilder<AudioController>& type);

    // "{name}Audio", the catalog key of a named clip.
    static std::string ClipKey(std::string_view name);

    EventSink<bool> OnSFXStateChangedEvent() { return _onSFXStateChangedEvent.sink(); }
    EventSink<bool> OnSoundtrackStateChagnedEvent() { return _onSoundtrackStateChagnedEvent.sink(); }
    // What a positional effect asked for, heard or not.
    EventSink<eAudioSfxName, glm::vec3, float> sfx3DRequestedEvent() { return _sfx3DRequestedEvent.sink(); }

    // Where the mute flags and volumes are kept; set by the App once its services exist.
    void SetSaveData(SaveDataController* saveData) { _saveData = saveData; }
    // Applies the saved soundtrack and effect volumes.
    void SetAudioStates();
    void SetMasterVolume(float volume);
    void SetSoundtrackVolume(float volume);
    void SetSFXVolume(float volume);
    void SetAndSaveSoundtrackMuted(bool muted);
    void SetAndSaveSFXMute(bool muted);
    bool IsSfxMuted() const;
    bool IsSoundtrackMuted() const;
    void SetAudioSnapshot(eAudioSnapshotType type);
    // The app came back while the device plays its own music: the game's music steps aside (and stays so).
    void OnResumedWithDeviceMusic();

    // The listener follows this object (the battle's camera rig) until released.
    void AttachAudioListener(GameObject& holder);
    void ReleaseAudioListener();

    void PlayCrossfadeSoundtrack(eAudioSoundtrackName name, float toVolume);
    AudioSample* PlayCrossfadeAmbient(eAudioAmbienceName name, float toVolume);
    void PlaySoundtrack(const AudioClipPtr& clip);
    // The volume is not used: the ambience's level is its fade's.
    void PlayAmbient(const AudioClipPtr& clip, float volume);
    void FadeSoundtrack(float from, float to, float duration, std::function<void()> onComplete = {});
    void FadeAmbient(float from, float to, float duration, std::function<void()> onComplete = {});
    void StopSoundtrack();
    void StopAmbience();
    void PauseSoundtrack();
    void UnPauseSoundtrack();
    void PauseAmbience();
    void UnPauseAmbience();
    void PauseAllSfx();
    void UnPauseAllSfx();
    void PauseAll();
    void UnPauseAll();

    AudioSample* PlaySFX(eAudioSfxName name, eAudioSfxPlayMode playMode, float volume = 1.0f, bool loop = false);
    AudioSample* PlaySFX(const AssetKey& asset, eAudioSfxPlayMode playMode, float volume = 1.0f, bool loop = false);
    AudioSample* PlaySFX(const AudioClipPtr& clip, eAudioSfxPlayMode playMode, float volume = 1.0f, bool loop = false);
    // Stops an effect PlaySFX answered, when it still plays; one that already finished is left alone.
    void StopSFX(const AudioSample* sample);
    void Play3DSFX(eAudioSfxName name, const Transform& parentTransform, float volume);
    void Play3DSFX(const AssetKey& asset, const glm::vec3& position, float volume);
    void Play3DSFX(const AudioClipPtr& clip, const glm::vec3& position, float volume);

    AudioMixer& mixer() { return *_mixer; }
    AudioSample& soundtrack() { return *_soundtrack; }
    AudioSample& ambient() { return *_ambient; }
    const AudioClipPtr& soundtrackClip() const { return _soundtrackClip; }
    const AudioClipPtr& ambientClip() const { return _ambientClip; }
    std::size_t playingSfxCount() const { return _sfxs.size(); }
    std::size_t pooledSourceCount() const { return _defaultSFXAudioSources.size(); }
    std::size_t oneShotCount() const { return _oneShots.size(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Fade
    {
        AudioSample* sample = nullptr;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float remaining = 0.0f;
        std::function<void()> onComplete;
    };
    struct OneShot
    {
        int source = 0;
        double remaining = 0.0;
    };

    // The player's saved settings; null until the save data is set and loaded.
    SettingsSaveData* savedSettings() const;
    // Null, once warned about, when the key has no clip.
    AudioClipPtr LoadClip(const std::string& key);
    // An effect's clip by its name without building its key on every play.
    AudioClipPtr SfxClip(eAudioSfxName name);
    void SwitchClip(AudioSample& sample, AudioClipPtr& current, const AudioClipPtr& clip, const char* group);
    void StartFade(AudioSample& sample, float from, float to, float duration, std::function<void()> onComplete);
    // True when the fade has finished.
    static bool StepFade(Fade& fade, float deltaSeconds);
    int FreePooledSource();
    int AddPooledSource();

    std::unique_ptr<IAudioOutput> _ownOutput;
    std::unique_ptr<AudioMixer> _mixer;
    SaveDataController* _saveData = nullptr;

    Event<bool> _onSFXStateChangedEvent;
    Event<bool> _onSoundtrackStateChagnedEvent;
    Event<eAudioSfxName, glm::vec3, float> _sfx3DRequestedEvent;
    ScopedConnection _uiSoundsConnection;

    // Only ever cleared: a clip once loaded stays for the run.
    std::map<std::string, AudioClipPtr> _loadedClips;
    std::unordered_map<eAudioSfxName, AudioClipPtr> _sfxClips;
    std::unique_ptr<AudioSample> _soundtrack;
    std::unique_ptr<AudioSample> _ambient;
    std::vector<std::shared_ptr<AudioSample>> _sfxs;
    AudioClipPtr _soundtrackClip;
    AudioClipPtr _ambientClip;
    std::vector<int> _defaultSFXAudioSources;
    std::vector<OneShot> _oneShots;
    std::vector<Fade> _fades;
    Ref<GameObject> _audioListener;
};

} // namespace sf
