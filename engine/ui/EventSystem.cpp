/*
 * Follows each pointer from press to release and calls the handlers found at or above the object
 * it hit. PointerDown creates the record, PointerMove may turn the press into a drag, and
 * PointerUp or CancelAll removes it. The record holds references to the objects involved, and
 * Refresh must run before the raw pointers in its event data are used in a later event. Handlers
 * run through DebugEx::RunGuarded.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/DebugEx.h"
#include "engine/ui/UISystem.h"

#include <glm/gtx/norm.hpp>

namespace sf
{
namespace
{

template <typename T> GameObject* HandlerObject(GameObject* from)
{
    // A handler interface is not itself a Component, so this casts across to the component that
    // implements it. FindHandler only finds handlers on components, so the cast succeeds.
    T* handler = EventSystem::FindHandler<T>(from);
    return handler ? &dynamic_cast<Component*>(handler)->gameObject() : nullptr;
}

} // namespace

GameObject* EventSystem::Raycast(glm::vec2 screenPosition) const
{
    return _ui->RaycastTop(screenPosition);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPosition, int button)
{
    // Layout is brought up to date first, so the ray-cast meets the rectangles as they now stand.
    _ui->ForceUpdateCanvases();
    Pointer& pointer = _pointers[pointerId];
    // A second press with the same id starts from a clean record, with no drag or target left from
    // the first.
    pointer = Pointer{};
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.button = button;
    data.position = screenPosition;
    data.pressPosition = screenPosition;
    data.hit = Raycast(screenPosition);
    data.eligibleForClick = true;
    if (data.hit == nullptr)
        return;
    GameObject* downObject = HandlerObject<IPointerDownHandler>(data.hit);
    // A click handler without a down handler still takes the press, so its click can follow.
    data.pressTarget = downObject ? downObject : HandlerObject<IPointerClickHandler>(data.hit);
    // Kept as references as well, because either object may be destroyed before the next event.
    pointer.hit = data.hit;
    pointer.press = data.pressTarget;
    if (downObject)
        if (auto* handler = FindHandler<IPointerDownHandler>(downObject))
            DebugEx::RunGuarded([&] { handler->OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPosition)
{
    // A pointer that never went down has no record, so hovering sends nothing.
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    it->second.Refresh();
    PointerEventData& data = it->second.data;
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    // Measured from the press, not the last move, and compared squared: with a threshold of 10, a
    // move of (6, 8) gives 100 and starts the drag. Without a drag handler the click stays
    // possible and the next move looks again.
    if (!data.dragging && data.hit != nullptr &&
        glm::length2(screenPosition - data.pressPosition) >= _dragThreshold * _dragThreshold)
    {
        data.dragTarget = HandlerObject<IDragHandler>(data.hit);
        it->second.drag = data.dragTarget;
        if (data.dragTarget != nullptr)
        {
            data.dragging = true;
            data.eligibleForClick = false;
            if (auto* handler = FindHandler<IDragHandler>(data.dragTarget))
                DebugEx::RunGuarded([&] { handler->OnBeginDrag(data); });
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (data.dragging && data.dragTarget != nullptr)
        if (auto* handler = FindHandler<IDragHandler>(data.dragTarget))
            DebugEx::RunGuarded([&] { handler->OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPosition)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    it->second.Refresh();
    // The data is copied and the record erased before any handler runs, so a handler that calls
    // back into this class finds the pointer already gone.
    PointerEventData data = it->second.data;
    _pointers.erase(it);
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    _ui->ForceUpdateCanvases();
    if (data.pressTarget != nullptr)
        if (auto* handler = FindHandler<IPointerUpHandler>(data.pressTarget))
            DebugEx::RunGuarded([&] { handler->OnPointerUp(data); });
    if (data.eligibleForClick && data.pressTarget != nullptr)
    {
        GameObject* over = Raycast(screenPosition);
        GameObject* clickObject = HandlerObject<IPointerClickHandler>(over);
        // Both sides are resolved to their click handler, so a press taken by a child's down
        // handler can still click the parent that holds the click handler.
        if (clickObject != nullptr && clickObject == HandlerObject<IPointerClickHandler>(data.pressTarget))
            if (auto* handler = FindHandler<IPointerClickHandler>(clickObject))
                DebugEx::RunGuarded([&] { handler->OnPointerClick(data); });
    }
    if (data.dragging && data.dragTarget != nullptr)
        if (auto* handler = FindHandler<IDragHandler>(data.dragTarget))
            DebugEx::RunGuarded([&] { handler->OnEndDrag(data); });
}

void EventSystem::CancelAll()
{
    // Moved out first, so handlers called in the loop see no active pointers.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [id, pointer] : pointers)
    {
        pointer.Refresh();
        PointerEventData& data = pointer.data;
        if (data.dragging && data.dragTarget != nullptr)
            if (auto* handler = FindHandler<IDragHandler>(data.dragTarget))
                DebugEx::RunGuarded([&] { handler->OnEndDrag(data); });
    }
}

} // namespace sf
