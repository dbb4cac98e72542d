#pragma once
// A scroll view: dragging inside the viewport moves the content (its child) along the enabled axes, kept
// inside the viewport's bounds, gliding on with inertia after release. The axes can be switched at run
// time (a list that only scrolls once it overflows).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace sf
{

class RectTransform;

class UIScrollRect final : public Component, public IDragHandler, public IPointerDownHandler
{
public:
    static void RegisterType(TypeBuilder<UIScrollRect>& type);

    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetHorizontal(bool value) { _horizontal = value; }
    void SetVertical(bool value) { _vertical = value; }
    void SetInertia(bool value) { _inertia = value; }
    glm::vec2 velocity() const { return _velocity; }
    RectTransform* content() const { return _content.Get(); }
    RectTransform* viewport() const;
    void StopMovement() { _velocity = glm::vec2(0.0f); }

    // 0..1 on each axis: (0, 0) shows the content's bottom-left, (0, 1) its top-left.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    // Moves the content by `delta` canvas units and keeps it inside the viewport.
    void MoveContent(glm::vec2 delta);
    glm::vec2 ScreenDeltaToCanvas(glm::vec2 screenDelta) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _dragAccumulated{0.0f};
};

} // namespace sf
