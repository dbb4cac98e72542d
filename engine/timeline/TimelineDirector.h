#pragma once
// Plays a timeline asset on game time and hands its markers to the receivers on its object.
//
// Markers fire in frame updates when the playhead crosses them: each marker once per pass, in time order,
// all of those a long frame crosses. The first evaluation after Play or a time change includes markers at
// the starting time itself, so a marker at 0 fires on the first frame. Rewinding mid-pass drops the markers
// not yet reached; they fire again only when the playhead crosses them anew.
//
// Directors update late in the frame so that a sequence started by a gameplay update plays from that frame.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/timeline/TimelineAsset.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace sf
{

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
    double duration() const { return _timeline ? _timeline->duration() : 0.0; }
    eTimelinePlayState state() const { return _state; }
    eTimelineWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(eTimelineWrapMode wrapMode) { _wrapMode = wrapMode; }

    // From the current time; a paused director resumes, a playing one carries on.
    void Play();
    void Pause();
    void Resume();
    // Back to time 0, raising the stopped event when it was not stopped already.
    void Stop();
    // Moves the playhead (clamped to the duration); the next evaluation includes markers at that time.
    void SetPlayhead(double time);
    void Rewind() { SetPlayhead(0.0); }

    EventSink<TimelineDirector&> stoppedEvent() { return _stoppedEvent.sink(); }
    // Raised for every marker delivered, after the receivers on the object.
    EventSink<TimelineDirector&, const TimelineMarker&> markerEvent() { return _markerEvent.sink(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Advance(double deltaTime);
    // Delivers markers in (from, to], or [from, to] when inclusive; false when a receiver moved the playhead.
    bool Deliver(double from, double to, bool inclusive);
    void StopAtEnd();

    AssetKey _timelineKey;
    bool _playOnAwake = false;
    eTimelineWrapMode _wrapMode = eTimelineWrapMode::None;
    std::shared_ptr<const TimelineAsset> _timeline;
    eTimelinePlayState _state = eTimelinePlayState::Stopped;
    double _playhead = 0.0;
    bool _includeStart = true;
    // Bumped by every play-state or time change, so a delivery notices a receiver that changed either.
    std::uint64_t _generation = 0;
    Event<TimelineDirector&> _stoppedEvent;
    Event<TimelineDirector&, const TimelineMarker&> _markerEvent;
};

} // namespace sf
