#pragma once
// Turns pointers into UI events. A press ray-casts the canvases from the highest sorting order down and,
// within one, from the last-drawn graphic back; the first raycast target under the pointer (not inside a
// group that lets touches through, and inside its clip) is hit. Down goes to the nearest down handler at
// or above the hit; up goes to the object that took the down; a click follows when the pointer is let go
// over the same handler without having dragged. Moving further than the drag threshold (in pixels) hands
// the pointer to the nearest drag handler (a scroll view) and cancels the click. Several pointers are
// followed at once, each on its own (two thumbs on two joysticks).

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace sf
{

class Component;
class GameObject;
class UISystem;

class EventSystem
{
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit EventSystem(UISystem& ui) : _ui(&ui) {}

    void PointerDown(int pointerId, glm::vec2 screenPosition, int button = 0);
    void PointerMove(int pointerId, glm::vec2 screenPosition);
    void PointerUp(int pointerId, glm::vec2 screenPosition);
    // Forgets every pointer (the app lost focus); drags end, nothing clicks.
    void CancelAll();

    // The topmost raycast target at a screen point, or null.
    GameObject* Raycast(glm::vec2 screenPosition) const;
    bool IsPointerOverUI(glm::vec2 screenPosition) const { return Raycast(screenPosition) != nullptr; }
    std::size_t activePointerCount() const { return _pointers.size(); }

    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The nearest component of kind T at or above `object` that is enabled and active.
    template <typename T> static T* FindHandler(GameObject* object);

private:
    UISystem* _ui;
    float _dragThreshold = kDefaultDragThreshold;
    struct Pointer
    {
        PointerEventData data;
        // The objects may go between events; the raw pointers in `data` are refreshed from these.
        Ref<GameObject> press, drag, hit;
        void Refresh()
        {
            data.pressTarget = press.Get();
            data.dragTarget = drag.Get();
            data.hit = hit.Get();
        }
    };
    std::map<int, Pointer> _pointers;
};

} // namespace sf

#include "engine/core/GameObject.h"

namespace sf
{
template <typename T> T* EventSystem::FindHandler(GameObject* object)
{
    for (GameObject* o = object; o != nullptr; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
        {
            Component* c = o->component(i);
            if (auto* handler = dynamic_cast<T*>(c); handler && c->isActiveAndEnabled() && !c->isDestroyRequested())
                return handler;
        }
    return nullptr;
}
} // namespace sf
