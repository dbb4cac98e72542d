/*
 * Maintains one image stretched over the parent and fades its alpha through a single tween. Awake
 * adds the rect and image when they are missing, so a bare object is enough. Fades take red, green
 * and blue from _color but alpha from the caller.
 */
#include "game/ui/ColorOverlayUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"

namespace sf
{

void ColorOverlayUI::RegisterType(TypeBuilder<ColorOverlayUI>&) {}

void ColorOverlayUI::Awake()
{
    GameObject& self = gameObject();
    RectTransform* rect = self.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = self.AddComponent<RectTransform>();
    rect->Stretch();
    UIImage* image = self.GetComponent<UIImage>();
    if (image == nullptr)
        image = self.AddComponent<UIImage>();
    image->SetRaycastTarget(true);
    image->SetColor(_color);
    _image = image;
}

// A colour set before Awake is stored and applied there. Later calls also overwrite the alpha a
// fade has left on the image.
void ColorOverlayUI::SetColor(Color color)
{
    _color = color;
    if (UIImage* image = _image.Get())
        image->SetColor(color);
}

float ColorOverlayUI::alpha() const
{
    const UIImage* image = _image.Get();
    return image ? image->alpha() : 0.0f;
}

void ColorOverlayUI::KillTweens()
{
    if (_tween)
        _tween->Kill(true);
    _tween.reset();
}

Task<> ColorOverlayUI::AlphaTransition(float startingAlpha, float endingAlpha, float speed)
{
    KillTweens();
    UIImage* image = _image.Get();
    if (image == nullptr)
        co_return;
    image->SetColor({_color.r, _color.g, _color.b, startingAlpha});
    TweenPtr tween = TweenColor(*image, {_color.r, _color.g, _color.b, endingAlpha}, speed);
    // The duration follows from the distance: alpha 0 to 0.8 at speed 4 takes 0.2 seconds.
    tween->SetSpeedBased();
    _tween = tween;
    // The local handle is awaited because KillTweens can reset _tween while this coroutine is
    // suspended.
    co_await WaitForCompletion(tween);
}

} // namespace sf
