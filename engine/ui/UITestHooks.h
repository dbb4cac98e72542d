#pragma once
// What tests and scripted journeys use to drive the UI as a player would: find an element by its object
// name, press it through the real event system (down, up and click at its centre, so whatever covers it
// takes the touch instead), and read what a player would see.

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace sf
{

class GameObject;
class World;

namespace ui
{

// The first element of that name under an active canvas, searched in drawing order; null when none.
GameObject* FindElement(World& world, const std::string& name);

struct PressResult
{
    bool found = false;          // an element of that name exists and is shown
    bool reached = false;        // the touch at its centre hit it (or something inside it)
    std::string hitName;         // what the touch hit instead, when it missed
    std::string hitPath;         // the same, with the names of its parents
    std::optional<glm::vec2> at; // the element's centre in screen pixels, where the touch lands
};
// Presses at the centre of the named element with pointer `pointerId` (0 is the mouse / first finger).
PressResult Press(World& world, const std::string& name, int pointerId = 0);
// The same for an element already found.
PressResult PressElement(GameObject& target, int pointerId = 0);
// Where a press at the element's centre would land, without pressing.
PressResult AimAt(GameObject& target);

// Active, under an active canvas, not faded out by its groups, and at least partly on screen.
bool IsVisible(GameObject& object);
// The text of a UIText on the object or, failing that, the first one below it.
std::optional<std::string> TextOf(GameObject& object);
std::optional<std::string> SpriteOf(GameObject& object);
std::optional<float> FillAmountOf(GameObject& object);
// The element's centre in screen pixels (+y down).
std::optional<glm::vec2> ScreenCenterOf(GameObject& object);

} // namespace ui
} // namespace sf
