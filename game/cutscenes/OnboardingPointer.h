#pragma once
// The onboarding's pointing hand with its explanation box: the hand nudges along its own up direction and
// back without end, so the eye finds the one thing to press.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/cutscenes/UIPointerHint.h"

#include <glm/glm.hpp>

#include <string>

namespace sf
{

class RectTransform;
class UIText;

class OnboardingPointer final : public Component
{
public:
    static constexpr float kPointerDelay = 0.2f;
    static constexpr float kPointerDistance = 70.0f;
    static constexpr float kPointerDuration = 0.5f;

    static void RegisterType(TypeBuilder<OnboardingPointer>& type);

    // Shows the box with the text of `textId` from the onboarding text group.
    void SetDialogueText(const std::string& textId);
    void HideDialogue();
    // Restarting kills the running animation first.
    void PlayPointerAnimation();
    void StopPointerAnimation();

    RectTransform* rectTransform() const { return _rectTransform; }
    RectTransform* pointerTrans() const;
    RectTransform* descriptionBoxTrans() const;
    UIText* descriptionText() const;
    const TweenPtr& pointerTween() const { return _pointerHint.tween(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> _pointerTrans;
    Ref<RectTransform> _descriptionBoxTrans;
    Ref<UIText> _descriptionText;
    RectTransform* _rectTransform = nullptr;
    UIPointerHint _pointerHint;
};

} // namespace sf
