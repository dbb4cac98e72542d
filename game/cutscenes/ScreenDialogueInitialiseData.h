#pragma once
// What the dialogue screen is opened with: the dialogue to show and what to run once it closes.

#include "game/cutscenes/DialogueDefs.h"
#include "game/screens/framework/ScreenTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace sf
{

class ScreenDialogueInitialiseData final : public IScreenInitialiseData
{
public:
    // The dialogue is looked up now; an id the content does not hold leaves it empty.
    ScreenDialogueInitialiseData(std::string dialogueId, std::function<void()> onComplete)
        : _dialogueId(std::move(dialogueId)), _onComplete(std::move(onComplete))
    {
        if (const DialogueInfo* info = DialogueDefs::GetDialogueInfo(_dialogueId))
            _dialogueInfo = *info;
    }

    const std::string& dialogueId() const { return _dialogueId; }
    // Nothing when the id is not in the content: such a dialogue cannot be shown.
    const std::optional<DialogueInfo>& dialogueInfo() const { return _dialogueInfo; }
    // Run by the screen when its deactivation begins; may be empty.
    const std::function<void()>& onComplete() const { return _onComplete; }

private:
    std::string _dialogueId;
    std::optional<DialogueInfo> _dialogueInfo;
    std::function<void()> _onComplete;
};

} // namespace sf
