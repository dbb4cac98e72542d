#include "game/cutscenes/ScreenDialogue.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/audio/AudioController.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/cutscenes/ScreenDialogueUIBox.h"
#include "game/cutscenes/ScreenDialogueUIPortrait.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/UtcClock.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"

#include <fmt/format.h>

namespace sf
{

void ScreenDialogue::RegisterType(TypeBuilder<ScreenDialogue>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_portraitUi", &ScreenDialogue::_portraitUi, "the speaker's portrait")
        .Field("_dialogueBox", &ScreenDialogue::_dialogueBox, "the box with the name, the line and the skip button");
}

void ScreenDialogue::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // Data of another kind casts to null; dialogue() then returns null and Load closes the screen.
    _initialiseData = std::dynamic_pointer_cast<ScreenDialogueInitialiseData>(initialiseData);
}

// The pointer leads into the stored initialise data, so it must not be kept past the next SetUp.
const DialogueInfo* ScreenDialogue::dialogue() const
{
    return _initialiseData && _initialiseData->dialogueInfo() ? &*_initialiseData->dialogueInfo() : nullptr;
}

void ScreenDialogue::ActivatePre()
{
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

Task<> ScreenDialogue::Load()
{
    // An earlier showing leaves this true, which would make the screen ignore taps and skips.
    _isFinished = false;
    if (ScreenDialogueUIBox* box = _dialogueBox.Get())
        _skipPressedConnection = box->skipPressedEvent().Subscribe([this] { FinishedDisplaying(true); });
    const DialogueInfo* shown = dialogue();
    if (shown == nullptr || shown->lineInfos.empty())
    {
        // Read at once: the cutscene or battle waiting on it must not wait for a screen with nothing to say.
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("Dialogue '{}' {}; it closes as read",
                                        _initialiseData ? _initialiseData->dialogueId() : std::string(),
                                        shown == nullptr ? "is not in the dialogues" : "has no lines"));
        // Closes here rather than through FinishedDisplaying, whose analytics event needs a line
        // to report. With the flag set, a tap or skip arriving before the screen is gone does
        // nothing.
        _isFinished = true;
        if (ScreenController* screens = world().service<ScreenController>())
            screens->QueueDeactivation(*this, PlainEffect(), PlainEffect());
        co_return;
    }
    DisplayLine(0);
}

Task<> ScreenDialogue::Unload()
{
    // Drops the subscription made in Load, so loading again does not depend on the old one.
    _skipPressedConnection = {};
    co_return;
}

// Runs however the dialogue ended: read to the end, skipped, or closed for having nothing to show.
void ScreenDialogue::DeactivatePre()
{
    if (_initialiseData && _initialiseData->onComplete())
        _initialiseData->onComplete()();
}

// An index outside the dialogue is ignored and leaves the current line in place.
void ScreenDialogue::DisplayLine(int index)
{
    const DialogueInfo* shown = dialogue();
    if (shown == nullptr || index < 0 || index >= static_cast<int>(shown->lineInfos.size()))
        return;
    _currentLineIndex = index;
    _currentLineDisplayTime = UtcClock::Now();
    const DialogueLineInfo& line = shown->lineInfos[static_cast<std::size_t>(index)];
    if (ScreenDialogueUIBox* box = _dialogueBox.Get())
        box->DisplayLine(shown->id, line);
    // Consecutive lines by the same speaker keep the portrait, so it does not swap to the
    // character already there.
    if (ScreenDialogueUIPortrait* portrait = _portraitUi.Get();
        portrait && portrait->currentCharacterId() != line.characterId)
        portrait->SwapCharacter(line.characterId);
}

bool ScreenDialogue::WasTapped() const
{
    InputController* input = world().service<InputController>();
    return input != nullptr && input->WasContinueTapped();
}

// Taps are dropped, not stored, while the box or portrait is in transition. Otherwise a tap during
// typing completes the line, and it takes another tap to move on.
void ScreenDialogue::Update()
{
    ScreenDialogueUIBox* box = _dialogueBox.Get();
    const ScreenDialogueUIPortrait* portrait = _portraitUi.Get();
    if (_isFinished || !isInputEnabled() || box == nullptr || box->IsTransitioning() ||
        (portrait != nullptr && portrait->IsTransitioning()) || !WasTapped())
        return;
    if (box->IsLineDisplaying())
        box->SetLineDisplayed();
    else
        CompleteLine();
    if (AudioController* audio = world().service<AudioController>())
        audio->PlaySFX(eAudioSfxName::SkipDialogueSfx, eAudioSfxPlayMode::SkipToStart, kSkipSfxVolume);
}

void ScreenDialogue::CompleteLine()
{
    const DialogueInfo* shown = dialogue();
    if (_isFinished || shown == nullptr)
        return;
    // With three lines, index 0 gives 1 < 3 and goes on, while index 2 gives 3 < 3, which fails
    // and ends the dialogue.
    if (_currentLineIndex + 1 < static_cast<int>(shown->lineInfos.size()))
    {
        // Sent before DisplayLine, which overwrites the line index and start time that the event
        // reads.
        SendLineComplete(false);
        DisplayLine(_currentLineIndex + 1);
        return;
    }
    FinishedDisplaying(false);
}

void ScreenDialogue::FinishedDisplaying(bool isSkipped)
{
    // A tap and the skip button can both land before the input gate closes.
    if (_isFinished)
        return;
    _isFinished = true;
    if (ScreenDialogueUIPortrait* portrait = _portraitUi.Get())
        portrait->HideCharacter();
    // Reports just the line on screen: skipping at the second of five lines sends one event for
    // the second and none for the three unread ones.
    SendLineComplete(isSkipped);
    if (ScreenController* screens = world().service<ScreenController>())
        screens->QueueDeactivation(*this, PlainEffect(), PlainEffect());
}

void ScreenDialogue::SendLineComplete(bool viaSkipButton) const
{
    const DialogueInfo* shown = dialogue();
    AnalyticsController* analytics = world().service<AnalyticsController>();
    if (shown == nullptr || analytics == nullptr)
        return;
    const std::chrono::duration<double> shownFor = UtcClock::Now() - _currentLineDisplayTime;
    analytics->SendEvent(
        kDialogueLineCompleteKey,
        Json{{"Dialogue Id", shown->id},
             {"Dialogue Line Id", shown->lineInfos[static_cast<std::size_t>(_currentLineIndex)].textId},
             {"Via Skip Button", viaSkipButton},
             {"Display Duration", shownFor.count()}});
}

} // namespace sf
