/*
 * Advances a playhead by frame time, turning the span it crosses into marker calls and its new
 * position into clip callbacks and target poses. Update calls Advance, which runs Deliver once per
 * pass, then EvaluateClips, then ApplyTransformTracks. Receivers, behaviours and listeners may
 * call back into the director, so Deliver, EvaluateClips and Resume remember _generation and quit
 * once it differs. Clip instances point into the asset, so the graph must be released before the
 * asset is replaced.
 */
#include "engine/timeline/TimelineDirector.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TimelinePlayable.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace sf
{

// Matching is exact and case-sensitive; on unknown text `out` keeps its value. The comma
// expressions assign first and then return true.
bool EnumFromText(std::string_view text, eTimelineWrapMode& out)
{
    if (text == "None")
        return out = eTimelineWrapMode::None, true;
    if (text == "Hold")
        return out = eTimelineWrapMode::Hold, true;
    if (text == "Loop")
        return out = eTimelineWrapMode::Loop, true;
    return false;
}

void TimelineDirector::RegisterType(TypeBuilder<TimelineDirector>& type)
{
    type.Field("timeline", &TimelineDirector::_timelineKey, "catalog key of the timeline asset")
        .Field("playOnAwake", &TimelineDirector::_playOnAwake, "starts playing when created")
        .Field("wrapMode", &TimelineDirector::_wrapMode, "at the end: None (stop), Hold or Loop")
        .Method("Play", &TimelineDirector::Play)
        .Method("Pause", &TimelineDirector::Pause)
        .Method("Resume", &TimelineDirector::Resume)
        .Method("Stop", &TimelineDirector::Stop)
        .Method("Rewind", &TimelineDirector::Rewind);
}

double TimelineDirector::duration() const
{
    // Tests whether an override is present, not its value, so an override of 0 counts.
    if (_durationOverride)
        return *_durationOverride;
    return _timeline ? _timeline->duration() : 0.0;
}

void TimelineDirector::SetTimeline(std::shared_ptr<const TimelineAsset> timeline)
{
    // The order matters: Stop calls the old clips' behaviours, which read clip data in the old
    // asset, so both must still exist. Assigning the new timeline may free that asset.
    Stop();
    ReleaseGraph();
    _timeline = std::move(timeline);
    _durationOverride.reset();
    _playhead = 0.0;
    _includeStart = true;
}

void TimelineDirector::Awake()
{
    // A timeline already set by code wins over the authored key.
    if (!_timeline && !_timelineKey.empty())
    {
        if (auto* loader = world().service<DocumentLoader>())
        {
            try
            {
                _timeline = TimelineAsset::Load(*loader, _timelineKey.key);
            }
            catch (const ContentError& e)
            {
                // A bad document is logged and leaves the director without a timeline, so a later
                // Play only warns.
                DebugEx::LogError("General", gameObject().Path() + ": " + e.what());
            }
        }
        else
        {
            DebugEx::LogWarning("General", gameObject().Path() + ": no document loader to read the timeline \"" +
                                               _timelineKey.key + "\" with");
        }
    }
    if (_playOnAwake)
        Play();
}

void TimelineDirector::OnDestroy()
{
    // What the clips hold (a halt, a looping sound) ends with the director.
    if (_state != eTimelinePlayState::Stopped)
    {
        // Same order as in Stop, but the stopped event is not raised and the playhead stays where
        // it was.
        _state = eTimelinePlayState::Stopped;
        ++_generation;
        PauseClips();
    }
    ReleaseGraph();
}

void TimelineDirector::BuildGraph()
{
    if (_isGraphBuilt || !_timeline)
        return;
    // Set before any behaviour is made, so a CreatePlayable that reaches Play does not start a
    // second build.
    _isGraphBuilt = true;
    const TimelineKinds& kinds = TimelineKinds::Shared();
    for (const TimelineTrack& track : _timeline->tracks())
    {
        // Marks where this track begins in the flat list. With tracks of 2 and 3 clips, the second
        // starts at 2 and its mixer gets clips 2 to 4. A clip without an asset is passed as null.
        const std::size_t first = _clips.size();
        for (const TimelineClip& clip : track.clips)
            _clips.push_back(ClipInstance{&clip, clip.asset ? clip.asset->CreatePlayable(*this) : nullptr, false});
        if (track.kind.empty())
            continue;
        if (const TimelineKinds::MixerBuilder buildMixer = kinds.FindMixerBuilder(track.kind))
        {
            std::vector<TimelinePlayable*> playables;
            for (std::size_t i = first; i < _clips.size(); ++i)
                playables.push_back(_clips[i].playable.get());
            buildMixer(track, playables);
        }
    }
}

// Destroys the behaviours without calling OnBehaviourPause, so callers pause the playing clips
// first.
void TimelineDirector::ReleaseGraph()
{
    _clips.clear();
    _isGraphBuilt = false;
}

TimelinePlayable* TimelineDirector::playable(const TimelineClip& clip) const
{
    // Compares addresses: the clip must be the one inside this director's timeline, as a copy with
    // equal values finds nothing.
    for (const ClipInstance& instance : _clips)
        if (instance.clip == &clip)
            return instance.playable.get();
    return nullptr;
}

void TimelineDirector::Play()
{
    if (!_timeline)
    {
        DebugEx::LogWarning("General", gameObject().Path() + ": a director without a timeline cannot play");
        return;
    }
    if (_state == eTimelinePlayState::Paused)
    {
        Resume();
        return;
    }
    if (_state == eTimelinePlayState::Playing)
        return;
    BuildGraph();
    _state = eTimelinePlayState::Playing;
    // The playhead is not reset, so a time set while stopped is where play starts. Nothing is
    // delivered here; that waits for the next Update.
    _includeStart = true;
    ++_generation;
}

void TimelineDirector::Pause()
{
    if (_state != eTimelinePlayState::Playing)
        return;
    // The clips keep their isPlaying flags, which is how Resume knows which ones to play again.
    _state = eTimelinePlayState::Paused;
    ++_generation;
}

void TimelineDirector::Resume()
{
    if (_state != eTimelinePlayState::Paused)
        return;
    _state = eTimelinePlayState::Playing;
    // Taken after this call's own bump, so only a change made by a behaviour ends the loop below.
    const std::uint64_t generation = ++_generation;
    // A resume plays the clips under the playhead again; their behaviours must take it twice.
    for (std::size_t i = 0; i < _clips.size(); ++i)
    {
        ClipInstance& instance = _clips[i];
        if (!instance.isPlaying || !instance.playable)
            continue;
        instance.playable->OnBehaviourPlay(TimelineFrame{*this, *instance.clip, _playhead - instance.clip->start});
        if (_generation != generation)
            return;
    }
}

void TimelineDirector::Stop()
{
    if (_state == eTimelinePlayState::Stopped)
        return;
    // Stopped first: a clip or a stopped listener that stops again finds nothing to do.
    _state = eTimelinePlayState::Stopped;
    ++_generation;
    // Must precede the reset, because clip time comes from the playhead: a clip starting at 1 and
    // stopped at 2.5 is told 1.5, not -1.
    PauseClips();
    _playhead = 0.0;
    _includeStart = true;
    // Raised last, so a listener that calls Play is not undone by the resets above.
    _stoppedEvent.Raise(*this);
}

void TimelineDirector::PauseClips()
{
    for (std::size_t i = 0; i < _clips.size(); ++i)
    {
        ClipInstance& instance = _clips[i];
        // The flag is cleared before the call, so a nested pass over the clips cannot pause this
        // one twice.
        if (!std::exchange(instance.isPlaying, false) || !instance.playable)
            continue;
        instance.playable->OnBehaviourPause(TimelineFrame{*this, *instance.clip, _playhead - instance.clip->start});
    }
}

void TimelineDirector::SetPlayhead(double time)
{
    // With a duration of 4, a time of 6 becomes 4 and -1 becomes 0. Clips and targets do not
    // follow until the next evaluation.
    _playhead = std::clamp(time, 0.0, duration());
    _includeStart = true;
    ++_generation;
}

GameObject* TimelineDirector::ResolveBinding(const std::string& target) const
{
    // An explicit binding is final: even when it yields null, no search by name follows.
    if (const auto it = _bindings.find(target); it != _bindings.end())
        return it->second.Get();
    if (gameObject().name() == target)
        return &gameObject();
    if (GameObject* below = gameObject().FindDescendant(target))
        return below;
    // Then anywhere under the same root: a cutscene names the arena's objects it acts on.
    const GameObject* root = &gameObject();
    while (root->parent() != nullptr)
        root = root->parent();
    return root->name() == target ? const_cast<GameObject*>(root) : root->FindDescendant(target);
}

void TimelineDirector::SetBinding(const std::string& target, GameObject* object)
{
    _bindings[target] = object;
}

// Also works while paused. When stopped it does nothing, so targets stay where they were last put.
void TimelineDirector::ApplyTransformTracks()
{
    if (!_timeline || _state == eTimelinePlayState::Stopped)
        return;
    for (const TimelineTrack& track : _timeline->tracks())
    {
        if (track.kind != TimelineTrack::kTransformKind || track.keys.empty())
            continue;
        GameObject* target = ResolveBinding(track.target);
        if (target == nullptr)
            continue;
        // Finds the first key strictly later than the playhead, which needs keys sorted by time.
        // Before the first key or past the last, both ends are the same key. Of two keys sharing a
        // time, the later one becomes `from`, which gives a hard cut.
        const auto next = std::upper_bound(track.keys.begin(), track.keys.end(), _playhead,
                                           [](double t, const TimelinePoseKey& key) { return t < key.time; });
        const TimelinePoseKey& to = next == track.keys.end() ? track.keys.back() : *next;
        const TimelinePoseKey& from = next == track.keys.begin() ? to : *(next - 1);
        float blend = 1.0f;
        // Equal times mean a held pose, and skipping them avoids a division by zero. For keys at 0
        // and 4 and a playhead of 1, linear is 0.25 and blend 0.15625.
        if (to.time > from.time)
        {
            // Eased in and out, so a shot settles instead of stopping dead at its key.
            const double linear = std::clamp((_playhead - from.time) / (to.time - from.time), 0.0, 1.0);
            blend = static_cast<float>(linear * linear * (3.0 - 2.0 * linear));
        }
        Transform& transform = target->transform();
        transform.SetPosition(glm::mix(from.position, to.position, blend));
        transform.LookAt(glm::mix(from.lookAt, to.lookAt, blend));
    }
}

void TimelineDirector::Update()
{
    if (_state == eTimelinePlayState::Playing && _timeline)
        Advance(time().deltaTime);
}

// Splits a frame into passes at the timeline's end. Looping over a duration of 4, from 3.5 with a
// delta of 1, the first pass delivers (3.5, 4], the second [0, 0.5], and the playhead ends at 0.5.
void TimelineDirector::Advance(double deltaTime)
{
    double from = _playhead;
    double to = from + std::max(deltaTime, 0.0);
    // Cleared before delivery, so a receiver that moves the playhead can set it again for the next
    // frame.
    bool inclusive = std::exchange(_includeStart, false);
    for (int pass = 0;; ++pass)
    {
        const double end = duration();
        // The receiver has already settled the state and time; writing the playhead here would
        // undo, for one, a Stop's return to 0.
        if (!Deliver(from, std::min(to, end), inclusive))
            return;
        // Landing exactly on the end counts as reaching it, so a loop then also delivers the
        // markers at 0 in the same frame.
        if (to < end)
        {
            _playhead = to;
            break;
        }
        if (_wrapMode == eTimelineWrapMode::Hold)
        {
            // Held at the end, still playing: the clips under it go on being processed.
            _playhead = end;
            break;
        }
        if (_wrapMode == eTimelineWrapMode::None)
        {
            _playhead = end;
            // Evaluated at the end first so that open clips are paused there. Stop is skipped when
            // a behaviour has already changed the state.
            if (EvaluateClips())
                Stop();
            return;
        }
        // A zero duration never uses up time, and a tiny one may need too many passes: 0.001 with
        // a delta of 0.1 would take 100. The time left over is dropped and the next frame starts
        // at 0, markers there included.
        if (end <= 0.0 || pass + 1 >= kMaxLoopsPerFrame)
        {
            _playhead = 0.0;
            _includeStart = true;
            break;
        }
        to -= end;
        from = 0.0;
        inclusive = true;
    }
    if (EvaluateClips())
        ApplyTransformTracks();
}

// Looks only at the new playhead, so a clip lying wholly inside one frame's step gets no calls,
// unlike a marker.
bool TimelineDirector::EvaluateClips()
{
    const std::uint64_t generation = _generation;
    // Without wrapping, the end closes clips that reach past it: with the duration cut to 2, a
    // clip from 1 to 3 is paused at 2. Hold keeps it playing.
    const bool atEnd = _wrapMode == eTimelineWrapMode::None && _playhead >= duration();
    for (std::size_t i = 0; i < _clips.size(); ++i)
    {
        ClipInstance& instance = _clips[i];
        const TimelineClip& clip = *instance.clip;
        const bool inside = !atEnd && _playhead >= clip.start && _playhead < clip.end();
        const TimelineFrame frame{*this, clip, _playhead - clip.start};
        if (inside && !instance.isPlaying)
        {
            // Set before the call, so a Stop made inside it also pauses this clip.
            instance.isPlaying = true;
            if (instance.playable)
                instance.playable->OnBehaviourPlay(frame);
        }
        else if (!inside && instance.isPlaying)
        {
            instance.isPlaying = false;
            if (instance.playable)
                instance.playable->OnBehaviourPause(frame);
        }
        // Checked after each callback, since `inside` and `frame` describe the old playhead and a
        // swapped timeline has released the instances.
        if (_generation != generation || isDestroyRequested())
            return false;
        if (inside && instance.playable)
            instance.playable->ProcessFrame(frame);
        if (_generation != generation || isDestroyRequested())
            return false;
    }
    return true;
}

bool TimelineDirector::Deliver(double from, double to, bool inclusive)
{
    const std::uint64_t generation = _generation;
    // Held here: a receiver may swap the timeline while its marker is being delivered.
    const std::shared_ptr<const TimelineAsset> timeline = _timeline;
    for (const TimelineMarker& marker : timeline->markersByTime())
    {
        // The markers are sorted by time, so none after this one can be due.
        if (marker.time > to)
            break;
        // The start is normally excluded because the previous frame delivered it: with steps 0 to
        // 0.1 and 0.1 to 0.2, a marker at 0.1 fires in the first only.
        if (marker.time < from || (!inclusive && marker.time == from))
            continue;
        // Gathered anew for each marker, so components added or removed by an earlier receiver are
        // taken into account.
        std::vector<ITimelineMarkerReceiver*> receivers;
        gameObject().GetComponents(receivers);
        for (ITimelineMarkerReceiver* receiver : receivers)
        {
            // The receiver interface is not itself a component, hence the cast to reach the
            // enabled state.
            auto* component = dynamic_cast<Component*>(receiver);
            if (component != nullptr && !component->isActiveAndEnabled())
                continue;
            receiver->OnTimelineMarker(*this, marker);
            if (_generation != generation || isDestroyRequested() || gameObject().isDestroyRequested())
                return false;
        }
        _markerEvent.Raise(*this, marker);
        if (_generation != generation || isDestroyRequested() || gameObject().isDestroyRequested())
            return false;
    }
    return true;
}

} // namespace sf
