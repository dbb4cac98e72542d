/*
 * Turns a pointer's offset from a joystick's centre into two axis values between -1 and 1. A press
 * moves the background under the pointer and takes that point as the centre, Drag publishes the
 * offset and moves the pad, and a release zeroes the axes and returns the background to the
 * position SetUp stored. Pointer positions are first brought into the space of the background's
 * parent, so that they can be compared with its size.
 */
#include "game/input/InputVirtualThumbstick.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace sf
{

void InputVirtualThumbstick::RegisterType(TypeBuilder<InputVirtualThumbstick>&) {}

void InputVirtualThumbstick::Awake()
{
    if (GameObject* background = gameObject().FindDescendant("Background"))
    {
        _background = background->GetComponent<RectTransform>();
        if (GameObject* pad = background->FindDescendant("Pad"))
            _padImg = pad->GetComponent<RectTransform>();
    }
    SetUp();
}

void InputVirtualThumbstick::SetUp()
{
    _horizontalAxis.SetValue(0.0f);
    _verticalAxis.SetValue(0.0f);
    _joystickInFixedPosition = false;
    if (RectTransform* background = _background.Get())
    {
        // Drag divides by half this width, so a zero here would give axes that are not finite
        // numbers.
        if (background->size().x <= 0.0f)
            throw std::invalid_argument("InputVirtualThumbstick on '" + gameObject().name() +
                                        "': its Background has no width");
        _defaultPosition = background->anchoredPosition();
    }
    _joystickCenter = glm::vec2(0.0f);
    _padDragLimit = 2.0f;
}

glm::vec2 InputVirtualThumbstick::PointerInParent(const PointerEventData& data) const
{
    const RectTransform* background = _background.Get();
    const RectTransform* parent = background != nullptr ? background->parentRect() : nullptr;
    const Canvas* canvas = background != nullptr ? background->canvas() : nullptr;
    const UISystem* ui = UISystem::Find(world());
    if (parent == nullptr || canvas == nullptr || ui == nullptr)
        return data.position;
    return parent->CanvasToLocal(UISystem::ScreenToCanvas(*canvas, data.position, ui->screenSize()));
}

void InputVirtualThumbstick::OnPointerDown(PointerEventData& data)
{
    RectTransform* background = _background.Get();
    if (background == nullptr)
        return;
    if (!_joystickInFixedPosition)
    {
        const glm::vec2 pointer = PointerInParent(data);
        // Anchored and local position differ by an offset that depends on the anchors, so the
        // background is shifted by the distance still missing: anchored (100, 0), local (-300, 0)
        // and pointer (-250, 20) give anchored (150, 20).
        background->SetAnchoredPosition(background->anchoredPosition() + pointer -
                                        glm::vec2(background->transform().localPosition()));
        if (RectTransform* pad = _padImg.Get())
            pad->SetAnchoredPosition(glm::vec2(0.0f));
        _joystickCenter = pointer;
    }
    Drag(PointerInParent(data));
}

void InputVirtualThumbstick::OnDrag(PointerEventData& data)
{
    Drag(PointerInParent(data));
}

void InputVirtualThumbstick::Drag(glm::vec2 pointer)
{
    RectTransform* background = _background.Get();
    if (background == nullptr)
        return;
    const float halfWidth = background->size().x * 0.5f;
    const glm::vec2 offset = pointer - _joystickCenter;
    const float length = glm::length(offset);
    // With a width of 200, an offset of (30, 40) gives (0.3, 0.4), while (150, 200) lies outside
    // the circle and is cut to its direction, (0.6, 0.8).
    _inputVector = length > halfWidth ? offset / length : offset / halfWidth;
    // At full deflection a limit of 2 moves the pad by its whole width: 1 * 40 * 2 = 80 for a pad
    // 80 wide.
    if (RectTransform* pad = _padImg.Get())
        pad->SetAnchoredPosition(_inputVector * (pad->size().x * 0.5f) * _padDragLimit);
    _horizontalAxis.SetValue(_inputVector.x);
    _verticalAxis.SetValue(_inputVector.y);
}

void InputVirtualThumbstick::OnPointerUp(PointerEventData&)
{
    _inputVector = glm::vec2(0.0f);
    _horizontalAxis.SetValue(0.0f);
    _verticalAxis.SetValue(0.0f);
    if (RectTransform* pad = _padImg.Get())
        pad->SetAnchoredPosition(glm::vec2(0.0f));
    if (RectTransform* background = _background.Get())
        background->SetAnchoredPosition(_defaultPosition);
}

} // namespace sf
