/*
 * Flashes an image by setting it to a stored colour and fading its alpha to zero. Awake prepares
 * both the colour and a paused tween; Flash and CancelFlash then only drive that tween, and Flash
 * does nothing if it was not made.
 */
#include "game/screens/battle/ScreenWorldUITakenDamageOverlay.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"

namespace sf
{

void ScreenWorldUITakenDamageOverlay::RegisterType(TypeBuilder<ScreenWorldUITakenDamageOverlay>& type)
{
    type.Field("_image", &ScreenWorldUITakenDamageOverlay::_image, "the full-screen image that flashes");
}

UIImage* ScreenWorldUITakenDamageOverlay::image() const
{
    return _image.Get();
}

void ScreenWorldUITakenDamageOverlay::Awake()
{
    UIImage* overlay = _image.Get();
    if (overlay == nullptr)
        return;
    // Red, green and blue come from the image as authored; only the alpha is replaced, by 0.2.
    _defaultColor = overlay->color();
    _defaultColor.a = kFlashAlpha;
    if (TweenManager::Find(world()) == nullptr)
        return;
    // One fade kept for the whole battle: every hit restarts it rather than stacking new ones.
    _flashTween = TweenFade(*overlay, 0.0f, kFlashDuration);
    _flashTween->SetEase(eEase::Linear);
    // Held until the first Flash restarts it.
    _flashTween->Pause();
}

void ScreenWorldUITakenDamageOverlay::Flash()
{
    UIImage* overlay = _image.Get();
    if (overlay == nullptr || !_flashTween)
        return;
    overlay->SetColor(_defaultColor);
    _flashTween->Restart();
}

void ScreenWorldUITakenDamageOverlay::CancelFlash()
{
    // Paused, not killed, so the next hit can use it again.
    if (_flashTween)
        _flashTween->Pause();
    if (UIImage* overlay = _image.Get())
        overlay->SetAlpha(0.0f);
}

void ScreenWorldUITakenDamageOverlay::OnDestroy()
{
    if (_flashTween)
        _flashTween->Kill(false);
}

} // namespace sf
