/*
 * Turns a frame's platform events into state that can be polled. Latch first ages what the last
 * frame left behind, then runs the events through Apply in order, and last copies the touch
 * records into the list that readers see. Keys and mouse buttons keep a held bit across frames
 * beside down and up bits that live for one frame. Touches move through their phases in private
 * records, which also remember a lift that must wait a frame.
 */
#include "engine/platform/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace sf
{

// Replacing the whole object also forgets the connected controllers, the mouse position and the
// touch-support flag, which reads false until it is set again.
void DeviceInput::Reset()
{
    *this = DeviceInput();
}

void DeviceInput::Latch(const std::vector<PlatformEvent>& events, float frameTime)
{
    _frameTime = frameTime;
    // Only the one-frame edges are cleared; the held bits carry over, since a key held down
    // without repeats sends nothing more until its release.
    _keys.down.reset();
    _keys.up.reset();
    _mouse.down.reset();
    _mouse.up.reset();
    // Last frame's ended fingers are gone; the rest hold still until an event says otherwise.
    std::erase_if(_records, [](const TouchRecord& r)
                  { return r.touch.phase == eTouchPhase::Ended || r.touch.phase == eTouchPhase::Canceled; });
    for (TouchRecord& record : _records)
    {
        // A tap that landed and lifted within the last frame was shown as Began with its end
        // pending; it becomes Ended now and is erased by the next Latch.
        record.touch.phase = record.endPending ? eTouchPhase::Ended : eTouchPhase::Stationary;
        record.endPending = false;
        record.touch.deltaPosition = glm::vec2(0.0f);
        record.touch.deltaTime = frameTime;
    }
    // Events go in after the clean-up above, otherwise the edges and movement they set would be
    // wiped before anyone read them.
    for (const PlatformEvent& event : events)
        Apply(event);
    _touches.clear();
    for (const TouchRecord& record : _records)
        _touches.push_back(record.touch);
}

// The records stay in the list as Canceled so that readers see the phase for one frame; the next
// Latch erases them.
void DeviceInput::CancelTouches()
{
    for (TouchRecord& record : _records)
    {
        record.touch.phase = eTouchPhase::Canceled;
        record.endPending = false;
    }
}

void DeviceInput::Apply(const PlatformEvent& event)
{
    const auto findTouch = [this](std::int64_t finger)
    {
        return std::find_if(_records.begin(), _records.end(),
                            [finger](const TouchRecord& r) { return r.touch.fingerId == finger; });
    };
    switch (event.type)
    {
    case ePlatformEventType::KeyDown:
        // Key repeats are skipped, and Press itself raises the down edge only if the key was not
        // already held.
        if (!event.repeat)
            _keys.Press(KeyIndex(event.key));
        break;
    case ePlatformEventType::KeyUp:
        _keys.Release(KeyIndex(event.key));
        break;
    case ePlatformEventType::MouseButtonDown:
    case ePlatformEventType::MouseButtonUp:
        _mousePosition = event.position;
        _hasMouse = true;
        // A button outside the tracked range is dropped before it can index the bitset, though its
        // position has already been taken.
        if (const auto i = static_cast<std::size_t>(event.button); i < kMouseButtonCount)
        {
            if (event.type == ePlatformEventType::MouseButtonDown)
                _mouse.Press(i);
            else
                _mouse.Release(i);
        }
        break;
    case ePlatformEventType::MouseMove:
        _mousePosition = event.position;
        _hasMouse = true;
        break;
    case ePlatformEventType::FocusLost:
        // Nothing held while away stays held: its release would never arrive.
        _keys.ReleaseAll();
        _mouse.ReleaseAll();
        CancelTouches();
        break;
    case ePlatformEventType::TouchDown:
    {
        auto found = findTouch(event.fingerId);
        // A second landing of a finger still in play is ignored. One that has ended or been
        // canceled loses its old record first, so an id never has two records.
        if (found != _records.end() && found->touch.phase != eTouchPhase::Ended &&
            found->touch.phase != eTouchPhase::Canceled)
            break;
        if (found != _records.end())
            _records.erase(found);
        TouchRecord record;
        record.touch = DeviceTouch{.fingerId = event.fingerId,
                                   .phase = eTouchPhase::Began,
                                   .tapCount = 1,
                                   .deltaTime = 0.0f,
                                   .position = event.position,
                                   .rawPosition = event.position};
        _records.push_back(record);
        break;
    }
    case ePlatformEventType::TouchMove:
    {
        auto found = findTouch(event.fingerId);
        if (found == _records.end() || found->touch.phase == eTouchPhase::Ended ||
            found->touch.phase == eTouchPhase::Canceled)
            break;
        DeviceTouch& touch = found->touch;
        // Movement adds up over the frame, and must be measured before position is overwritten:
        // moves from (10, 10) to (14, 10) and then (20, 12) leave a delta of (10, 2).
        touch.deltaPosition += event.position - touch.position;
        touch.position = event.position;
        // A finger that landed this frame stays Began even if it also moved, so the start of the
        // touch is not hidden.
        if (touch.phase == eTouchPhase::Stationary)
            touch.phase = eTouchPhase::Moved;
        break;
    }
    case ePlatformEventType::TouchUp:
    {
        auto found = findTouch(event.fingerId);
        if (found == _records.end())
            break;
        found->touch.position = event.position;
        // Only one phase can be reported per frame, so a finger still in Began keeps it and its
        // end waits for the next Latch. A canceled finger stays canceled.
        if (found->touch.phase == eTouchPhase::Began)
            found->endPending = true;
        else if (found->touch.phase != eTouchPhase::Canceled)
            found->touch.phase = eTouchPhase::Ended;
        break;
    }
    case ePlatformEventType::ControllerAdded:
        // Adding a controller that is already known leaves its sticks and buttons as they are.
        _controllers.try_emplace(event.controllerId);
        break;
    case ePlatformEventType::ControllerRemoved:
        _controllers.erase(event.controllerId);
        break;
    case ePlatformEventType::ControllerAxis:
        // The range check guards the array index. An axis event from an id not yet added creates
        // its entry, as the button case below does too.
        if (const auto i = static_cast<std::size_t>(event.axis); i < static_cast<std::size_t>(eControllerAxis::Count))
            _controllers[event.controllerId].axes[i] = event.axisValue;
        break;
    case ePlatformEventType::ControllerButtonDown:
    case ePlatformEventType::ControllerButtonUp:
        if (const auto i = static_cast<std::size_t>(event.controllerButton);
            i < static_cast<std::size_t>(eControllerButton::Count))
            _controllers[event.controllerId].buttons.set(i, event.type == ePlatformEventType::ControllerButtonDown);
        break;
    default:
        break;
    }
}

float DeviceInput::GetControllerAxis(eControllerAxis axis) const
{
    float value = 0.0f;
    for (const auto& [id, controller] : _controllers)
    {
        const float v = controller.axes[static_cast<std::size_t>(axis)];
        // Compares by size but keeps the sign, so -0.8 on one pad beats 0.5 on another. On a tie
        // the lower id wins, because the map is walked in id order.
        if (std::abs(v) > std::abs(value))
            value = v;
    }
    return value;
}

bool DeviceInput::GetControllerButton(eControllerButton button) const
{
    return std::any_of(_controllers.begin(), _controllers.end(),
                       [button](const auto& entry)
                       { return entry.second.buttons.test(static_cast<std::size_t>(button)); });
}

} // namespace sf
