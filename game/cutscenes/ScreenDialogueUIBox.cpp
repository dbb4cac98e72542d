/*
 * Shows one dialogue line at a time and reveals its text by raising the label's visible character
 * limit. DisplayLine sets the name and text and starts TypeLine, which runs across frames until
 * the text is complete; SetLineDisplayed cuts it short. Both end in ShowWholeLine, which turns on
 * the continue indicator. The handle _textTweenRoutine tells callers whether a line is still being
 * typed.
 */
#include "game/cutscenes/ScreenDialogueUIBox.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/users/CharacterDefs.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{

void ScreenDialogueUIBox::RegisterType(TypeBuilder<ScreenDialogueUIBox>& type)
{
    type.Field("_slideUiTransition", &ScreenDialogueUIBox::_slideUiTransition, "the box sliding in and off the screen")
        .Field("_nameText", &ScreenDialogueUIBox::_nameText, "the speaker's name")
        .Field("_dialogueText", &ScreenDialogueUIBox::_dialogueText, "the line being typed")
        .Field("_progressableObj", &ScreenDialogueUIBox::_progressableObj, "shown once a tap will continue")
        .Field("_textButton", &ScreenDialogueUIBox::_textButton, "the skip button")
        .Method("UISkipButtonPressedHandler", &ScreenDialogueUIBox::UISkipButtonPressedHandler);
}

// After 0.025 s, 2.5 steps have passed, floored to 2, so 3 characters show. Zero or negative time
// gives 1.
int ScreenDialogueUIBox::TypedCharacterCount(double elapsed)
{
    if (elapsed <= 0.0)
        return 1;
    return 1 + static_cast<int>(std::floor(elapsed / _kTextTweenSpeed + 1e-6));
}

void ScreenDialogueUIBox::Start()
{
    // Once, before the first frame shows the button.
    if (ButtonGenericImageAndText* button = _textButton.Get())
        button->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenDialogue, "SkipButton").value_or(""));
}

void ScreenDialogueUIBox::DisplayLine(const std::string& dialogueId, const DialogueLineInfo& lineInfo)
{
    if (GameObject* indicator = _progressableObj.Get())
        indicator->SetActive(false);
    if (UIText* name = _nameText.Get())
    {
        std::string shown;
        // An unknown speaker is logged and gets a blank name, which also clears the previous
        // speaker's; the line itself still plays.
        if (CharacterDefs::GetCharacterInfo(lineInfo.characterId) == nullptr)
            DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                                fmt::format("Dialogue '{}': no character \"{}\" speaks line \"{}\"", dialogueId,
                                            lineInfo.characterId, lineInfo.textId));
        else
            shown = TextDefs::GetText(eTextType::Character, lineInfo.characterId, "Name").value_or("");
        name->SetText(shown);
    }
    // Stopped before the text changes, or the previous line's routine would go on setting the
    // limit alongside the new one.
    _textTweenRoutine.Stop();
    UIText* text = _dialogueText.Get();
    if (text == nullptr)
        return;
    text->SetText(TextDefs::GetText(eTextType::Dialogue, dialogueId, lineInfo.textId).value_or(""));
    // A finished line leaves the limit at -1, which would let the new text appear whole before
    // typing begins.
    text->SetMaxVisibleCharacters(TypedCharacterCount(0.0));
    _textTweenRoutine = StartTask(TypeLine(), "ScreenDialogueUIBox.TypeLine");
}

Task<> ScreenDialogueUIBox::TypeLine()
{
    const double start = time().unscaledTime;
    UIText* text = _dialogueText.Get();
    while (text != nullptr)
    {
        const int count = TypedCharacterCount(time().unscaledTime - start);
        // Ends as soon as the count covers the text: three characters are done at 0.02 s, and an
        // empty or one-character line without waiting a frame.
        if (count >= text->characterCount())
            break;
        text->SetMaxVisibleCharacters(count);
        co_await NextFrame();
        // Fetched again after the wait, since the label may have been destroyed in the meantime; a
        // null ends the loop.
        text = _dialogueText.Get();
    }
    ShowWholeLine();
}

void ScreenDialogueUIBox::SetLineDisplayed()
{
    _textTweenRoutine.Stop();
    ShowWholeLine();
}

void ScreenDialogueUIBox::ShowWholeLine()
{
    // TypeLine calls this while it is itself still running, so the handle is cleared here for the
    // line to stop counting as being typed.
    _textTweenRoutine = {};
    if (UIText* text = _dialogueText.Get())
        text->SetMaxVisibleCharacters(-1);
    if (GameObject* indicator = _progressableObj.Get())
        indicator->SetActive(true);
}

bool ScreenDialogueUIBox::IsLineDisplaying() const
{
    return !_textTweenRoutine.IsDone();
}

// A box without a slide transition counts as settled, so taps are accepted at once.
bool ScreenDialogueUIBox::IsTransitioning() const
{
    const ScreenUISlideOffScreenTransition* slide = _slideUiTransition.Get();
    return slide != nullptr && slide->isTransitioning();
}

// Just passes the press on; ScreenDialogue subscribes to the event and ends the dialogue.
void ScreenDialogueUIBox::UISkipButtonPressedHandler()
{
    _skipPressedEvent.Raise();
}

} // namespace sf
