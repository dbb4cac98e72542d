#pragma once
// A sound effect of a cutscene, on an audio controller track. With a parent object (a name the director
// resolves) it plays once as a positional sound there; without, as a plain effect with its play mode,
// volume and loop. A looping plain effect is stopped when the clip pauses, so it never outlives its clip.

#include "engine/core/FieldCodec.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayable.h"
#include "game/audio/AudioTypes.h"

#include <memory>
#include <string>

namespace sf
{

class AudioSample;

class TimelineAudioSfxClipBehaviour final : public TimelinePlayable
{
public:
    struct Settings
    {
        AssetKey audioClip;
        std::string parentTransform;
        eAudioSfxPlayMode playMode = eAudioSfxPlayMode::PlayOnce;
        float volume = 1.0f;
        bool loop = false;
    };

    explicit TimelineAudioSfxClipBehaviour(Settings settings) : _settings(std::move(settings)) {}

    bool loop() const { return _settings.loop; }
    // The looping effect this clip plays, until the clip pauses.
    const AudioSample* loopingSample() const { return _loopingSample; }

    void OnBehaviourPlay(const TimelineFrame& frame) override;
    void OnBehaviourPause(const TimelineFrame& frame) override;

private:
    Settings _settings;
    const AudioSample* _loopingSample = nullptr;
    // A resume plays the clip again; the sound it started goes on.
    bool _isPlaying = false;
};

class TimelineAudioSfxClip final : public TimelineClipAsset
{
public:
    static constexpr const char* kTrackKind = "TimelineAudioControllerTrack";

    static std::shared_ptr<const TimelineClipAsset> Read(const Json& json, const std::string& where);

    const TimelineAudioSfxClipBehaviour::Settings& settings() const { return _settings; }
    std::unique_ptr<TimelinePlayable> CreatePlayable(TimelineDirector& director) const override;

private:
    TimelineAudioSfxClipBehaviour::Settings _settings;
};

} // namespace sf
