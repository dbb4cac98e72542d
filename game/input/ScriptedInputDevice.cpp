#include "game/input/ScriptedInputDevice.h"

#include <glm/common.hpp>

#include <algorithm>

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
    _releaseAll = true;
}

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
    if (usesController && !_controllerAnnounced)
    {
        inOutEvents.push_back(PlatformEvent::MakeController(true, kControllerId));
        _controllerAnnounced = true;
    }
    if (_releaseAll)
    {
        for (Action& action : _actions)
            if (action.started)
                Finish(action, inOutEvents, screenSize);
        _actions.clear();
        _releaseAll = false;
        return;
    }
    std::erase_if(_actions, [&](Action& action) { return !Step(action, inOutEvents, frameTime, screenSize); });
}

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
            out.push_back(PlatformEvent::MakeMouseMove(action.from * screenSize, glm::vec2(0.0f)));
            out.push_back(PlatformEvent::MakeMouseButton(true, action.mouseButton, action.from * screenSize));
            break;
        case eKind::MouseMove:
            out.push_back(PlatformEvent::MakeMouseMove(action.from * screenSize, glm::vec2(0.0f)));
            return false;
        case eKind::Drag:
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
        }
        return true;
    }
    action.elapsed += frameTime;
    if (action.kind == eKind::Drag)
    {
        const float t = action.seconds > 0.0f ? std::clamp(action.elapsed / action.seconds, 0.0f, 1.0f) : 1.0f;
        const glm::vec2 at = glm::mix(action.from, action.to, t) * screenSize;
        out.push_back(PlatformEvent::MakeTouch(ePlatformEventType::TouchMove, action.finger, at));
    }
    if (action.elapsed < action.seconds)
        return true;
    Finish(action, out, screenSize);
    return false;
}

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
    case eKind::MouseMove:
        break;
    }
}

} // namespace sf
