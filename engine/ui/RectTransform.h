#pragma once
// A UI element's rectangle inside its parent's: anchors (fractions of the parent's rectangle), a pivot
// (fraction of its own), a position of the pivot relative to the anchors and a size relative to them.
// Local scale and rotation stay on the object's Transform. The element's Transform position is kept in
// step, so world positions and tweens of the Transform work on UI too.

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace sf
{

class Canvas;

class RectTransform final : public Component
{
public:
    static void RegisterType(TypeBuilder<RectTransform>& type);

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();
    // Sets the size (not the size delta) along one axis (0 = x, 1 = y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Relative to the pivot, in the element's own units.
    UIRect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> worldCorners() const;
    // The bounding box of the corners in canvas space.
    UIRect worldRect() const;
    // The pivot in canvas space; setting it moves the anchored position to match.
    glm::vec2 position() const;
    void SetPosition(glm::vec2 canvasPoint);
    // Canvas space to this element's local space (relative to the pivot), through rotation and scale.
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;
    // Local to canvas space.
    glm::vec2 LocalToCanvas(glm::vec2 localPoint) const;

    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this element: the one that draws it.
    Canvas* canvas() const;
    bool IsCanvasRoot() const;
    // Children with a rectangle, in drawing order (child order, then the sibling-order overrides).
    std::vector<RectTransform*> childRects(bool includeInactive = false) const;
    // The same, added to the end of `out`: the layout and drawing walks reuse one buffer.
    void AppendChildRects(std::vector<RectTransform*>& out, bool includeInactive = false) const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    int siblingOrder() const { return _siblingOrder; }
    void SetSiblingOrder(int value) { _siblingOrder = value; }

    // Puts the Transform's local position where the anchors say; the layout pass calls it top-down.
    void SyncTransform();

protected:
    void Awake() override { SyncTransform(); }

private:
    glm::mat4 CanvasMatrix() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    int _siblingOrder = 0;
};

} // namespace sf
