#pragma once
// A flash drawn in the UI when a component levels up: the image swells and fades over its duration, then
// hides and reports that it stopped (the screen waits on the first one before onboarding moves on).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace sf
{

class ScreenShipyardComponentUIUpgradeBurst final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIUpgradeBurst>& type);

    void Play();
    bool isPlaying() const { return _tween != nullptr; }
    EventSink<> stoppedEvent() { return _stoppedEvent.sink(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(float t);

    float _duration = 0.8f;
    float _startScale = 0.6f;
    float _endScale = 1.4f;
    float _startAlpha = 1.0f;
    TweenPtr _tween;
    Event<> _stoppedEvent;
};

} // namespace sf
