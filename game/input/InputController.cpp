/*
 * Collects a frame's events, turns them into latched device state and answers queries from it.
 * ReadEvents runs first and queues the events; ManualUpdate then latches the queue and refreshes
 * buttons, touches, keys and axes, which must come after the latch because they read the device.
 * Axis queries evaluate their binding on demand, while button queries return flags stored by the
 * last update. Awake publishes the controller as a world service with a default setup, which a
 * later SetUp call replaces.
 */
#include "game/input/InputController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/EventSystem.h"
#include "game/input/InputDefs.h"
#include "game/input/InputDevice.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{
namespace
{

// Window pixels to the rendered picture's: the picture is scaled to fit the window, keeping its shape.
glm::vec2 WindowToRender(glm::vec2 position, glm::ivec2 windowSize)
{
    const glm::vec2 render(Display::Get().resolution());
    const glm::vec2 window(windowSize);
    // A zero size would make the scale or the division below meaningless, so the position passes
    // unchanged.
    if (render.x <= 0.0f || render.y <= 0.0f || window.x <= 0.0f || window.y <= 0.0f)
        return position;
    // The smaller ratio fits the whole picture, and the rest becomes equal bars. A 1280x720
    // picture in a 1920x1200 window gets scale 1.5 and offset (0, 60), so window pixel (960, 600)
    // becomes (640, 360).
    const float scale = std::min(window.x / render.x, window.y / render.y);
    const glm::vec2 offset = (window - render * scale) * 0.5f;
    return (position - offset) / scale;
}

// The mouse is one pointer; each finger on a touch screen is another, so two thumbs can hold two controls.
constexpr int kMousePointer = -1;

void ForwardPointer(const PlatformEvent& event, EventSystem& pointers)
{
    const int finger = static_cast<int>(event.fingerId);
    switch (event.type)
    {
    case ePlatformEventType::MouseButtonDown:
        pointers.PointerDown(kMousePointer, event.position, static_cast<int>(event.button));
        break;
    case ePlatformEventType::MouseButtonUp:
        pointers.PointerUp(kMousePointer, event.position);
        break;
    case ePlatformEventType::MouseMove:
        pointers.PointerMove(kMousePointer, event.position);
        break;
    case ePlatformEventType::TouchDown:
        pointers.PointerDown(finger, event.position);
        break;
    case ePlatformEventType::TouchMove:
        pointers.PointerMove(finger, event.position);
        break;
    case ePlatformEventType::TouchUp:
        pointers.PointerUp(finger, event.position);
        break;
    case ePlatformEventType::FocusLost:
        // Releases may never arrive once focus is gone, so held pointers are dropped here.
        pointers.CancelAll();
        break;
    default:
        break;
    }
}

} // namespace

void InputController::RegisterType(TypeBuilder<InputController>&) {}

InputController* InputController::Of(World& world)
{
    return world.service<InputController>();
}

void InputController::Awake()
{
    world().SetService<InputController>(this);
    // Creates the touch controller at once, because touch() and ManualUpdate dereference it
    // without a check.
    SetUp(0.0f, false, nullptr);
}

void InputController::OnDestroy()
{
    // Another controller may have taken the service over since Awake; it must not be cleared then.
    if (world().service<InputController>() == this)
        world().SetService<InputController>(nullptr);
}

void InputController::SetUp(float reportedDpi, bool touchSupported, EventSystem* eventSystem)
{
    InputDefs::dpi = InputDefs::GetDpi(reportedDpi, CurrentRuntimePlatform());
    _device.SetTouchSupported(touchSupported);
    _eventSystem = eventSystem;
    // The UI's threshold comes from the same density as everything else, never from a raw 0.
    const float uiDragThreshold = InputDefs::EventSystemDragThreshold(InputDefs::dpi);
    if (_eventSystem != nullptr)
        _eventSystem->SetDragThreshold(uiDragThreshold);
    // Replaces the touch controller, so a reference taken from touch() before this call is no
    // longer valid.
    _touch = std::make_unique<InputTouchController>(InputDefs::TouchUnitsToPixels(InputDefs::kDragThreshold),
                                                    uiDragThreshold);
    // The default call from Awake passes 0 and null and so logs nothing.
    if (reportedDpi > 0.0f || eventSystem != nullptr)
        DebugEx::Log(DebugLoggerChannels::kGeneral,
                     fmt::format("Input: {:.0f} dpi, {}", InputDefs::dpi, touchSupported ? "touch screen" : "mouse"));
}

void InputController::AddDevice(InputDevice* device)
{
    if (device != nullptr && std::find(_devices.begin(), _devices.end(), device) == _devices.end())
        _devices.push_back(device);
}

