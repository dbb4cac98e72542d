/*
 * Scrolls by changing the content's anchored position, with drags, glides and
 * SetNormalizedPosition all passing through MoveContent, which applies the axis switches and the
 * bounds. Drag events move the content at once and add up their distance; LateUpdate turns that
 * sum into a velocity while the drag lasts and spends the velocity as a glide afterwards. A
 * pointer press stops a running glide.
 */
#include "engine/ui/UIScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sf
{

void UIScrollRect::RegisterType(TypeBuilder<UIScrollRect>& type)
{
    type.Field("content", &UIScrollRect::_content, "the element that moves")
        .Field("viewport", &UIScrollRect::_viewport, "the window it moves in (default: this element)")
        .Field("horizontal", &UIScrollRect::_horizontal, "scrolls sideways")
        .Field("vertical", &UIScrollRect::_vertical, "scrolls up and down")
        .Field("inertia", &UIScrollRect::_inertia, "glides on after a fling")
        .Field("decelerationRate", &UIScrollRect::_decelerationRate, "share of the speed kept after one second");
}

// Falls back to this element's own rectangle, and is null if it has none, which callers check.
RectTransform* UIScrollRect::viewport() const
{
    if (RectTransform* v = _viewport.Get())
        return v;
    return gameObject().GetComponent<RectTransform>();
}

glm::vec2 UIScrollRect::ScreenDeltaToCanvas(glm::vec2 screenDelta) const
{
    const RectTransform* v = viewport();
    const Canvas* canvas = v ? v->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Screen y runs down and canvas y runs up, hence the sign. At scale 2 a drag of (10, 6) pixels
    // is (5, -3) canvas units.
    return {screenDelta.x / scale, -screenDelta.y / scale};
}

void UIScrollRect::MoveContent(glm::vec2 delta)
{
    RectTransform* content = _content.Get();
    RectTransform* view = viewport();
    if (content == nullptr || view == nullptr)
        return;
    if (!_horizontal)
        delta.x = 0.0f;
    if (!_vertical)
        delta.y = 0.0f;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    // Keep the content covering the viewport; content smaller than it stays at its top-left.
    const UIRect c = content->worldRect();
    // Measured after the move, so the fix is just the overshoot. With a viewport from 0 to 100 and
    // content 300 wide, a left edge at 20 gives -20, and a right edge at 90 gives +10.
    const UIRect v = view->worldRect();
    glm::vec2 fix(0.0f);
    if (c.width() <= v.width())
        fix.x = v.min.x - c.min.x;
    else if (c.min.x > v.min.x)
        fix.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x)
        fix.x = v.max.x - c.max.x;
    if (c.height() <= v.height())
        fix.y = v.max.y - c.max.y;
    else if (c.max.y < v.max.y)
        fix.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y)
        fix.y = v.min.y - c.min.y;
    // A switched-off axis is left where it is, even if the content does not cover the viewport
    // there.
    if (!_horizontal)
        fix.x = 0.0f;
    if (!_vertical)
        fix.y = 0.0f;
    if (fix != glm::vec2(0.0f))
    {
        content->SetAnchoredPosition(content->anchoredPosition() + fix);
        // Hitting a bound ends the glide on that axis only; the other one keeps its speed.
        for (int axis = 0; axis < 2; ++axis)
            if (fix[axis] != 0.0f)
                _velocity[axis] = 0.0f;
    }
}

glm::vec2 UIScrollRect::normalizedPosition() const
{
    const RectTransform* content = _content.Get();
    const RectTransform* view = viewport();
    if (content == nullptr || view == nullptr)
        return glm::vec2(0.0f);
    const UIRect c = content->worldRect();
    const UIRect v = view->worldRect();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        // The range is how far the content overflows. Content 300 long in a viewport of 100,
        // starting 50 before it, gives 50 / 200 = 0.25; without overflow the result is 0.
        const float range = c.size()[axis] - v.size()[axis];
        result[axis] = range > 0.0f ? std::clamp((v.min[axis] - c.min[axis]) / range, 0.0f, 1.0f) : 0.0f;
    }
    return result;
}

void UIScrollRect::SetNormalizedPosition(glm::vec2 value)
{
    RectTransform* content = _content.Get();
    const RectTransform* view = viewport();
    if (content == nullptr || view == nullptr)
        return;
    const UIRect c = content->worldRect();
    const UIRect v = view->worldRect();
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float range = std::max(0.0f, c.size()[axis] - v.size()[axis]);
        // The inverse of normalizedPosition: 0.25 with a range of 200 puts the content's lower
        // edge 50 before the viewport's.
        const float wantedMin = v.min[axis] - std::clamp(value[axis], 0.0f, 1.0f) * range;
        delta[axis] = wantedMin - c.min[axis];
    }
    MoveContent(delta);
}

void UIScrollRect::OnPointerDown(PointerEventData&)
{
    StopMovement();
}

void UIScrollRect::OnBeginDrag(PointerEventData&)
{
    _dragging = true;
    _velocity = glm::vec2(0.0f);
}

void UIScrollRect::OnDrag(PointerEventData& data)
{
    const glm::vec2 delta = ScreenDeltaToCanvas(data.delta);
    MoveContent(delta);
    _dragAccumulated += delta;
}

void UIScrollRect::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void UIScrollRect::LateUpdate()
{
    // Also the divisor for the drag speed below, so a frame without time is left out.
    const float dt = time().unscaledDeltaTime;
    if (dt <= 0.0f)
        return;
    if (_dragging)
    {
        // The speed of the last frame's drag becomes the fling.
        _velocity = glm::mix(_velocity, _dragAccumulated / dt, 0.5f);
        _dragAccumulated = glm::vec2(0.0f);
        return;
    }
    // Below one canvas unit per second the glide ends, as the decay alone would never reach zero.
    if (!_inertia || glm::length(_velocity) < 1.0f)
    {
        _velocity = glm::vec2(0.0f);
        return;
    }
    // The rate is per second, so raising it to dt makes the decay independent of the frame rate:
    // two steps of half a second multiply to the same 0.135 as one whole second.
    _velocity *= std::pow(_decelerationRate, dt);
    MoveContent(_velocity * dt);
}

} // namespace sf
