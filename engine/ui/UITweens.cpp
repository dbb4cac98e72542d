#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"

namespace sf
{
namespace
{
TweenPtr Targeted(Component& component, TweenPtr tween)
{
    tween->SetTarget(&component);
    return tween;
}
} // namespace

TweenPtr TweenAnchorPos(RectTransform& rect, glm::vec2 to, float durationOrSpeed)
{
    RectTransform* r = &rect;
    return Targeted(rect, TweenTo(rect.world(), std::function<glm::vec2()>([r] { return r->anchoredPosition(); }),
                                  std::function<void(glm::vec2)>([r](glm::vec2 v) { r->SetAnchoredPosition(v); }), to,
                                  durationOrSpeed));
}

TweenPtr TweenCanvasPosition(RectTransform& rect, glm::vec2 to, float durationOrSpeed)
{
    RectTransform* r = &rect;
    return Targeted(rect, TweenTo(rect.world(), std::function<glm::vec2()>([r] { return r->position(); }),
                                  std::function<void(glm::vec2)>([r](glm::vec2 v) { r->SetPosition(v); }), to,
                                  durationOrSpeed));
}

TweenPtr TweenColor(UIGraphic& graphic, Color to, float durationOrSpeed)
{
    UIGraphic* g = &graphic;
    return Targeted(graphic, TweenTo(graphic.world(), std::function<glm::vec4()>([g] { return g->color(); }),
                                     std::function<void(glm::vec4)>([g](glm::vec4 v) { g->SetColor(v); }), to,
                                     durationOrSpeed));
}

TweenPtr TweenFade(UIGraphic& graphic, float toAlpha, float durationOrSpeed)
{
    UIGraphic* g = &graphic;
    return Targeted(graphic, TweenTo(graphic.world(), std::function<float()>([g] { return g->alpha(); }),
                                     std::function<void(float)>([g](float v) { g->SetAlpha(v); }), toAlpha,
                                     durationOrSpeed));
}

TweenPtr TweenFade(CanvasGroup& group, float toAlpha, float durationOrSpeed)
{
    CanvasGroup* g = &group;
    return Targeted(group, TweenTo(group.world(), std::function<float()>([g] { return g->alpha(); }),
                                   std::function<void(float)>([g](float v) { g->SetAlpha(v); }), toAlpha,
                                   durationOrSpeed));
}

TweenPtr TweenFillAmount(UIImage& image, float to, float durationOrSpeed)
{
    UIImage* i = &image;
    return Targeted(image, TweenTo(image.world(), std::function<float()>([i] { return i->fillAmount(); }),
                                   std::function<void(float)>([i](float v) { i->SetFillAmount(v); }), to,
                                   durationOrSpeed));
}

} // namespace sf
