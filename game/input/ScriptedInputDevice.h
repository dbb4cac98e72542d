#pragma once
// A pair of hands for scripts and tests: holds keys, mouse buttons and controller buttons, pushes sticks,
// and drags fingers across the screen, each for a number of seconds. Actions run side by side from the
// frame they are given (a thumb on the steering stick while a key holds fire).

#include "engine/core/Json.h"
#include "game/input/InputDevice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class ScriptedInputDevice final : public InputDevice
{
public:
    void HoldKey(eKey key, float seconds);
    void HoldMouseButton(eMouseButton button, glm::vec2 screenFraction, float seconds);
    void MoveMouse(glm::vec2 screenFraction);
    // A finger lands at `from` and slides to `to` (fractions of the screen, +y down) over `seconds`, then lifts.
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    void PushControllerAxis(eControllerAxis axis, float value, float seconds);
    void HoldControllerButton(eControllerButton button, float seconds);
    // Clears what a text entry holds, types `text` into it and, with `submit`, presses Enter: one frame.
    void TypeText(std::string text, bool submit);
    // Lifts everything at once, as a player's hands leaving the device.
    void ReleaseAll();

    // A scripted-play step for these hands: {"hold": "W", "seconds": 2} holds a key by its name, and
    // {"drag": {"from": [0.2, 0.8], "to": [0.3, 0.7], "seconds": 1}} slides a finger in screen fractions,
    // and {"text": "Sea Wolf"} types into the open text entry and presses Enter ("submit": false leaves it open).
    // Whether `step` is one of them; a malformed one is refused with the reason and queues nothing.
    static bool IsHandStep(const Json& step);
    std::optional<std::string> QueueStep(const Json& step);

    bool isIdle() const { return _actions.empty(); }
    void PollEvents(std::vector<PlatformEvent>& inOutEvents, float frameTime, glm::vec2 screenSize) override;

    static constexpr std::int64_t kControllerId = 1000;

private:
    enum class eKind
    {
        Key,
        MouseButton,
        MouseMove,
        Drag,
        ControllerAxis,
        ControllerButton,
        Text,
    };
    struct Action
    {
        eKind kind = eKind::Key;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        bool started = false;
        eKey key = eKey::Unknown;
        eMouseButton mouseButton = eMouseButton::Left;
        eControllerAxis axis = eControllerAxis::LeftX;
        eControllerButton controllerButton = eControllerButton::A;
        float value = 0.0f;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        std::int64_t finger = -1;
        std::string text;
        bool submit = true;
    };
    // Emits the action's events for this frame; false once it is over.
    bool Step(Action& action, std::vector<PlatformEvent>& out, float frameTime, glm::vec2 screenSize);
    void Finish(Action& action, std::vector<PlatformEvent>& out, glm::vec2 screenSize);
    std::int64_t FreeFinger() const;

    std::vector<Action> _actions;
    bool _controllerAnnounced = false;
    bool _releaseAll = false;
};

} // namespace sf
