/*
 * Turns anchors, pivot, offset and size delta into a rectangle and keeps the Transform's x and y
 * in step. Sizes are not stored: rect() works them out on demand by climbing the parents to the
 * canvas root. Positions are stored, in the Transform, and SyncTransform writes them; the setters
 * that change geometry end with it. They sync this element alone, so after a parent changes its
 * children need a sync of their own, parents first. The canvas-space queries read the Transforms
 * and so reflect the last sync.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace sf
{

void RectTransform::RegisterType(TypeBuilder<RectTransform>& type)
{
    type.Field("anchorMin", &RectTransform::_anchorMin, "lower-left anchor as fractions of the parent")
        .Field("anchorMax", &RectTransform::_anchorMax, "upper-right anchor as fractions of the parent")
        .Field("pivot", &RectTransform::_pivot, "the point the element turns and scales about, as fractions of itself")
        .Field("anchoredPosition", &RectTransform::_anchoredPosition, "the pivot's offset from the anchors")
        .Field("sizeDelta", &RectTransform::_sizeDelta, "the size beyond the anchors' span")
        .Field("siblingOrder", &RectTransform::_siblingOrder, "drawing order among siblings, lower first (default 0)")
        .Field(
            "stretch",
            [](RectTransform& self, const Json& value, LoadContext&)
            {
                // False, or a value that is not a boolean, leaves the other fields as they were.
                // The fields are written without a sync, so the Transform follows at the next
                // SyncTransform.
                if (value.is_boolean() && value.get<bool>())
                {
                    self._anchorMin = glm::vec2(0.0f);
                    self._anchorMax = glm::vec2(1.0f);
                    self._sizeDelta = glm::vec2(0.0f);
                    self._anchoredPosition = glm::vec2(0.0f);
                }
            },
            "true: fill the parent (anchors at its corners, no offsets)");
}

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    _anchorMin = value;
    SyncTransform();
}

void RectTransform::SetAnchorMax(glm::vec2 value)
{
    _anchorMax = value;
    SyncTransform();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    _anchorMin = min;
    _anchorMax = max;
    SyncTransform();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    _pivot = value;
    SyncTransform();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    _anchoredPosition = value;
    SyncTransform();
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    _sizeDelta = value;
    SyncTransform();
}

void RectTransform::Stretch()
{
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _sizeDelta = glm::vec2(0.0f);
    _anchoredPosition = glm::vec2(0.0f);
    SyncTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[axis] : 0.0f;
    // The inverse of rect(): takes off what the anchors already span. In a parent 400 wide with
    // anchors at 0.25 and 0.75 the span is 200, so asking for 150 stores -50. Without a parent
    // rectangle the delta is the size itself.
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    SyncTransform();
}

RectTransform* RectTransform::parentRect() const
{
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const
{
    // The outermost canvas draws everything below it; a canvas inside another is a plain element.
    Canvas* found = nullptr;
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        if (Canvas* c = object->GetComponent<Canvas>())
            found = c;
    return found;
}

bool RectTransform::IsCanvasRoot() const
{
    // A canvas nested in another has the component, but canvas() returns the outer one, so it is
    // no root and is placed by its anchors.
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c != nullptr && canvas() == c;
}

UIRect RectTransform::rect() const
{
    // A root takes its canvas's size and ignores its own size delta. With a parent, the delta is
    // added to the anchors' span: a delta of -20 on full-width anchors in a parent 400 wide gives
    // 380. parent->size() recurses, so the cost grows with depth.
    glm::vec2 size = _sizeDelta;
    if (IsCanvasRoot())
        size = canvas()->size();
    else if (const RectTransform* parent = parentRect())
        size += parent->size() * (_anchorMax - _anchorMin);
    // The pivot is the origin of local space: 100 wide with pivot 0.25 runs from -25 to 75.
    const glm::vec2 min = -_pivot * size;
    return {min, min + size};
}

void RectTransform::SyncTransform()
{
    // A canvas root is placed by its canvas; everything else by its anchors in the parent.
    if (IsCanvasRoot())
        return;
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
        return;
    const UIRect parentRect = parent->rect();
    // The parent's rectangle is measured from its pivot, which is its Transform's origin, so the
    // result serves directly as a local position. The pivot also picks the point between split
    // anchors. In a parent 400 wide with a centred pivot, both anchors at 1 give 200, and an
    // anchored position of -10 gives 190.
    const glm::vec2 anchorPoint =
        parentRect.min + parentRect.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    const glm::vec2 local = anchorPoint + _anchoredPosition;
    Transform& t = transform();
    // Writes only on a change, so repeated layout passes leave settled Transforms untouched. The
    // local z is kept, since anchors say nothing about depth.
    if (t.localPosition().x != local.x || t.localPosition().y != local.y)
        t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

glm::mat4 RectTransform::CanvasMatrix() const
{
    // Placement relative to the canvas root; whatever sits above the canvas does not move its UI.
    const Canvas* c = canvas();
    if (c == nullptr)
        return transform().localToWorldMatrix();
    const Transform& root = c->transform();
    // Moves the origin from the root's centre to its lower-left corner, given a centred root
    // pivot: on a 1920 x 1080 canvas the root's own origin maps to (960, 540).
    const glm::vec2 rootOffset = c->size() * 0.5f;
    return glm::translate(glm::mat4(1.0f), glm::vec3(rootOffset, 0.0f)) * root.worldToLocalMatrix() *
           transform().localToWorldMatrix();
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 localPoint) const
{
    return glm::vec2(CanvasMatrix() * glm::vec4(localPoint, 0.0f, 1.0f));
}

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const
{
    return glm::vec2(glm::inverse(CanvasMatrix()) * glm::vec4(canvasPoint, 0.0f, 1.0f));
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const
{
    const UIRect r = rect();
    const glm::mat4 m = CanvasMatrix();
    auto at = [&m](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); };
    return {at(r.min), at({r.min.x, r.max.y}), at(r.max), at({r.max.x, r.min.y})};
}

UIRect RectTransform::worldRect() const
{
    const auto corners = worldCorners();
    // Rotation or a negative scale can make any corner the extreme one, so the box grows from the
    // first corner over all four.
    UIRect result{corners[0], corners[0]};
    for (const glm::vec2& c : corners)
    {
        result.min = glm::min(result.min, c);
        result.max = glm::max(result.max, c);
    }
    return result;
}

glm::vec2 RectTransform::position() const
{
    return LocalToCanvas({0.0f, 0.0f});
}

void RectTransform::SetPosition(glm::vec2 canvasPoint)
{
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
        return;
    const glm::vec2 inParent = parent->CanvasToLocal(canvasPoint);
    const glm::vec2 current(transform().localPosition());
    // Shifts by the difference rather than solving the anchors again: from 10 to 25 in the
    // parent's space adds 15. The current place is read from the Transform, so it must be in sync
    // beforehand, or the stale offset ends up in the anchored position.
    _anchoredPosition += inParent - current;
    SyncTransform();
}

std::vector<RectTransform*> RectTransform::childRects(bool includeInactive) const
{
    std::vector<RectTransform*> result;
    AppendChildRects(result, includeInactive);
    return result;
}

void RectTransform::AppendChildRects(std::vector<RectTransform*>& out, bool includeInactive) const
{
    // Only the part added here is sorted; entries a caller already had in the buffer keep their
    // places.
    const std::size_t first = out.size();
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i)
    {
        GameObject* child = self.child(i);
        // Children awaiting destruction are left out even when inactive ones are asked for.
        if (child->isDestroyRequested() || (!includeInactive && !child->activeSelf()))
            continue;
        if (auto* r = child->GetComponent<RectTransform>())
            out.push_back(r);
    }
    // The sort must be stable: children with equal sibling orders keep their child order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const RectTransform* a, const RectTransform* b)
                     { return a->_siblingOrder < b->_siblingOrder; });
}

void RectTransform::SetAsFirstSibling()
{
    if (const RectTransform* parent = parentRect())
    {
        // Inactive siblings count too, so one switched on later does not slip in front. Starting
        // from 0 makes the result -1 or lower: siblings at -3 and 2 give -4.
        int lowest = 0;
        for (RectTransform* sibling : parent->childRects(true))
            if (sibling != this)
                lowest = std::min(lowest, sibling->_siblingOrder);
        _siblingOrder = lowest - 1;
    }
}

void RectTransform::SetAsLastSibling()
{
    if (const RectTransform* parent = parentRect())
    {
        // Mirrors SetAsFirstSibling: siblings at 0 and 5 give 6, and an only child gets 1.
        int highest = 0;
        for (RectTransform* sibling : parent->childRects(true))
            if (sibling != this)
                highest = std::max(highest, sibling->_siblingOrder);
        _siblingOrder = highest + 1;
    }
}

} // namespace sf
