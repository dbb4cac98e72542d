/*
 * Finds UI elements by object name, reads what they show and presses them through the event
 * system. A press goes from FindElement to PressElement to AimAt, which checks visibility, takes
 * the element's centre in screen pixels and casts a ray there; the pointer events then go to that
 * same point. Positions are read after a forced layout, so a caller can change the UI and query it
 * at once.
 */
#include "engine/ui/UITestHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace sf::ui
{
namespace
{
// Depth-first, the object before its children. An inactive object, or one waiting to be destroyed,
// hides its whole subtree from the search.
GameObject* FindIn(GameObject& object, const std::string& name)
{
    if (!object.activeSelf() || object.isDestroyRequested())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (GameObject* found = FindIn(*object.child(i), name))
            return found;
    return nullptr;
}
} // namespace

GameObject* FindElement(World& world, const std::string& name)
{
    UISystem* system = UISystem::Find(world);
    if (system == nullptr)
        return nullptr;
    // The topmost canvas first: the element a player would see.
    const auto canvases = system->canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* found = FindIn((*it)->gameObject(), name))
            return found;
    return nullptr;
}

std::optional<glm::vec2> ScreenCenterOf(GameObject& object)
{
    UISystem* system = UISystem::Find(object.world());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (system == nullptr || canvas == nullptr)
        return std::nullopt;
    // The rectangle read below is only current after a layout pass.
    system->ForceUpdateCanvases();
    return UISystem::CanvasToScreen(*canvas, rect->LocalToCanvas(rect->rect().center()), system->screenSize());
}

PressResult Press(World& world, const std::string& name, int pointerId)
{
    GameObject* target = FindElement(world, name);
    return target != nullptr ? PressElement(*target, pointerId) : PressResult{};
}

PressResult AimAt(GameObject& target)
{
    PressResult result;
    UISystem* system = UISystem::Find(target.world());
    if (system == nullptr || !IsVisible(target))
        return result;
    result.found = true;
    const auto center = ScreenCenterOf(target);
    if (!center)
        return result;
    result.at = *center;
    GameObject* hit = system->events().Raycast(*center);
    // The element itself or something inside it (its caption, its icon) counts.
    for (GameObject* o = hit; o != nullptr; o = o->parent())
        if (o == &target)
            result.reached = true;
    // Filled on a hit as well as on a miss; both stay empty when the ray meets nothing.
    result.hitName = hit ? hit->name() : std::string();
    result.hitPath = hit ? hit->Path() : std::string();
    return result;
}

// Presses even when the element is covered: whatever lies on top gets the events, and the caller
// learns of it from reached and hitName. Without a position nothing is sent.
PressResult PressElement(GameObject& target, int pointerId)
{
    const PressResult result = AimAt(target);
    if (result.at)
    {
        EventSystem& events = UISystem::Find(target.world())->events();
        events.PointerDown(pointerId, *result.at);
        events.PointerUp(pointerId, *result.at);
    }
    return result;
}

bool IsVisible(GameObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    UISystem* system = UISystem::Find(object.world());
    if (!object.activeInHierarchy() || canvas == nullptr || !canvas->isActiveAndEnabled() || system == nullptr)
        return false;
    if (CanvasGroup::EffectiveAlpha(object) <= 0.0f)
        return false;
    system->ForceUpdateCanvases();
    const UIRect r = rect->worldRect();
    // The canvas spans 0 to its size. A rectangle of zero width and height passes too, so a parent
    // that only holds other elements can count as shown.
    return r.Overlaps({glm::vec2(0.0f), canvas->size()}) || r.size() == glm::vec2(0.0f);
}

std::optional<std::string> TextOf(GameObject& object)
{
    if (const UIText* text = object.GetComponentInChildren<UIText>(true))
        return text->plainText();
    return std::nullopt;
}

std::optional<std::string> SpriteOf(GameObject& object)
{
    if (const UIImage* image = object.GetComponent<UIImage>())
        return image->sprite();
    return std::nullopt;
}

// Also searches below the object, while SpriteOf looks on the object alone.
std::optional<float> FillAmountOf(GameObject& object)
{
    if (const UIImage* image = object.GetComponentInChildren<UIImage>(true))
        return image->fillAmount();
    return std::nullopt;
}

} // namespace sf::ui
