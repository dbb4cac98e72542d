#pragma once
// Holds a cutscene on a frame: while the clip plays, its director's duration becomes the halt time and its
// wrap mode Hold, so the playhead stops there and the clips under it go on being processed. Whatever
// clears `_requireHalt` (a dialogue closing) lets the timeline run on at its next frame; a plain halt
// clip holds until the clip pauses (the timeline is stopped).

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/timeline/TimelinePlayable.h"

#include <memory>
#include <string>

namespace sf
{

class TimelineHaltClipBehaviour : public TimelinePlayable
{
public:
    // Two durations within this of each other are the same halt.
    static constexpr double kDurationTolerance = 0.0001;

    explicit TimelineHaltClipBehaviour(TimelineDirector* director, double haltDuration)
        : _director(director), _haltDuration(haltDuration)
    {
    }

    void SetHaltDuration(double value) { _haltDuration = value; }
    double haltDuration() const { return _haltDuration; }
    bool requireHalt() const { return _requireHalt; }
    double previousDuration() const { return _previousDuration; }

    void OnBehaviourPlay(const TimelineFrame& frame) override;
    void OnBehaviourPause(const TimelineFrame& frame) override;
    void ProcessFrame(const TimelineFrame& frame) override;

protected:
    void ApplyHalt();
    void RemoveHalt();
    // Lets the timeline go on at its next frame.
    void ReleaseHalt() { _requireHalt = false; }
    TimelineDirector* director() const { return _director.Get(); }

private:
    Ref<TimelineDirector> _director;
    bool _requireHalt = false;
    // Set while this behaviour holds the director, so a second play (a resume) keeps the first remembrance.
    bool _isHalted = false;
    double _haltDuration = 0.0;
    double _previousDuration = 0.0;
    eTimelineWrapMode _prevWrapMode = eTimelineWrapMode::None;
};

class TimelineHaltClip : public TimelineClipAsset
{
public:
    static std::shared_ptr<const TimelineClipAsset> Read(const Json& json, const std::string& where);

    double haltDuration() const { return _haltDuration; }
    void SetHaltAtDuration(double value) { _haltDuration = value; }
    std::unique_ptr<TimelinePlayable> CreatePlayable(TimelineDirector& director) const override;

protected:
    // Reads "_haltDuration"; throws ContentError with `where` on a bad value.
    void ReadHalt(const Json& json, const std::string& where);

private:
    double _haltDuration = 0.0;
};

} // namespace sf
