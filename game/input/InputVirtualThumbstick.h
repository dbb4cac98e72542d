#pragma once
// An on-screen thumbstick for the key and axis controllers: its "Background" jumps to where the pointer
// lands, its "Pad" follows the drag, and two virtual axes carry the offset over half the background's width.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/input/InputVirtualAxis.h"

#include <glm/vec2.hpp>

namespace sf
{

class RectTransform;

class InputVirtualThumbstick final : public Component,
                                     public IPointerDownHandler,
                                     public IPointerUpHandler,
                                     public IDragHandler
{
public:
    static void RegisterType(TypeBuilder<InputVirtualThumbstick>& type);

    void SetUp();
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    InputVirtualAxis& horizontalAxis() { return _horizontalAxis; }
    InputVirtualAxis& verticalAxis() { return _verticalAxis; }
    glm::vec2 inputVector() const { return _inputVector; }

protected:
    void Awake() override;

private:
    glm::vec2 PointerInParent(const PointerEventData& data) const;
    void Drag(glm::vec2 pointer);

    Ref<RectTransform> _background;
    Ref<RectTransform> _padImg;
    InputVirtualAxis _horizontalAxis;
    InputVirtualAxis _verticalAxis;
    bool _joystickInFixedPosition = false;
    float _padDragLimit = 2.0f;
    glm::vec2 _defaultPosition{0.0f};
    glm::vec2 _inputVector{0.0f};
    glm::vec2 _joystickCenter{0.0f};
};

} // namespace sf
