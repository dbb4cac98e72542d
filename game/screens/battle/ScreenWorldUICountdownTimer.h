#pragma once
// The battle's countdown on the HUD: counts down on game time, shows whole seconds (rounded up) as a clock,
// turns red and pulses from the tenth second on, and reports when it runs out. A countdown of 0 hides it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace sf
{

class UIText;

class ScreenWorldUICountdownTimer final : public Component
{
public:
    static constexpr int kWarningSecond = 10;
    static constexpr float kWarningScale = 1.2f;
    static constexpr float kWarningPulseDuration = 0.2f;
    static void RegisterType(TypeBuilder<ScreenWorldUICountdownTimer>& type);

    // Shows the countdown only when above 0; a hidden one never runs out.
    void SetTimer(float seconds);

    float remainingTime() const { return _remainingTime; }
    // The whole second last shown; -1 before the first.
    int lastUpdatedTextTime() const { return _lastUpdatedTextTime; }
    // The running-out warning's pulse; null until the tenth second.
    const TweenPtr& tween() const { return _tween; }
    UIText* text() const;
    EventSink<> expiredEvent() { return _expiredEvent.sink(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSeconds(int seconds);
    void StartWarning();

    Ref<UIText> _text;
    float _remainingTime = 0.0f;
    int _lastUpdatedTextTime = -1;
    TweenPtr _tween;
    Event<> _expiredEvent;
};

} // namespace sf
