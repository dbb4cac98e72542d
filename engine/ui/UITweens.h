#pragma once
// Tweens of UI properties: an element's anchored position, a graphic's colour and alpha, a canvas
// group's alpha, an image's fill. Each targets its component and dies quietly with it.

#include "engine/tween/Tween.h"
#include "engine/ui/UITypes.h"

namespace sf
{

class CanvasGroup;
class RectTransform;
class UIGraphic;
class UIImage;

TweenPtr TweenAnchorPos(RectTransform& rect, glm::vec2 to, float durationOrSpeed);
// Shakes the anchored position around where it starts and settles back there (see PunchLocalPosition):
// the layout pass places UI by its anchored position, so a punch of the Transform would not show.
TweenPtr PunchAnchorPos(RectTransform& rect, glm::vec2 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
// Moves the element's pivot to a point in canvas space.
TweenPtr TweenCanvasPosition(RectTransform& rect, glm::vec2 to, float durationOrSpeed);
TweenPtr TweenColor(UIGraphic& graphic, Color to, float durationOrSpeed);
TweenPtr TweenFade(UIGraphic& graphic, float toAlpha, float durationOrSpeed);
TweenPtr TweenFade(CanvasGroup& group, float toAlpha, float durationOrSpeed);
TweenPtr TweenFillAmount(UIImage& image, float to, float durationOrSpeed);

} // namespace sf
