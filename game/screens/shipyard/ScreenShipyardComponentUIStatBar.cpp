/*
 * Draws one stat as a bar whose width follows the target value and whose fill follows the current
 * one. UpdateFillBar stores the clamped numbers, the ready flag and the gain text, and Set puts
 * them on the widgets, either at once or when the fill tween ends. Set scales the width measured
 * in Awake, so Awake has to run before it.
 */
#include "game/screens/shipyard/ScreenShipyardComponentUIStatBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/FillBarUI.h"

#include <algorithm>

namespace sf
{

void ScreenShipyardComponentUIStatBar::RegisterType(TypeBuilder<ScreenShipyardComponentUIStatBar>& type)
{
    type.Field("titleText", &ScreenShipyardComponentUIStatBar::_titleText, "the stat's name and value")
        .Field("icon", &ScreenShipyardComponentUIStatBar::_icon, "the stat's icon")
        .Field("fillBar", &ScreenShipyardComponentUIStatBar::_fillBar, "the bar")
        .Field("fillBarShineMaterial", &ScreenShipyardComponentUIStatBar::_fillBarShineMaterial,
               "the fill's look while an upgrade is ready")
        .Field("targetValueDifferenceText", &ScreenShipyardComponentUIStatBar::_targetValueDifferenceText,
               "the gain of the next level");
}

UIText* ScreenShipyardComponentUIStatBar::targetValueDifferenceText() const
{
    return _targetValueDifferenceText.Get();
}

void ScreenShipyardComponentUIStatBar::Awake()
{
    // Measured once, before Set overwrites it; reading the width later would scale a width that is
    // already scaled.
    if (FillBarUI* bar = _fillBar.Get())
        if (auto* rect = bar->gameObject().GetComponent<RectTransform>())
            _defaultFillBarWidth = rect->size().x;
}

void ScreenShipyardComponentUIStatBar::SetTitle(const std::string& text)
{
    if (UIText* title = _titleText.Get())
        title->SetText(text);
}

void ScreenShipyardComponentUIStatBar::SetIcon(const std::string& spriteKey)
{
    if (UIImage* icon = _icon.Get())
        icon->SetSprite(spriteKey);
}

void ScreenShipyardComponentUIStatBar::UpdateFillBar(float current, float target, bool ready,
                                                     const std::string& difference)
{
    // The display fractions are not clamped where they are computed; the bar is where they must fit.
    _current = std::clamp(current, 0.0f, 1.0f);
    _target = std::clamp(target, 0.0f, 1.0f);
    _ready = ready;
    _difference = difference;
    FillBarUI* bar = _fillBar.Get();
    // With no earlier value to grow from, or no bar to animate, the new state is applied at once.
    if (!_hasBeenSet || bar == nullptr)
    {
        _hasBeenSet = true;
        Set();
        return;
    }
    // The old gain must not stand beside a moving bar; Set shows the new one if an upgrade is
    // ready.
    if (UIText* text = _targetValueDifferenceText.Get())
        text->gameObject().SetActive(false);
    // Set reads the members when the tween calls it, so it shows the values stored last.
    bar->TweenMaxFill(kMaxFillSeconds, [this] { Set(); });
}

void ScreenShipyardComponentUIStatBar::Set()
{
    FillBarUI* bar = _fillBar.Get();
    if (bar != nullptr)
    {
        // With a full width of 200, current 0.3 and target 0.6, the bar is 120 wide and half
        // filled.
        if (auto* rect = bar->gameObject().GetComponent<RectTransform>())
            rect->SetSizeWithCurrentAnchors(0, _defaultFillBarWidth * _target);
        // A target of 0 would be a full bar to the fill bar; nothing to show is an empty one.
        if (_target > 0.0f)
            bar->SetFill(_current, _target);
        else
            bar->SetFill(0.0f, 1.0f);
        bar->SetOverrideFillMaterial(_ready ? _fillBarShineMaterial : std::string());
        bar->SetForceFullSprite(_ready);
    }
    if (UIText* text = _targetValueDifferenceText.Get())
    {
        text->SetText(_difference);
        text->gameObject().SetActive(_ready);
    }
}

} // namespace sf
