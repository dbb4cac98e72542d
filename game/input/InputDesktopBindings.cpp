/*
 * Reads named axis and button bindings from content, gives them to the input controller while
 * enabled, and carries the resulting values to the virtual controls on each update. Loading fills
 * the two lists, OnEnable binds them, Update publishes, and OnDisable unbinds and publishes rest
 * values. The lists drive all of these steps, so a name missing from them is neither bound nor
 * published here. Mouse aim is worked out as a unit direction from the aim origin and stands in
 * for an aim axis whose binding reads 0.
 */
#include "game/input/InputDesktopBindings.h"

#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/input/InputController.h"
#include "game/input/InputVirtualControls.h"

#include <glm/geometric.hpp>

namespace sf
{
namespace
{

// An absent field gives an empty list, while a wrong type or an unknown name fails the load.
// Parsed values are dereferenced right after the check, so this counts on ctx.Fail not returning.
template <typename E, typename Parse>
std::vector<E> ReadNames(const Json& entry, const char* field, Parse parse, LoadContext& ctx)
{
    std::vector<E> out;
    if (!entry.contains(field))
        return out;
    const Json& list = entry[field];
    if (!list.is_array())
        ctx.Fail(std::string("\"") + field + "\" must be a list of names");
    for (const Json& name : list)
    {
        const auto parsed = name.is_string() ? parse(name.get<std::string>()) : std::nullopt;
        if (!parsed)
            ctx.Fail(std::string("\"") + field + "\" names no such input: " + name.dump());
        out.push_back(*parsed);
    }
    return out;
}

std::optional<eControllerAxis> ReadControllerAxis(const Json& entry, const char* field, LoadContext& ctx)
{
    // A binding without an axis is valid; only a present but unknown one fails.
    if (!entry.contains(field))
        return std::nullopt;
    const auto axis = entry[field].is_string() ? TryParseControllerAxis(entry[field].get<std::string>()) : std::nullopt;
    if (!axis)
        ctx.Fail(std::string("\"") + field + "\" names no controller axis: " + entry[field].dump());
    return axis;
}

std::string ReadName(const Json& entry, LoadContext& ctx)
{
    // The object test comes first, and the field readers that run after this one rely on it.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
        ctx.Fail("each binding needs a \"name\"");
    return entry["name"].get<std::string>();
}

// Axes and buttons are both lists of named bindings; only the binding's own fields differ.
template <typename Named, typename ReadBinding>
void ReadNamedBindings(std::vector<Named>& out, const Json& value, const char* what, ReadBinding readBinding,
                       LoadContext& ctx)
{
    if (!value.is_array())
        ctx.Fail(std::string("expected a list of ") + what + " bindings");
    // Cleared so that reading the field again replaces the bindings instead of adding to them.
    out.clear();
    for (const Json& entry : value)
    {
        Named named;
        named.name = ReadName(entry, ctx);
        readBinding(named.binding, entry);
        out.push_back(std::move(named));
    }
}

void ReadAxes(std::vector<InputDesktopBindings::NamedAxis>& out, const Json& value, LoadContext& ctx)
{
    ReadNamedBindings(
        out, value, "axis",
        [&ctx](auto& binding, const Json& entry)
        {
            binding.negativeKeys = ReadNames<eKey>(entry, "negativeKeys", TryParseKey, ctx);
            binding.positiveKeys = ReadNames<eKey>(entry, "positiveKeys", TryParseKey, ctx);
            binding.controllerAxis = ReadControllerAxis(entry, "controllerAxis", ctx);
            binding.isControllerAxisInverted = entry.value("isControllerAxisInverted", false);
            // An absent key keeps the binding's own default of 0.2.
            binding.controllerDeadZone = entry.value("controllerDeadZone", binding.controllerDeadZone);
        },
        ctx);
}

void ReadButtons(std::vector<InputDesktopBindings::NamedButton>& out, const Json& value, LoadContext& ctx)
{
    ReadNamedBindings(
        out, value, "button",
        [&ctx](auto& binding, const Json& entry)
        {
            binding.keys = ReadNames<eKey>(entry, "keys", TryParseKey, ctx);
            binding.mouseButtons = ReadNames<eMouseButton>(entry, "mouseButtons", TryParseMouseButton, ctx);
            binding.controllerButtons =
                ReadNames<eControllerButton>(entry, "controllerButtons", TryParseControllerButton, ctx);
            // The trigger threshold is not read from content and stays at 0.5.
            binding.controllerTrigger = ReadControllerAxis(entry, "controllerTrigger", ctx);
        },
        ctx);
}

} // namespace

void InputDesktopBindings::RegisterType(TypeBuilder<InputDesktopBindings>& type)
{
    type.Field(
            "axes", [](InputDesktopBindings& o, const Json& v, LoadContext& ctx) { ReadAxes(o._axes, v, ctx); },
            "[{name, negativeKeys, positiveKeys, controllerAxis, isControllerAxisInverted, controllerDeadZone}]")
        .Field(
            "buttons",
            [](InputDesktopBindings& o, const Json& v, LoadContext& ctx) { ReadButtons(o._buttons, v, ctx); },
            "[{name, keys, mouseButtons, controllerButtons, controllerTrigger}]")
        .Field("mouseAimHorizontal", &InputDesktopBindings::_mouseAimHorizontal, "the axis the mouse's aim sets in x")
        .Field("mouseAimVertical", &InputDesktopBindings::_mouseAimVertical, "the axis the mouse's aim sets in y")
        .Field("mouseAimDeadRadius", &InputDesktopBindings::_mouseAimDeadRadius,
               "pixels round the aim origin that give no direction");
}

void InputDesktopBindings::OnEnable()
{
    InputController* input = InputController::Of(world());
    if (input == nullptr)
        return;
    // The controller replaces a binding of the same name, so of two entries sharing a name the
    // last one counts.
    for (const NamedAxis& axis : _axes)
        input->BindAxis(axis.name, axis.binding);
    for (const NamedButton& button : _buttons)
        input->BindButton(button.name, button.binding);
}

void InputDesktopBindings::OnDisable()
{
    // UnbindAll also drops bindings that other code made in the same controller.
    if (InputController* input = InputController::Of(world()))
        input->UnbindAll();
    // Update sends nothing while disabled, so a key still held needs its rest value sent here.
    PublishZero();
}

void InputDesktopBindings::PublishZero()
{
    InputVirtualControls* controls = InputVirtualControls::Of(world());
    if (controls == nullptr)
        return;
    for (const NamedAxis& axis : _axes)
        controls->SetDeviceAxis(axis.name, 0.0f);
    for (const NamedButton& button : _buttons)
        controls->SetDeviceButton(button.name, false);
    _mouseAim = glm::vec2(0.0f);
}

void InputDesktopBindings::Update()
{
    InputController* input = InputController::Of(world());
    InputVirtualControls* controls = InputVirtualControls::Of(world());
    if (input == nullptr || controls == nullptr)
        return;
    // Makes sure this frame's events are latched whichever component updates first; a repeat call
    // in the same frame returns at once.
    input->ManualUpdate();
    _mouseAim = glm::vec2(0.0f);
    if (_aimOrigin && input->isMouseAimAvailable())
    {
        // Screen +y is down; the aim's +y is away from the player, as a stick's.
        glm::vec2 towards = input->device().mousePosition() - *_aimOrigin;
        // With the origin at (400, 300) and the mouse at (400, 200), (0, -100) becomes (0, 100)
        // and the aim (0, 1).
        towards.y = -towards.y;
        // Distance is dropped, so an offset of (30, 40) aims at (0.6, 0.8) like any farther point
        // on that line. The test also keeps a zero vector from normalize, given a radius of 0 or
        // more.
        if (glm::length(towards) > _mouseAimDeadRadius)
            _mouseAim = glm::normalize(towards);
    }
    for (const NamedAxis& axis : _axes)
    {
        float value = input->GetAxis(axis.name);
        // Each axis falls back by itself: a key giving x = 1 still leaves y to the mouse, so the
        // published pair may be longer than 1.
        if (value == 0.0f && axis.name == _mouseAimHorizontal)
            value = _mouseAim.x;
        else if (value == 0.0f && axis.name == _mouseAimVertical)
            value = _mouseAim.y;
        controls->SetDeviceAxis(axis.name, value);
    }
    for (const NamedButton& button : _buttons)
        controls->SetDeviceButton(button.name, input->GetButton(button.name));
}

} // namespace sf
