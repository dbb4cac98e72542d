/*
 * Looks at the running game's UI and turns what is showing into data a script can search or save.
 * ShownElements has Collect walk the object tree under each canvas, giving a flat list of elements
 * with screen rectangles and text. ShownOnboardingStep finds the tutorial step in progress, and
 * DescribeShown joins both with the screens and the battle into one JSON object. Nothing is
 * remembered between calls, and the results hold raw pointers to live objects, so they must be
 * used before those objects are destroyed.
 */
#include "game/app/ScriptedPlayView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "engine/ui/UIText.h"
#include "game/cutscenes/OnboardingBlocker.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingPointer.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/battle/ScreenWorldPlunder.h"
#include "game/screens/framework/ScreenController.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitUser.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace sf
{
namespace
{

// Two decimals are all a script compares, and the file stays readable.
double Rounded(double value)
{
    // 12.3456 becomes 1234.56, then 1235, then 12.35. std::round takes halves away from zero.
    return std::round(value * 100.0) / 100.0;
}

const char* StatusName(eScreenStatus status)
{
    // There is no default case, so None and any value outside the enum both fall through to
    // "None".
    switch (status)
    {
    case eScreenStatus::Active:
        return "Active";
    case eScreenStatus::Cached:
        return "Cached";
    case eScreenStatus::Inactive:
        return "Inactive";
    case eScreenStatus::None:
        break;
    }
    return "None";
}

// Gives x, y, width and height in screen space, from two opposite corners of the element's world
// rectangle.
glm::vec4 ScreenRectOf(const RectTransform& rect, const Canvas& canvas, glm::vec2 screenSize)
{
    const UIRect world = rect.worldRect();
    const glm::vec2 a = UISystem::CanvasToScreen(canvas, world.min, screenSize);
    const glm::vec2 b = UISystem::CanvasToScreen(canvas, world.max, screenSize);
    // The mapping may flip an axis, so the corners are sorted again to keep the size from going
    // negative: (10, 200) and (110, 150) give x 10, y 150, width 100, height 50.
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The object's own enabled text wins, even when it is an empty string. nullopt means there is no
// text at all, which the JSON shows as null.
std::optional<std::string> OwnOrCaptionText(GameObject& object, bool interactable)
{
    if (const UIText* own = object.GetComponent<UIText>(); own != nullptr && own->isActiveAndEnabled())
        return own->plainText();
    // A button's words are its caption's.
    if (interactable)
        if (const UIText* caption = object.GetComponentInChildren<UIText>(); caption != nullptr)
            return caption->plainText();
    return std::nullopt;
}

void Collect(GameObject& object, const Canvas& canvas, glm::vec2 screenSize, std::vector<ScriptedPlayElement>& out)
{
    // An inactive or dying object takes its whole subtree out of the list. The size and visibility
    // test below leaves out only the object itself, and its children are still visited.
    if (!object.activeSelf() || object.isDestroyRequested())
        return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform has no rectangle to report, so it is not listed, but it
    // can still parent elements that are.
    const glm::vec4 onScreen = rect != nullptr ? ScreenRectOf(*rect, canvas, screenSize) : glm::vec4(0.0f);
    // Something of no size (scaled to nothing while a panel waits to pop in) shows nothing and takes no tap.
    if (rect != nullptr && onScreen.z > 0.0f && onScreen.w > 0.0f && ui::IsVisible(object))
    {
        ScriptedPlayElement element;
        element.object = &object;
        element.path = object.Path();
        element.rect = onScreen;
        element.interactable = IsInteractableElement(object);
        element.text = OwnOrCaptionText(object, element.interactable);
        out.push_back(std::move(element));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Collect(*object.child(i), canvas, screenSize, out);
}

// Parts that can't be read stay null: the player without a unit controller or a player unit, the
// score in a battle that isn't a ScreenWorldPlunder or has no data yet.
Json DescribeBattle(const ScreenWorld& battle)
{
    Json player = nullptr;
    const ScreenWorldUnitController* units = battle.unitController();
    if (const WorldUnitUser* ship = units != nullptr ? units->playerUnit() : nullptr)
    {
        const glm::vec3 at = ship->transform().position();
        const glm::vec3 forward = ship->transform().forward();
        // Compass degrees: 0 along +z, 90 along +x.
        double heading = std::atan2(forward.x, forward.z) * 180.0 / glm::pi<double>();
        // atan2 answers from -180 to 180, so the western half is shifted up: a forward of (-1, 0,
        // 0) gives -90 and is written as 270.
        if (heading < 0.0)
            heading += 360.0;
        const WorldUnitBaseHealth* health = ship->base() != nullptr ? ship->base()->health() : nullptr;
        player = Json{{"position", {Rounded(at.x), Rounded(at.y), Rounded(at.z)}},
                      {"heading", Rounded(heading)},
                      {"health", health != nullptr ? Json(Rounded(health->hp())) : Json(nullptr)}};
    }
    Json teamScore = nullptr;
    if (const auto* plunder = dynamic_cast<const ScreenWorldPlunder*>(&battle))
        if (const BattlePlunderData* data = plunder->battleData())
            teamScore = data->teamScore();
    return Json{{"player", player}, {"teamScore", teamScore}};
}

// Null when no step is showing. The text is null too unless its object is active in the hierarchy,
// while the text id is given either way.
Json DescribeOnboarding(const ScreenController& screens)
{
    const std::optional<ScriptedPlayOnboardingStep> shown = ShownOnboardingStep(screens);
    if (!shown)
        return nullptr;
    Json isolated = nullptr;
    if (shown->isolated != nullptr)
        isolated =
            Json{{"path", shown->isolated->Path()}, {"name", shown->isolated->name()}, {"from", shown->isolatedFrom}};
    const OnboardingPointer* pointer = shown->step->pointer();
    const UIText* text = pointer != nullptr ? pointer->descriptionText() : nullptr;
    return Json{
        {"screen", std::string(ToText(shown->screen->screenType()))},
        {"textId", shown->step->textId()},
        {"text", text != nullptr && text->gameObject().activeInHierarchy() ? Json(text->plainText()) : Json(nullptr)},
        {"isolated", std::move(isolated)}};
}

} // namespace

// Searches from the last screen in the list to the first and returns the first step that is
// showing, so with two at once the one on the later screen wins.
std::optional<ScriptedPlayOnboardingStep> ShownOnboardingStep(const ScreenController& screens)
{
    const std::vector<ScreenBase*> hierarchy = screens.screens();
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it)
    {
        std::vector<OnboardingBlocker*> steps;
        (*it)->gameObject().GetComponentsInChildren(steps, true);
        for (const OnboardingBlocker* step : steps)
        {
            if (!step->isShowing())
                continue;
            ScriptedPlayOnboardingStep shown{*it, step, nullptr, {}};
            if (const auto* button = dynamic_cast<const OnboardingBlockerButton*>(step))
                if (const RectTransform* element = button->isolateTransform())
                {
                    shown.isolated = &element->gameObject();
                    const RectTransform* from = button->isolateTransformOriginParent();
                    // Path() tells where the element hangs now; this is its path under the parent
                    // it came from, so a script can use the usual name. With that parent at
                    // "Hud/Bottom" and an element "Fire" it is "Hud/Bottom/Fire"; with no such
                    // parent, just "Fire".
                    shown.isolatedFrom =
                        (from != nullptr ? from->gameObject().Path() + "/" : std::string()) + shown.isolated->name();
                    shown.button = button->button() != nullptr ? &button->button()->gameObject() : nullptr;
                }
            return shown;
        }
    }
    return std::nullopt;
}

// An enabled ButtonGenericEmpty settles the answer by itself, whatever handlers came before it.
// Otherwise the object needs an enabled click or down handler and canvas groups that allow
// interaction.
bool IsInteractableElement(const GameObject& object)
{
    bool takesPointers = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i)
    {
        const Component* component = object.component(i);
        // A disabled component counts for nothing, so a switched-off button leaves the decision to
        // the other components.
        if (!component->isActiveAndEnabled() || component->isDestroyRequested())
            continue;
        if (const auto* button = dynamic_cast<const ButtonGenericEmpty*>(component))
            return button->IsInteractable();
        if (dynamic_cast<const IPointerClickHandler*>(component) != nullptr ||
            dynamic_cast<const IPointerDownHandler*>(component) != nullptr)
            takesPointers = true;
    }
    return takesPointers && CanvasGroup::AllowsInteraction(object);
}

// True when `name` is the whole path or its last segments: "Hud/Fire" matches "Fire" and
// "Hud/Fire" but not "ire", which starts inside a segment. An empty name matches nothing.
bool PathMatches(const std::string& path, const std::string& name)
{
    // The length is compared before the subtraction, which would wrap around for a name longer
    // than the path.
    if (name.empty() || path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0)
        return false;
    // Equal lengths are accepted first, as there is then no character before the name to look at.
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// Lists canvases from last to first and, within each, parents before their children. Empty when
// the world has no UISystem.
std::vector<ScriptedPlayElement> ShownElements(World& world)
{
    std::vector<ScriptedPlayElement> elements;
    UISystem* system = UISystem::Find(world);
    if (system == nullptr)
        return elements;
    // Layout is brought up to date first, or the rectangles could be those from before the latest
    // change.
    system->ForceUpdateCanvases();
    const glm::vec2 screenSize = system->screenSize();
    const std::vector<Canvas*> canvases = system->canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        Collect((*it)->gameObject(), **it, screenSize, elements);
    return elements;
}

Json DescribeShown(World& world, const ScreenController& screens)
{
    Json shownScreens = Json::array();
    const ScreenWorld* battle = nullptr;
    const std::vector<ScreenBase*> hierarchy = screens.screens();
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it)
    {
        shownScreens.push_back(
            Json{{"type", std::string(ToText((*it)->screenType()))}, {"status", StatusName((*it)->status())}});
        // Only the first battle screen met from the end of the list is described.
        if (battle == nullptr)
            battle = dynamic_cast<const ScreenWorld*>(*it);
    }
    Json elements = Json::array();
    for (const ScriptedPlayElement& element : ShownElements(world))
        elements.push_back(
            Json{{"path", element.path},
                 {"name", element.object->name()},
                 {"rect",
                  {Rounded(element.rect.x), Rounded(element.rect.y), Rounded(element.rect.z), Rounded(element.rect.w)}},
                 {"interactable", element.interactable},
                 {"text", element.text ? Json(*element.text) : Json(nullptr)}});
    Json description{{"screens", std::move(shownScreens)},
                     {"elements", std::move(elements)},
                     {"onboarding", DescribeOnboarding(screens)}};
    // Without a battle screen the "battle" key is absent, unlike "onboarding", which is always
    // there and may be null.
    if (battle != nullptr)
        description["battle"] = DescribeBattle(*battle);
    return description;
}

} // namespace sf
