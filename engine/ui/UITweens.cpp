#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"

#include <memory>

namespace sf
{
namespace
{
// A property read and written through the component's own accessors; the tween targets the component.
template <typename C, typename T>
TweenPtr TweenMember(C& owner, T (C::*get)() const, void (C::*set)(T), T to, float durationOrSpeed)
{
    // The callables outlive this call and hold a plain pointer, which keeps nothing alive, so they
    // must not run once the component is gone; the target set below is what links the tween to it.
    C* o = &owner;
    TweenPtr tween = TweenTo(owner.world(), std::function<T()>([o, get] { return (o->*get)(); }),
                             std::function<void(T)>([o, set](T v) { (o->*set)(v); }), to, durationOrSpeed);
    tween->SetTarget(&owner);
    return tween;
}
} // namespace

TweenPtr TweenAnchorPos(RectTransform& rect, glm::vec2 to, float durationOrSpeed)
{
    return TweenMember(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to,
                       durationOrSpeed);
}

TweenPtr PunchAnchorPos(RectTransform& rect, glm::vec2 punch, float duration, int vibrato, float elasticity)
{
    RectTransform* r = &rect;
    auto start = std::make_shared<glm::vec2>(0.0f);
    auto tween = std::make_shared<Tweener>(
        duration,
        [r, start](const Tweener&)
        {
            *start = r->anchoredPosition();
            return 0.0f;
        },
        [r, start, punch, vibrato, elasticity](float, float raw)
        { r->SetAnchoredPosition(*start + punch * PunchCurve(raw, vibrato, elasticity)); });
    tween->SetEase(eEase::Linear).SetTarget(&rect);
    return TweenManager::Of(rect.world()).Add(TweenPtr(tween));
}

TweenPtr TweenCanvasPosition(RectTransform& rect, glm::vec2 to, float durationOrSpeed)
{
    return TweenMember(rect, &RectTransform::position, &RectTransform::SetPosition, to, durationOrSpeed);
}

TweenPtr TweenColor(UIGraphic& graphic, Color to, float durationOrSpeed)
{
    return TweenMember(graphic, &UIGraphic::color, &UIGraphic::SetColor, to, durationOrSpeed);
}

TweenPtr TweenFade(UIGraphic& graphic, float toAlpha, float durationOrSpeed)
{
    return TweenMember(graphic, &UIGraphic::alpha, &UIGraphic::SetAlpha, toAlpha, durationOrSpeed);
}

TweenPtr TweenFade(CanvasGroup& group, float toAlpha, float durationOrSpeed)
{
    return TweenMember(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, toAlpha, durationOrSpeed);
}

TweenPtr TweenFillAmount(UIImage& image, float to, float durationOrSpeed)
{
    return TweenMember(image, &UIImage::fillAmount, &UIImage::SetFillAmount, to, durationOrSpeed);
}

} // namespace sf
