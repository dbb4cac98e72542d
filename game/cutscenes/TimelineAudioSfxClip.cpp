/*
 * Reads a sound clip's settings from JSON, hands them to a playable, and starts and stops the
 * sound as the director plays and pauses the clip. The audio controller is looked up at each use
 * and may be absent, in which case the clip is silent. Only a looping plain effect is remembered
 * between play and pause.
 */
#include "game/cutscenes/TimelineAudioSfxClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/timeline/TimelineKinds.h"
#include "game/audio/AudioController.h"

namespace sf
{

namespace
{

AudioController* Audio(TimelineDirector& director)
{
    return director.world().service<AudioController>();
}

} // namespace

void TimelineAudioSfxClipBehaviour::OnBehaviourPlay(const TimelineFrame& frame)
{
    // The flag is set even if no sound can be started below, so a repeated play does nothing until
    // a pause clears it.
    if (std::exchange(_isPlaying, true))
        return;
    AudioController* audio = Audio(frame.director);
    if (audio == nullptr)
        return;
    // A name that resolves to nothing also gives null, so the sound is then played as a plain
    // effect instead of being dropped.
    GameObject* parent =
        _settings.parentTransform.empty() ? nullptr : frame.director.ResolveBinding(_settings.parentTransform);
    if (parent != nullptr)
    {
        // The position is read once, at the start; play mode and loop are not used on this path.
        audio->Play3DSFX(_settings.audioClip, parent->transform().position(), _settings.volume);
        return;
    }
    const AudioSample* sample =
        audio->PlaySFX(_settings.audioClip, _settings.playMode, _settings.volume, _settings.loop);
    // An effect that does not loop is not kept, so a pause leaves it to play out.
    if (_settings.loop)
        _loopingSample = sample;
}

void TimelineAudioSfxClipBehaviour::OnBehaviourPause(const TimelineFrame& frame)
{
    _isPlaying = false;
    // The exchange forgets the sample before stopping it, so a second pause cannot stop it again.
    if (const AudioSample* sample = std::exchange(_loopingSample, nullptr))
        if (AudioController* audio = Audio(frame.director))
            audio->StopSFX(sample);
}

std::shared_ptr<const TimelineClipAsset> TimelineAudioSfxClip::Read(const Json& json, const std::string& where)
{
    TimelineKinds::CheckKeys(json, {"_audioClip", "_parentTransform", "_playMode", "_volume", "_loop"}, where);
    auto clip = std::make_shared<TimelineAudioSfxClip>();
    TimelineAudioSfxClipBehaviour::Settings& out = clip->_settings;
    // Always throws, so the lines after a failed check can rely on the value having the right
    // type.
    auto fail = [&where](const std::string& message) { throw ContentError(where + ": " + message); };
    if (!json.contains("_audioClip") || !json["_audioClip"].is_string() ||
        json["_audioClip"].get<std::string>().empty())
        fail("a sound clip needs its \"_audioClip\" (a catalog key)");
    out.audioClip = AssetKey{json["_audioClip"].get<std::string>()};
    if (json.contains("_parentTransform"))
    {
        if (!json["_parentTransform"].is_string())
            fail("\"_parentTransform\" names the object the sound plays at");
        out.parentTransform = json["_parentTransform"].get<std::string>();
    }
    if (json.contains("_playMode"))
    {
        // A mode that is not a string matches none of the names and fails like a misspelt one.
        const std::string mode = json["_playMode"].is_string() ? json["_playMode"].get<std::string>() : "";
        if (mode == "PlayOnce")
            out.playMode = eAudioSfxPlayMode::PlayOnce;
        else if (mode == "Overlap")
            out.playMode = eAudioSfxPlayMode::Overlap;
        else if (mode == "SkipToStart")
            out.playMode = eAudioSfxPlayMode::SkipToStart;
        else
            fail("\"_playMode\" is PlayOnce, Overlap or SkipToStart");
    }
    if (json.contains("_volume"))
    {
        // A volume of 0 passes and -0.5 throws; there is no upper limit here.
        if (!json["_volume"].is_number() || json["_volume"].get<float>() < 0.0f)
            fail("\"_volume\" must be a number, 0 or more");
        out.volume = json["_volume"].get<float>();
    }
    if (json.contains("_loop"))
    {
        if (!json["_loop"].is_boolean())
            fail("\"_loop\" must be true or false");
        out.loop = json["_loop"].get<bool>();
    }
    return clip;
}

std::unique_ptr<TimelinePlayable> TimelineAudioSfxClip::CreatePlayable(TimelineDirector&) const
{
    return std::make_unique<TimelineAudioSfxClipBehaviour>(_settings);
}

} // namespace sf
