#pragma once
// One star on the star score bar: its icon switches to the earned look once the team reaches the star.

#include "engine/core/Component.h"

#include <string>

namespace sf
{

class RectTransform;
class UIImage;

class UIStarScoreBarMarker final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIStarScoreBarMarker>& type);

    void SetFilled();
    bool isFilled() const { return _isFilled; }
    UIImage* icon() const;
    RectTransform* rectTransform() const;

private:
    Ref<UIImage> _icon;
    std::string _fillSprite;
    bool _isFilled = false;
};

} // namespace sf
