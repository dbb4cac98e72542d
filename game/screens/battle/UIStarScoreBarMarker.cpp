/*
 * Gives one star its earned sprite and remembers that it did; the score bar calls it when the team
 * score reaches the star.
 */
#include "game/screens/battle/UIStarScoreBarMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace sf
{

void UIStarScoreBarMarker::RegisterType(TypeBuilder<UIStarScoreBarMarker>& type)
{
    type.Field("_icon", &UIStarScoreBarMarker::_icon, "the star's image")
        .Field("_fillSprite", &UIStarScoreBarMarker::_fillSprite, "the star's sprite once earned");
}

UIImage* UIStarScoreBarMarker::icon() const
{
    return _icon.Get();
}

// Looked up on each call; the score bar checks the result for null before placing the marker.
RectTransform* UIStarScoreBarMarker::rectTransform() const
{
    return gameObject().GetComponent<RectTransform>();
}

void UIStarScoreBarMarker::SetFilled()
{
    _isFilled = true;
    if (UIImage* image = _icon.Get())
        image->SetSprite(_fillSprite);
}

} // namespace sf
