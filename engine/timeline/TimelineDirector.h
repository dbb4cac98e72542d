#pragma once
// Plays a timeline asset on game time: hands its markers to the receivers on its object, plays its clips'
// behaviours and moves the targets of its Transform tracks.
//
// Markers fire in frame updates when the playhead crosses them: each marker once per pass, in time order,
// all of those a long frame crosses. The first evaluation after Play or a time change includes markers at
// the starting time itself, so a marker at 0 fires on the first frame. Rewinding mid-pass drops the markers
// not yet reached; they fire again only when the playhead crosses them anew.
//
// Clips are evaluated after the markers of the frame, at the new playhead, and also on every frame a Hold
// keeps the director at its end. The duration can be overridden per director (a halt holds a cutscene at a
// frame by shortening it), never on the shared asset.
//
// Directors update late in the frame so that a sequence started by a gameplay update plays from that frame.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class GameObject;

enum class eTimelineWrapMode
{
    // Stops at the end (raising the stopped event) and goes back to time 0.
    None,
    // Stays at the end, still playing, until stopped.
    Hold,
    Loop
};

enum class eTimelinePlayState
{
    Stopped,
    Playing,
    Paused
};

bool EnumFromText(std::string_view text, eTimelineWrapMode& out);

class TimelineDirector final : public Component
{
public:
    static constexpr int kExecutionOrder = 500;
    // A looping timeline of a tiny duration cannot spin a frame forever.
    static constexpr int kMaxLoopsPerFrame = 64;

    static void RegisterType(TypeBuilder<TimelineDirector>& type);

    const TimelineAsset* timeline() const { return _timeline.get(); }
    void SetTimeline(std::shared_ptr<const TimelineAsset> timeline);
    double playhead() const { return _playhead; }
    // The override when one is set, else the asset's.
    double duration() const;
    void SetDuration(double duration) { _durationOverride = duration; }
    void ClearDurationOverride() { _durationOverride.reset(); }
    eTimelinePlayState state() const { return _state; }
    eTimelineWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(eTimelineWrapMode wrapMode) { _wrapMode = wrapMode; }

    // From the current time; a paused director resumes, a playing one carries on.
    void Play();
    void Pause();
    void Resume();
    // Back to time 0, pausing the playing clips and raising the stopped event, when not stopped already;
    // stopping from a stopped handler raises nothing more.
    void Stop();
    // Moves the playhead (clamped to the duration); the next evaluation includes markers at that time.
    void SetPlayhead(double time);
    void Rewind() { SetPlayhead(0.0); }

    // The object a track's target names: one bound by SetBinding, else the first object of that name at or
    // below the director's, else under its root; null when none.
    GameObject* ResolveBinding(const std::string& target) const;
    void SetBinding(const std::string& target, GameObject* object);
    // Puts every Transform track's target where the playhead says (the director does so each evaluation;
    // a binding that must win over a later mover calls it again).
    void ApplyTransformTracks();
    // The behaviour playing the clip, for tests and tools; null before the graph is built.
    TimelinePlayable* playable(const TimelineClip& clip) const;

    EventSink<TimelineDirector&> stoppedEvent() { return _stoppedEvent.sink(); }
    // Raised for every marker delivered, after the receivers on the object.
    EventSink<TimelineDirector&, const TimelineMarker&> markerEvent() { return _markerEvent.sink(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ClipInstance
    {
        const TimelineClip* clip = nullptr;
        std::unique_ptr<TimelinePlayable> playable;
        bool isPlaying = false;
    };

    void Advance(double deltaTime);
    // Delivers markers in (from, to], or [from, to] when inclusive; false when a receiver moved the playhead.
    bool Deliver(double from, double to, bool inclusive);
    void BuildGraph();
    void ReleaseGraph();
    // Plays, processes and pauses clips for the playhead; false when a behaviour changed the play state.
    bool EvaluateClips();
    void PauseClips();

    AssetKey _timelineKey;
    bool _playOnAwake = false;
    eTimelineWrapMode _wrapMode = eTimelineWrapMode::None;
    std::shared_ptr<const TimelineAsset> _timeline;
    eTimelinePlayState _state = eTimelinePlayState::Stopped;
    double _playhead = 0.0;
    bool _includeStart = true;
    // Bumped by every play-state or time change, so a delivery notices a receiver that changed either.
    std::uint64_t _generation = 0;
    std::optional<double> _durationOverride;
    // The timeline's graph: one behaviour per clip, built when first played.
    std::vector<ClipInstance> _clips;
    bool _isGraphBuilt = false;
    std::map<std::string, Ref<GameObject>> _bindings;
    Event<TimelineDirector&> _stoppedEvent;
    Event<TimelineDirector&, const TimelineMarker&> _markerEvent;
};

} // namespace sf