void InputController::RemoveDevice(InputDevice* device)
{
    std::erase(_devices, device);
}

glm::vec2 InputController::screenSize() const
{
    return glm::vec2(Display::Get().resolution());
}

void InputController::ReadEvents(std::vector<PlatformEvent>& windowEvents, glm::ivec2 windowSize)
{
    // Converted before the devices append to the same list, so their events stay as given, in the
    // screenSize() space they are polled with.
    for (PlatformEvent& event : windowEvents)
        event.position = WindowToRender(event.position, windowSize);
    const float frameTime = time().unscaledDeltaTime;
    for (InputDevice* device : _devices)
        device->PollEvents(windowEvents, frameTime, screenSize());
    _textEntryEvents.clear();
    for (const PlatformEvent& event : windowEvents)
    {
        if (event.type == ePlatformEventType::TextInput || event.type == ePlatformEventType::KeyDown)
            _textEntryEvents.push_back(event);
        // Decided at the press and kept until that button's next press, so dragging off the UI
        // does not turn a UI press into a game one. It comes before ForwardPointer, whose handlers
        // could change what lies under the pointer.
        if (event.type == ePlatformEventType::MouseButtonDown)
            if (const auto i = static_cast<std::size_t>(event.button); i < DeviceInput::kMouseButtonCount)
                _isMouseAllowed[i] = _eventSystem == nullptr || !_eventSystem->IsPointerOverUI(event.position);
        if (_eventSystem != nullptr)
            ForwardPointer(event, *_eventSystem);
        // Appended rather than replaced: events wait here until ManualUpdate latches them, even
        // across several reads.
        _frameEvents.push_back(event);
    }
}

void InputController::Update()
{
    ManualUpdate();
}

void InputController::ManualUpdate()
{
    // Lets a component force the update early in the frame; a later call returns here, so the down
    // and up flags last the whole frame.
    if (_updatedFrame == time().frameCount)
        return;
    _updatedFrame = time().frameCount;
    const float frameTime = time().unscaledDeltaTime;
    _hasMouseMoved = std::any_of(_frameEvents.begin(), _frameEvents.end(),
                                 [](const PlatformEvent& e) { return e.type == ePlatformEventType::MouseMove; });
    _device.Latch(_frameEvents, frameTime);
    _frameEvents.clear();
    for (auto& [name, state] : _buttonBindings)
    {
        const bool held = state.binding.Evaluate(_device, _isMouseAllowed);
        // Edges compare with the previous update's held, which must be overwritten last. A key
        // held for frames 5 to 7 gives down in 5 and up in 8.
        state.down = held && !state.held;
        state.up = !held && state.held;
        state.held = held;
    }
    _touch->ManualUpdate(_device, frameTime, screenSize());
    _key.ManualUpdate(_device);
    _axis.ManualUpdate();
}

bool InputController::WasContinueTapped()
{
    if (_device.GetKeyDown(eKey::Space))
        return true;
    const InputTouch* touch = _touch->GetTouchForFingerId(0);
    return touch != nullptr && touch->phase() == eTouchPhase::Ended;
}

void InputController::BindAxis(const std::string& name, InputAxisBinding binding)
{
    _axisBindings.insert_or_assign(name, std::move(binding));
}

void InputController::BindButton(const std::string& name, InputButtonBinding binding)
{
    // A rebound name starts with a fresh state, so down or up flags of the old binding are
    // dropped.
    ButtonState state;
    state.binding = std::move(binding);
    // Bound while held, it is held from now on without a press of its own.
    state.held = state.binding.Evaluate(_device, _isMouseAllowed);
    _buttonBindings.insert_or_assign(name, std::move(state));
}

void InputController::UnbindAll()
{
    // Clears the bindings whoever made them; a button held at this moment gives no up.
    _axisBindings.clear();
    _buttonBindings.clear();
}

float InputController::GetAxis(std::string_view name) const
{
    const auto found = _axisBindings.find(name);
    return found == _axisBindings.end() ? 0.0f : found->second.Evaluate(_device);
}

bool InputController::GetButton(std::string_view name) const
{
    const auto found = _buttonBindings.find(name);
    return found != _buttonBindings.end() && found->second.held;
}

bool InputController::GetButtonDown(std::string_view name) const
{
    const auto found = _buttonBindings.find(name);
    return found != _buttonBindings.end() && found->second.down;
}

bool InputController::GetButtonUp(std::string_view name) const
{
    const auto found = _buttonBindings.find(name);
    return found != _buttonBindings.end() && found->second.up;
}

} // namespace sf
