#pragma once
// Pointer events and the handler interfaces a UI component implements to receive them. The event system
// finds a handler by walking up from the touched object, so a button's children pass touches to it.

#include <glm/glm.hpp>

namespace sf
{

class GameObject;

struct PointerEventData
{
    int pointerId = 0;        // a finger, or the mouse
    int button = 0;           // 0 is the primary (left) button; every touch is primary
    glm::vec2 position{0.0f}; // screen pixels, +y down
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    GameObject* pressTarget = nullptr; // the handler that took the pointer down
    GameObject* dragTarget = nullptr;  // the handler that took the drag, once past the threshold
    GameObject* hit = nullptr;         // the topmost graphic under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};

} // namespace sf
