#pragma once
// The dialogue's box: the speaker's name, the line typed out letter by letter on real time (so it types
// while the battle below is paused), the indicator that a tap will continue, and the skip button.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/UIText.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <string>

namespace sf
{

class GameObject;
struct DialogueLineInfo;

class ScreenDialogueUIBox final : public Component
{
public:
    // Seconds of real time per character.
    static constexpr double _kTextTweenSpeed = 0.01;
    static void RegisterType(TypeBuilder<ScreenDialogueUIBox>& type);

    // How many characters show `elapsed` seconds after a line began: one at once, one more per step.
    // Counted in whole steps with a little slack, so 0.04 s gives 5 although 0.04 / 0.01 lands below 4.
    static int TypedCharacterCount(double elapsed);

    void DisplayLine(const std::string& dialogueId, const DialogueLineInfo& lineInfo);
    // Shows the whole line at once and the continue indicator.
    void SetLineDisplayed();
    bool IsLineDisplaying() const;
    bool IsTransitioning() const;
    void UISkipButtonPressedHandler();

    EventSink<> skipPressedEvent() { return _skipPressedEvent.sink(); }
    UIText* nameText() const { return _nameText.Get(); }
    UIText* dialogueText() const { return _dialogueText.Get(); }
    GameObject* progressableObj() const { return _progressableObj.Get(); }
    ButtonGenericImageAndText* textButton() const { return _textButton.Get(); }

protected:
    void Start() override;

private:
    Task<> TypeLine();
    void ShowWholeLine();

    Event<> _skipPressedEvent;
    Ref<ScreenUISlideOffScreenTransition> _slideUiTransition;
    Ref<UIText> _nameText;
    Ref<UIText> _dialogueText;
    Ref<GameObject> _progressableObj;
    Ref<ButtonGenericImageAndText> _textButton;
    TaskHandle _textTweenRoutine;
};

} // namespace sf
