/*
 * Drives one full-screen image as a coloured cover: SetFade puts it up at a fixed alpha,
 * FadeTransition moves the alpha over time, and ClearFade takes it down. The first two go through
 * ShowFade, which ends the running tween before it touches the image. _fadeTween holds the current
 * fade and tells a finished FadeTransition whether it is still the latest one.
 */
#include "game/screens/framework/ScreenControllerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"

namespace sf
{

void ScreenControllerUI::RegisterType(TypeBuilder<ScreenControllerUI>& type)
{
    type.Field("fadeImage", &ScreenControllerUI::_fadeImage, "the full-screen image faded over every screen");
}

void ScreenControllerUI::KillFadeTweens()
{
    if (_fadeTween)
        _fadeTween->Kill(true);
    _fadeTween.reset();
}

void ScreenControllerUI::ShowFade(Color color, float alpha)
{
    // Has to come first: completing the old tween after the new colour is set would put the old
    // fade's end colour on the image.
    KillFadeTweens();
    UIImage* image = _fadeImage.Get();
    if (image == nullptr)
        return;
    image->gameObject().SetActive(true);
    image->SetColor({color.r, color.g, color.b, alpha});
    // While it shows, the screens under it take no touches.
    image->SetRaycastTarget(true);
}

void ScreenControllerUI::SetFade(Color color, float startingAlpha)
{
    ShowFade(color, startingAlpha);
}

Task<> ScreenControllerUI::FadeTransition(Color color, float startingAlpha, float endingAlpha, float duration)
{
    ShowFade(color, startingAlpha);
    UIImage* image = _fadeImage.Get();
    if (image == nullptr)
        co_return;
    TweenPtr tween = TweenColor(*image, {color.r, color.g, color.b, endingAlpha}, duration);
    // Stored before the wait, so a later fade can complete this tween and the check below can tell
    // that it was replaced.
    _fadeTween = tween;
    co_await WaitForCompletion(tween);
    // Faded clear it stays up, but no longer swallows the touches meant for the screen below.
    if (endingAlpha <= 0.0f && _fadeTween == tween)
        image->SetRaycastTarget(false);
}

void ScreenControllerUI::ClearFade()
{
    // Stopped without completing, since the image is cleared and hidden right below.
    if (_fadeTween)
        _fadeTween->Kill(false);
    _fadeTween.reset();
    if (UIImage* image = _fadeImage.Get())
    {
        image->SetAlpha(0.0f);
        image->gameObject().SetActive(false);
    }
}

} // namespace sf
