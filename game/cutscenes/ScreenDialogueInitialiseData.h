#pragma once
// What the dialogue screen is opened with: the dialogue to show and what to run once it closes.

#include "game/screens/framework/ScreenTypes.h"

#include <functional>
#include <string>
#include <utility>

namespace sf
{

class ScreenDialogueInitialiseData final : public IScreenInitialiseData
{
public:
    ScreenDialogueInitialiseData(std::string dialogueId, std::function<void()> onComplete)
        : _dialogueId(std::move(dialogueId)), _onComplete(std::move(onComplete))
    {
    }

    const std::string& dialogueId() const { return _dialogueId; }
    // Run by the screen when its deactivation begins; may be empty.
    const std::function<void()>& onComplete() const { return _onComplete; }

private:
    std::string _dialogueId;
    std::function<void()> _onComplete;
};

} // namespace sf
