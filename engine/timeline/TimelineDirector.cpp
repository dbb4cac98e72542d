#include "engine/timeline/TimelineDirector.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sf
{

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

void TimelineDirector::SetTimeline(std::shared_ptr<const TimelineAsset> timeline)
{
    Stop();
    _timeline = std::move(timeline);
    _playhead = 0.0;
    _includeStart = true;
}

void TimelineDirector::Awake()
{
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
    _state = eTimelinePlayState::Playing;
    _includeStart = true;
    ++_generation;
}

void TimelineDirector::Pause()
{
    if (_state != eTimelinePlayState::Playing)
        return;
    _state = eTimelinePlayState::Paused;
    ++_generation;
}

void TimelineDirector::Resume()
{
    if (_state != eTimelinePlayState::Paused)
        return;
    _state = eTimelinePlayState::Playing;
    ++_generation;
}

void TimelineDirector::Stop()
{
    if (_state == eTimelinePlayState::Stopped)
        return;
    _state = eTimelinePlayState::Stopped;
    _playhead = 0.0;
    _includeStart = true;
    ++_generation;
    _stoppedEvent.Raise(*this);
}

void TimelineDirector::SetPlayhead(double time)
{
    _playhead = std::clamp(time, 0.0, duration());
    _includeStart = true;
    ++_generation;
}

void TimelineDirector::Update()
{
    if (_state == eTimelinePlayState::Playing && _timeline)
        Advance(time().deltaTime);
}

void TimelineDirector::Advance(double deltaTime)
{
    const double end = _timeline->duration();
    double from = _playhead;
    double to = from + std::max(deltaTime, 0.0);
    bool inclusive = std::exchange(_includeStart, false);
    for (int pass = 0;; ++pass)
    {
        if (!Deliver(from, std::min(to, end), inclusive))
            return;
        if (to < end)
        {
            _playhead = to;
            return;
        }
        switch (_wrapMode)
        {
        case eTimelineWrapMode::Hold:
            _playhead = end;
            return;
        case eTimelineWrapMode::None:
            StopAtEnd();
            return;
        case eTimelineWrapMode::Loop:
            if (end <= 0.0 || pass + 1 >= kMaxLoopsPerFrame)
            {
                _playhead = 0.0;
                _includeStart = true;
                return;
            }
            to -= end;
            from = 0.0;
            inclusive = true;
            break;
        }
    }
}

bool TimelineDirector::Deliver(double from, double to, bool inclusive)
{
    const std::uint64_t generation = _generation;
    // Held here: a receiver may swap the timeline while its marker is being delivered.
    const std::shared_ptr<const TimelineAsset> timeline = _timeline;
    for (const TimelineMarker& marker : timeline->markersByTime())
    {
        if (marker.time > to)
            break;
        if (marker.time < from || (!inclusive && marker.time == from))
            continue;
        std::vector<ITimelineMarkerReceiver*> receivers;
        gameObject().GetComponents(receivers);
        for (ITimelineMarkerReceiver* receiver : receivers)
        {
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

void TimelineDirector::StopAtEnd()
{
    _state = eTimelinePlayState::Stopped;
    _playhead = 0.0;
    _includeStart = true;
    ++_generation;
    _stoppedEvent.Raise(*this);
}

} // namespace sf
