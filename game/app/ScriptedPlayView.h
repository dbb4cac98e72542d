#pragma once
// What a scripted player sees: the shown screens, every shown UI element with its path, screen rectangle,
// whether it takes a tap and its text, and in a battle the player's ship and the team score. The `dump`
// step writes it; `tap` and `expectText` search it.

#include "engine/core/Json.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sf
{

class GameObject;
class OnboardingBlocker;
class ScreenBase;
class ScreenController;
class World;

struct ScriptedPlayElement
{
    GameObject* object = nullptr;
    std::string path;     // object names from its scene's root, "ScreenHub/UI/…/BattleButton"
    glm::vec4 rect{0.0f}; // x, y, width, height in screen pixels, +y down
    bool interactable = false;
    // Its own text, or a button's caption below it.
    std::optional<std::string> text;
};

// The onboarding step a screen shows, topmost screen first: what a new player is told to press.
struct ScriptedPlayOnboardingStep
{
    const ScreenBase* screen = nullptr;
    const OnboardingBlocker* step = nullptr;
    // The lifted element, null for a step that lifts none, and where it stood before ("…/Slot0/ChestButton").
    GameObject* isolated = nullptr;
    std::string isolatedFrom;
    // What takes the press inside the lifted element (the element itself, or a claim button in a segment).
    GameObject* button = nullptr;
};
std::optional<ScriptedPlayOnboardingStep> ShownOnboardingStep(const ScreenController& screens);

// The topmost canvas first, each in hierarchy order: active, under an active canvas, not faded out and at
// least partly on screen.
std::vector<ScriptedPlayElement> ShownElements(World& world);
// Takes taps now: it carries a pointer handler, its groups allow input, and a button of ours is enabled.
bool IsInteractableElement(const GameObject& object);
// Whether `path` is `name` or ends with "/" + `name`.
bool PathMatches(const std::string& path, const std::string& name);

// {"screens": [{"type", "status"}], "elements": [{"path", "name", "rect", "interactable", "text"}],
//  "onboarding": {"screen", "textId", "text", "isolated": {"path", "name", "from", "button"} or null} or null,
//  "battle": {"player": {"position", "heading", "health"} or null, "teamScore"}}; screens topmost first,
// `battle` only while a battle's screen is loaded.
Json DescribeShown(World& world, const ScreenController& screens);

} // namespace sf
