#pragma once
// A cutscene's line of dialogue: the timeline holds on the clip's last frame while the Dialogue screen shows
// the dialogue, and runs on once a dialogue screen has closed. The dialogue track sets the halt, so the clip
// needs only its timing and its dialogue.
//
// The wait on the screen controller is a scoped subscription owned by the behaviour: a cutscene, director or
// arena torn down first leaves nothing behind. Where no Dialogue screen can be shown (headless runs) the
// line counts as read at once, so a cutscene never holds forever.

#include "engine/core/Event.h"
#include "game/cutscenes/TimelineHaltClip.h"

#include <string>

namespace sf
{

class TimelineDialogueClipBehaviour final : public TimelineHaltClipBehaviour
{
public:
    TimelineDialogueClipBehaviour(TimelineDirector* director, double haltDuration, std::string dialogueId)
        : TimelineHaltClipBehaviour(director, haltDuration), _dialogueId(std::move(dialogueId))
    {
    }

    const std::string& dialogueId() const { return _dialogueId; }
    bool isListening() const { return _screenDeactivateFinishedConnection.connected(); }

    void OnBehaviourPlay(const TimelineFrame& frame) override;

private:
    void ScreenDeactivateFinishedHandler(bool isDialogueScreen);

    std::string _dialogueId;
    ScopedConnection _screenDeactivateFinishedConnection;
};

class TimelineDialogueClip final : public TimelineHaltClip
{
public:
    static constexpr const char* kTrackKind = "TimelineDialogueTrack";
    // The halt sits this far before the clip's end, so the playhead holds inside the clip.
    static constexpr double kHaltBeforeEnd = 1e-12;

    static std::shared_ptr<const TimelineClipAsset> Read(const Json& json, const std::string& where);
    // The dialogue track's mixer: every dialogue clip halts on its own last frame.
    static void BuildTrackMixer(const TimelineTrack& track, std::span<TimelinePlayable* const> clips);

    const std::string& dialogueId() const { return _dialogueId; }
    std::unique_ptr<TimelinePlayable> CreatePlayable(TimelineDirector& director) const override;

private:
    std::string _dialogueId;
};

} // namespace sf
