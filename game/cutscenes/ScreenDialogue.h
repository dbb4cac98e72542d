#pragma once
// The dialogue screen: one dialogue over the current screen (cached, so a battle pauses underneath). A tap
// or the space key finishes the line being typed, or moves on to the next; the skip button ends it at once.
// A dialogue that cannot be shown (an unknown id, no lines) closes at once and counts as read, so whoever
// waits on it goes on.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/cutscenes/ScreenDialogueUIBox.h"
#include "game/cutscenes/ScreenDialogueUIPortrait.h"
#include "game/screens/framework/ScreenBase.h"

#include <chrono>
#include <memory>

namespace sf
{

class ScreenDialogueInitialiseData;
struct DialogueInfo;

class ScreenDialogue final : public ScreenBase
{
public:
    static constexpr const char* kDialogueLineCompleteKey = "Dialogue Line Complete";
    static constexpr float kSkipSfxVolume = 0.4f;

    static void RegisterType(TypeBuilder<ScreenDialogue>& type);
    eScreenType screenType() const override { return eScreenType::Dialogue; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    void DisplayLine(int index);
    // Moves on to the next line, or ends the dialogue after the last.
    void CompleteLine();
    // Ends the dialogue: once, however many taps and presses arrive in the frame.
    void FinishedDisplaying(bool isSkipped);

    int currentLineIndex() const { return _currentLineIndex; }
    bool isFinished() const { return _isFinished; }
    ScreenDialogueUIBox* dialogueBox() const { return _dialogueBox.Get(); }
    ScreenDialogueUIPortrait* portraitUi() const { return _portraitUi.Get(); }

protected:
    void ActivatePre() override;
    void DeactivatePre() override;
    Task<> Load() override;
    Task<> Unload() override;
    void Update() override;

private:
    const DialogueInfo* dialogue() const;
    bool WasTapped() const;
    void SendLineComplete(bool viaSkipButton) const;

    std::shared_ptr<ScreenDialogueInitialiseData> _initialiseData;
    Ref<ScreenDialogueUIPortrait> _portraitUi;
    Ref<ScreenDialogueUIBox> _dialogueBox;
    int _currentLineIndex = 0;
    std::chrono::system_clock::time_point _currentLineDisplayTime;
    bool _isFinished = false;
    ScopedConnection _skipPressedConnection;
};

} // namespace sf
