/*
 * Turns a screen size in pixels into a canvas size in canvas units and keeps canvases registered
 * with the UI system while they are enabled. Fit asks the CanvasScaler on the same object for
 * pixels per unit, stores that scale, and sizes and places the canvas rectangle from it. Without a
 * scaler one unit is one pixel.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sf
{

void Canvas::RegisterType(TypeBuilder<Canvas>& type)
{
    type.Field("sortingOrder", &Canvas::_sortingOrder,
               "canvases with a higher order draw above and take touches first");
}

RectTransform* Canvas::rectTransform() const
{
    return gameObject().GetComponent<RectTransform>();
}

void Canvas::Fit(glm::vec2 screenPixels, glm::vec2 safePixels)
{
    // At least one pixel each way keeps the scale above zero, so neither the division below nor
    // the logarithms in ScaleFactorFor meet a zero.
    screenPixels = glm::max(screenPixels, glm::vec2(1.0f));
    safePixels = glm::clamp(safePixels, glm::vec2(1.0f), screenPixels);
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->ScaleFactorFor(screenPixels, safePixels) : 1.0f;
    _size = screenPixels / _scaleFactor;
    // With the pivot in the middle, standing at half the size makes the rectangle run from (0, 0)
    // to `_size`.
    transform().SetLocalPosition({_size.x * 0.5f, _size.y * 0.5f, 0.0f});
    if (RectTransform* rect = rectTransform())
    {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(_size);
    }
}

void Canvas::OnEnable()
{
    // Only the order matters, and only within one world; shared by worlds on other threads.
    static std::atomic<std::uint64_t> serial = 0;
    // Taken before registering, and anew on each enable, so a canvas switched off and on again
    // goes behind its equals in the order.
    _enableSerial = ++serial;
    if (UISystem* ui = UISystem::Find(world()))
        ui->RegisterCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UISystem* ui = UISystem::Find(world()))
        ui->UnregisterCanvas(*this);
}

bool EnumFromText(std::string_view text, eScreenMatchMode& out)
{
    if (text == "MatchWidthOrHeight")
        return out = eScreenMatchMode::MatchWidthOrHeight, true;
    if (text == "Expand")
        return out = eScreenMatchMode::Expand, true;
    return false;
}

void CanvasScaler::RegisterType(TypeBuilder<CanvasScaler>& type)
{
    type.Field("screenMatchMode", &CanvasScaler::_screenMatchMode,
               "MatchWidthOrHeight, or Expand: the whole reference resolution inside the safe area")
        .Field("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight,
               "with MatchWidthOrHeight: 0 keeps the reference width, 1 the reference height, between them a blend");
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 safePixels) const
{
    if (_screenMatchMode == eScreenMatchMode::Expand)
    {
        // The smaller ratio wins: a 2200x1080 safe area on a 2400x1080 screen gives min(1.15, 1) =
        // 1, and Fit then makes the canvas 2400 units wide.
        const glm::vec2 ratio = safePixels / _referenceResolution;
        return std::min(ratio.x, ratio.y);
    }
    // A blend in log space, so a screen twice as wide and half as tall keeps the reference scale.
    const float logWidth = std::log2(screenPixels.x / _referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / _referenceResolution.y);
    // At 3840x540 the logs are 1 and -1, so a weight of 0.5 gives 2^0 = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

} // namespace sf
