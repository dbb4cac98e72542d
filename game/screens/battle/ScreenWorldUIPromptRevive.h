#pragma once
// The prompt shown while another user's ship waits to be revived; its title pulses while it is shown.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace sf
{

class ScreenElementTransition;
class UIText;

class ScreenWorldUIPromptRevive final : public Component
{
public:
    static constexpr float kPulseScaleFrom = 0.9f;
    static constexpr float kPulseScaleTo = 1.1f;
    static constexpr float kPulseDuration = 0.5f;
    static void RegisterType(TypeBuilder<ScreenWorldUIPromptRevive>& type);

    UIText* title() const;
    UIText* description() const;
    ScreenElementTransition* transition() const;
    bool isPulsing() const { return _pulseTween != nullptr; }

protected:
    void Awake() override;
    // Follows the transition: the organizer shows and hides the prompt, the prompt only animates.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPulse();
    void StopPulse();

    Ref<UIText> _title;
    Ref<UIText> _description;
    Ref<ScreenElementTransition> _transition;
    TweenPtr _pulseTween;
};

} // namespace sf
