/*
 * Plays queued actions back as the platform events real hands would cause. The public calls and
 * QueueStep only append to _actions; events come out in PollEvents, which hands each action to
 * Step unless a release is pending. Step sends the opening events on an action's first poll,
 * counts frame time on later ones, and has Finish send the closing events once the seconds are
 * used up; the action is then erased. Positions stay screen fractions until an event is built, so
 * the screen size of that poll decides the pixels.
 */
#include "game/input/ScriptedInputDevice.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace sf
{

void ScriptedInputDevice::HoldKey(eKey key, float seconds)
{
    _actions.push_back(Action{.kind = eKind::Key, .seconds = seconds, .key = key});
}

void ScriptedInputDevice::HoldMouseButton(eMouseButton button, glm::vec2 screenFraction, float seconds)
{
    _actions.push_back(
        Action{.kind = eKind::MouseButton, .seconds = seconds, .mouseButton = button, .from = screenFraction});
}

void ScriptedInputDevice::MoveMouse(glm::vec2 screenFraction)
{
    _actions.push_back(Action{.kind = eKind::MouseMove, .from = screenFraction});
}

void ScriptedInputDevice::Drag(glm::vec2 from, glm::vec2 to, float seconds)
{
    _actions.push_back(Action{.kind = eKind::Drag, .seconds = seconds, .from = from, .to = to});
}

void ScriptedInputDevice::PushControllerAxis(eControllerAxis axis, float value, float seconds)
{
    _actions.push_back(Action{.kind = eKind::ControllerAxis, .seconds = seconds, .axis = axis, .value = value});
}

void ScriptedInputDevice::HoldControllerButton(eControllerButton button, float seconds)
{
    _actions.push_back(Action{.kind = eKind::ControllerButton, .seconds = seconds, .controllerButton = button});
}

void ScriptedInputDevice::ReleaseAll()
{
    // Only a flag, as there is no event list to write to here: the lifts go out in the next
    // PollEvents. Actions queued between this call and that poll are dropped with the rest.
    _releaseAll = true;
}

namespace
{

// How long a step lasts: a number of seconds above 0, and not forever.
std::optional<float> ReadSeconds(const Json& object, std::string& error)
{
    constexpr float kLongestStep = 3600.0f;
    const Json* seconds = object.contains("seconds") ? &object["seconds"] : nullptr;
    // is_number comes first so that the get calls only see numbers. The range is tested on the
    // double: 3600.0001 is refused here, while as a float it would round to 3600 and pass.
    if (seconds == nullptr || !seconds->is_number() || !std::isfinite(seconds->get<double>()) ||
        seconds->get<double>() <= 0.0 || seconds->get<double>() > kLongestStep)
    {
        error = "\"seconds\" must be a number above 0 and at most 3600";
        return std::nullopt;
    }
    return seconds->get<float>();
}

// A point on the screen as [x, y] fractions, each 0 to 1.
std::optional<glm::vec2> ReadScreenFraction(const Json& object, const char* field, std::string& error)
{
    const Json* point = object.contains(field) ? &object[field] : nullptr;
    if (point != nullptr && point->is_array() && point->size() == 2 && (*point)[0].is_number() &&
        (*point)[1].is_number())
    {
        const glm::vec2 value((*point)[0].get<float>(), (*point)[1].get<float>());
        // Both edges count as on the screen. A value outside, such as [0.5, 1.2], falls through to
        // the same message as a missing or misshapen field.
        if (value.x >= 0.0f && value.x <= 1.0f && value.y >= 0.0f && value.y <= 1.0f)
            return value;
    }
    error = std::string("\"") + field + "\" must be [x, y], fractions of the screen from 0 to 1";
    return std::nullopt;
}

} // namespace

void ScriptedInputDevice::TypeText(std::string text, bool submit)
{
    Action action;
    action.kind = eKind::Text;
    action.text = std::move(text);
    action.submit = submit;
    _actions.push_back(std::move(action));
}

bool ScriptedInputDevice::IsHandStep(const Json& step)
{
    // Looks only at which keys are present, so {"hold": 5} counts as a hand step and it is
    // QueueStep that refuses it with a reason.
    return step.is_object() && (step.contains("hold") || step.contains("drag") || step.contains("text"));
}

// The returned string is the refusal; nullopt means the step was queued. Each branch checks all
// its values before it queues, so a refused step leaves _actions as it was. A step carrying two of
// the keys is read as the first in the order text, hold, drag.
std::optional<std::string> ScriptedInputDevice::QueueStep(const Json& step)
{
    std::string error;
    if (!IsHandStep(step))
        return std::string(
            "a hand step is {\"hold\": KEY, \"seconds\": S}, {\"drag\": {\"from\", \"to\", \"seconds\"}} or "
            "{\"text\": TEXT}");
    if (step.contains("text"))
    {
        const Json& text = step["text"];
        if (!text.is_string())
            return "\"text\" takes the text to type, not " + text.dump();
        const Json submit = step.value("submit", Json(true));
        if (!submit.is_boolean())
            return "\"submit\" is true or false, not " + submit.dump();
        TypeText(text.get<std::string>(), submit.get<bool>());
        return std::nullopt;
    }
    if (step.contains("hold"))
    {
        const Json& name = step["hold"];
        const std::optional<eKey> key = name.is_string() ? TryParseKey(name.get<std::string>()) : std::nullopt;
        if (!key || *key == eKey::Unknown)
            return "\"hold\" names no key: " + name.dump();
        const std::optional<float> seconds = ReadSeconds(step, error);
        if (!seconds)
            return error;
        HoldKey(*key, *seconds);
        return std::nullopt;
    }
    const Json& drag = step["drag"];
    if (!drag.is_object())
        return std::string("\"drag\" must be {\"from\": [x, y], \"to\": [x, y], \"seconds\": S}");
    // Each read runs only if the one before it succeeded, so error holds the first failure, and
    // seconds being set proves that from and to are set as well.
    const std::optional<glm::vec2> from = ReadScreenFraction(drag, "from", error);
    const std::optional<glm::vec2> to = from ? ReadScreenFraction(drag, "to", error) : std::nullopt;
    const std::optional<float> seconds = to ? ReadSeconds(drag, error) : std::nullopt;
    if (!seconds)
        return "\"drag\": " + error;
    Drag(*from, *to, *seconds);
    return std::nullopt;
}

// Returns the lowest number no queued action carries: with fingers 0 and 1 down it gives 2.
// Actions that have not touched the screen hold -1 and so block nothing.
std::int64_t ScriptedInputDevice::FreeFinger() const
{
    std::int64_t finger = 0;
    while (std::any_of(_actions.begin(), _actions.end(), [finger](const Action& a) { return a.finger == finger; }))
        ++finger;
    return finger;
}

void ScriptedInputDevice::PollEvents(std::vector<PlatformEvent>& inOutEvents, float frameTime, glm::vec2 screenSize)
{
    const bool usesController = std::any_of(
        _actions.begin(), _actions.end(),
        [](const Action& a) { return a.kind == eKind::ControllerAxis || a.kind == eKind::ControllerButton; });
    // Goes out once in the device's life, ahead of the axis and button events pushed below.
    if (usesController && !_controllerAnnounced)
    {
        inOutEvents.push_back(PlatformEvent::MakeController(true, kControllerId));
        _controllerAnnounced = true;
    }
    if (_releaseAll)
    {
        // An action that has not started has sent no press, so it gets no release. The early
        // return keeps this poll to lifts alone.
        for (Action& action : _actions)
            if (action.started)
                Finish(action, inOutEvents, screenSize);
        _actions.clear();
        _releaseAll = false;
        return;
    }
    std::erase_if(_actions, [&](Action& action) { return !Step(action, inOutEvents, frameTime, screenSize); });
}

// The first call sends the opening events and returns without adding frameTime, so time runs from
// the second. A 0.1 s hold at 0.05 s a frame presses on poll 1, reaches 0.05 on poll 2 and is
// released on poll 3.
bool ScriptedInputDevice::Step(Action& action, std::vector<PlatformEvent>& out, float frameTime, glm::vec2 screenSize)
{
    if (!action.started)
    {
        action.started = true;
        switch (action.kind)
        {
        case eKind::Key:
            out.push_back(PlatformEvent::MakeKey(true, action.key));
            break;
        case eKind::MouseButton:
            // The move precedes the press so that the pointer is already at the point when the
            // button goes down.
            out.push_back(PlatformEvent::MakeMouseMove(action.from * screenSize, glm::vec2(0.0f)));
            out.push_back(PlatformEvent::MakeMouseButton(true, action.mouseButton, action.from * screenSize));
            break;
        case eKind::MouseMove:
            out.push_back(PlatformEvent::MakeMouseMove(action.from * screenSize, glm::vec2(0.0f)));
            return false;
        case eKind::Drag:
            // Picked on landing rather than on queueing, so that it differs from the fingers of
            // drags already under way.
            action.finger = FreeFinger();
            out.push_back(
                PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, action.finger, action.from * screenSize));
            break;
        case eKind::ControllerAxis:
            out.push_back(PlatformEvent::MakeControllerAxis(kControllerId, action.axis, action.value));
            break;
        case eKind::ControllerButton:
            out.push_back(PlatformEvent::MakeControllerButton(true, kControllerId, action.controllerButton));
            break;
        case eKind::Text:
        {
            // More erasures than any entry holds, so the typed text replaces what was there.
            constexpr int kErasures = 64;
            for (int i = 0; i < kErasures; ++i)
            {
                out.push_back(PlatformEvent::MakeKey(true, eKey::Backspace));
                out.push_back(PlatformEvent::MakeKey(false, eKey::Backspace));
            }
            out.push_back(PlatformEvent::MakeText(action.text));
            if (action.submit)
            {
                out.push_back(PlatformEvent::MakeKey(true, eKey::Enter));
                out.push_back(PlatformEvent::MakeKey(false, eKey::Enter));
            }
            return false;
        }
        }
        return true;
    }
    action.elapsed += frameTime;
    if (action.kind == eKind::Drag)
    {
        // The clamp stops a long last frame from carrying the finger past `to`. From x 0.2 to 0.6
        // over 2 s, 0.5 s in gives t 0.25 and x 0.3, which is pixel 300 on a screen 1000 wide.
        const float t = action.seconds > 0.0f ? std::clamp(action.elapsed / action.seconds, 0.0f, 1.0f) : 1.0f;
        const glm::vec2 at = glm::mix(action.from, action.to, t) * screenSize;
        out.push_back(PlatformEvent::MakeTouch(ePlatformEventType::TouchMove, action.finger, at));
    }
    // Summed frame times fall a hair short of whole seconds: 2 s at 50 frames a second is 100 frames.
    constexpr float kFrameTimeSlack = 1e-4f;
    if (action.elapsed + kFrameTimeSlack < action.seconds)
        return true;
    Finish(action, out, screenSize);
    return false;
}

// Undoes what Step opened and leaves the erasing to the caller: Step returns false for it,
// PollEvents clears the whole list.
void ScriptedInputDevice::Finish(Action& action, std::vector<PlatformEvent>& out, glm::vec2 screenSize)
{
    switch (action.kind)
    {
    case eKind::Key:
        out.push_back(PlatformEvent::MakeKey(false, action.key));
        break;
    case eKind::MouseButton:
        out.push_back(PlatformEvent::MakeMouseButton(false, action.mouseButton, action.from * screenSize));
        break;
    case eKind::Drag:
        out.push_back(PlatformEvent::MakeTouch(ePlatformEventType::TouchUp, action.finger, action.to * screenSize));
        break;
    case eKind::ControllerAxis:
        out.push_back(PlatformEvent::MakeControllerAxis(kControllerId, action.axis, 0.0f));
        break;
    case eKind::ControllerButton:
        out.push_back(PlatformEvent::MakeControllerButton(false, kControllerId, action.controllerButton));
        break;
    // Both end in their first Step with nothing held, so there is nothing to undo.
    case eKind::MouseMove:
    case eKind::Text:
        break;
    }
}

} // namespace sf
