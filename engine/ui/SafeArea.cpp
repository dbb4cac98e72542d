/*
 * Converts the safe area from screen pixels to canvas units and expresses it as anchor fractions
 * of the parent's canvas-space box, so the parent must be placed first.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace sf
{

void SafeArea::RegisterType(TypeBuilder<SafeArea>&) {}

void SafeArea::ApplyLayout()
{
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    UISystem* ui = UISystem::Find(world());
    RectTransform* parent = rect ? rect->parentRect() : nullptr;
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (ui == nullptr || parent == nullptr || canvas == nullptr)
        return;
    const glm::vec2 screen = ui->screenSize();
    const UIRect safe = ui->safeArea();
    // Screen pixels run down, canvas units up: the safe area's bottom edge is its larger y.
    const glm::vec2 low = UISystem::ScreenToCanvas(*canvas, {safe.min.x, safe.max.y}, screen);
    const glm::vec2 high = UISystem::ScreenToCanvas(*canvas, {safe.max.x, safe.min.y}, screen);
    const UIRect within = parent->worldRect();
    // The floor keeps the division below defined for a parent with no size.
    const glm::vec2 size = glm::max(within.size(), glm::vec2(1e-3f));
    // A parent from 0 to 1000 with a safe span of 50 to 950 gives anchors 0.05 and 0.95.
    const glm::vec2 anchorMin = glm::clamp((low - within.min) / size, 0.0f, 1.0f);
    // Clamping from anchorMin upward keeps the anchors from crossing.
    const glm::vec2 anchorMax = glm::clamp((high - within.min) / size, anchorMin, glm::vec2(1.0f));
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

} // namespace sf
