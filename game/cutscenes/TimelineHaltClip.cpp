/*
 * Stops a timeline early by shortening its director's duration, and later puts the old values
 * back. `_requireHalt` is the wish to hold and `_isHalted` the fact of holding; the frame update
 * removes the halt once the wish is gone but the fact remains.
 */
#include "game/cutscenes/TimelineHaltClip.h"

#include "engine/timeline/TimelineKinds.h"

#include <cmath>

namespace sf
{

void TimelineHaltClipBehaviour::OnBehaviourPlay(const TimelineFrame&)
{
    ApplyHalt();
}

void TimelineHaltClipBehaviour::OnBehaviourPause(const TimelineFrame&)
{
    TimelineDirector* player = director();
    // Restores only while the director still has this clip's duration: with a halt at 4, a
    // duration of 4.00005 counts as its own, but 10 was set elsewhere and is left alone.
    if (_isHalted && player != nullptr && std::abs(player->duration() - _haltDuration) < kDurationTolerance)
        RemoveHalt();
}

void TimelineHaltClipBehaviour::ProcessFrame(const TimelineFrame&)
{
    if (_isHalted && !_requireHalt)
        RemoveHalt();
}

void TimelineHaltClipBehaviour::ApplyHalt()
{
    TimelineDirector* player = director();
    if (player == nullptr)
        return;
    _requireHalt = true;
    // A resume plays the clip again: remembering now would keep the halt as the duration to go back to.
    if (_isHalted)
        return;
    _isHalted = true;
    // Must be saved before the next lines overwrite it: a 10 s timeline halted at 4 keeps 10 here,
    // and `RemoveHalt` sets it again.
    _previousDuration = player->duration();
    _prevWrapMode = player->wrapMode();
    player->SetDuration(_haltDuration);
    player->SetWrapMode(eTimelineWrapMode::Hold);
}

void TimelineHaltClipBehaviour::RemoveHalt()
{
    _requireHalt = false;
    if (!std::exchange(_isHalted, false))
        return;
    if (TimelineDirector* player = director())
    {
        player->SetDuration(_previousDuration);
        player->SetWrapMode(_prevWrapMode);
    }
}

std::shared_ptr<const TimelineClipAsset> TimelineHaltClip::Read(const Json& json, const std::string& where)
{
    TimelineKinds::CheckKeys(json, {"_haltDuration"}, where);
    auto clip = std::make_shared<TimelineHaltClip>();
    clip->ReadHalt(json, where);
    return clip;
}

void TimelineHaltClip::ReadHalt(const Json& json, const std::string& where)
{
    if (!json.contains("_haltDuration"))
        return;
    if (!json["_haltDuration"].is_number() || json["_haltDuration"].get<double>() < 0.0)
        throw ContentError(where + ": \"_haltDuration\" must be a number of seconds, 0 or more");
    _haltDuration = json["_haltDuration"].get<double>();
}

std::unique_ptr<TimelinePlayable> TimelineHaltClip::CreatePlayable(TimelineDirector& director) const
{
    return std::make_unique<TimelineHaltClipBehaviour>(&director, _haltDuration);
}

} // namespace sf
