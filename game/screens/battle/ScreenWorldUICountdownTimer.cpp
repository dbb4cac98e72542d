/*
 * Runs the battle clock. SetTimer loads the time and shows or hides the object; Update subtracts
 * game time, rewrites the label when the rounded-up second changes, starts the warning pulse and
 * raises the expiry event at zero. A remaining time of zero means idle, which is why the event
 * comes once per countdown.
 */
#include "game/screens/battle/ScreenWorldUICountdownTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/content/TextDefs.h"

#include <cmath>

namespace sf
{

namespace
{
constexpr Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWarningPulseColor{1.0f, 0.6f, 0.6f, 1.0f};
} // namespace

void ScreenWorldUICountdownTimer::RegisterType(TypeBuilder<ScreenWorldUICountdownTimer>& type)
{
    type.Field("_text", &ScreenWorldUICountdownTimer::_text, "the clock text");
}

UIText* ScreenWorldUICountdownTimer::text() const
{
    return _text.Get();
}

void ScreenWorldUICountdownTimer::SetTimer(float seconds)
{
    _remainingTime = seconds;
    const bool isShown = seconds > 0.0f;
    gameObject().SetActive(isShown);
    if (isShown)
        ShowSeconds(static_cast<int>(std::ceil(seconds)));
}

void ScreenWorldUICountdownTimer::Update()
{
    // Covers both a countdown that has run out and one never set.
    if (_remainingTime <= 0.0f)
        return;
    _remainingTime -= time().deltaTime;
    if (_remainingTime <= 0.0f)
    {
        // The overshoot is cleared and the 0 shown before the event, so listeners see a finished
        // clock.
        _remainingTime = 0.0f;
        ShowSeconds(0);
        _expiredEvent.Raise();
        return;
    }
    // Rounding up keeps 0 off the clock until time is really gone: 9.2 shows as 10, 0.1 as 1.
    const int seconds = static_cast<int>(std::ceil(_remainingTime));
    if (seconds == _lastUpdatedTextTime)
        return;
    ShowSeconds(seconds);
    if (seconds == kWarningSecond)
        StartWarning();
}

void ScreenWorldUICountdownTimer::ShowSeconds(int seconds)
{
    _lastUpdatedTextTime = seconds;
    if (UIText* label = _text.Get())
        label->SetText(TextDefs::GetCountdownDigitalText(static_cast<float>(seconds)));
}

void ScreenWorldUICountdownTimer::StartWarning()
{
    UIText* label = _text.Get();
    // An existing tween means the warning already runs; a second would fight over the same colour.
    if (label == nullptr || _tween || TweenManager::Find(world()) == nullptr)
        return;
    label->transform().SetLocalScale(glm::vec3(kWarningScale));
    label->SetColor(kWarningColor);
    _tween = TweenColor(*label, kWarningPulseColor, kWarningPulseDuration);
    // Yoyo goes from red to the pale red and back, 0.2 seconds each way, without end, so OnDestroy
    // has to kill it.
    _tween->SetEase(eEase::Linear).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void ScreenWorldUICountdownTimer::OnDestroy()
{
    if (_tween)
        _tween->Kill(false);
}

} // namespace sf
