#pragma once
// The game's one view of input, whatever the device: the touch controller's touches (the mouse makes them
// on a desktop), events for registered keys and named axes, and named axes and buttons bound to keys, mouse
// and game controllers. Every frame the program hands it the window's events; it adds those of any other
// device (a script's hands), passes pointers to the UI, and latches the state that the frame reads.

#include "engine/core/Component.h"
#include "engine/platform/DeviceInput.h"
#include "game/input/InputAxisController.h"
#include "game/input/InputBinding.h"
#include "game/input/InputKeyController.h"
#include "game/input/InputTouchController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class EventSystem;
class InputDevice;
class World;

class InputController : public Component
{
public:
    // Before the App's own update, so that everything in the frame reads this frame's input.
    static constexpr int kExecutionOrder = -950;
    static void RegisterType(TypeBuilder<InputController>& type);
    // The world's input controller, or null.
    static InputController* Of(World& world);

    // The screen's density and the UI's pointers; called by the program before the first frame.
    void SetUp(float reportedDpi, bool touchSupported, EventSystem* eventSystem);
    // Devices besides the window, drained after it in the order added; not owned.
    void AddDevice(InputDevice* device);
    void RemoveDevice(InputDevice* device);
    // Once a frame before the world ticks: appends the other devices' events to the window's, converts
    // window pixels to the rendered picture's, hands pointers to the UI and keeps the events for the frame.
    void ReadEvents(std::vector<PlatformEvent>& windowEvents, glm::ivec2 windowSize);

    // Latches the frame's events, then updates touches, keys and axes. Runs once a frame however often called.
    void ManualUpdate();
    std::int64_t updatedFrame() const { return _updatedFrame; }

    const DeviceInput& device() const { return _device; }
    // This frame's typed text and key presses, in order, for a text-entry session to read.
    const std::vector<PlatformEvent>& textEntryEvents() const { return _textEntryEvents; }
    InputTouchController& touch() { return *_touch; }
    InputKeyController& key() { return _key; }
    InputAxisController& axis() { return _axis; }
    EventSystem* eventSystem() const { return _eventSystem; }
    // The picture's size in pixels, the space of every position here.
    glm::vec2 screenSize() const;

    void BindAxis(const std::string& name, InputAxisBinding binding);
    void BindButton(const std::string& name, InputButtonBinding binding);
    void UnbindAll();
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // A tap anywhere that lets a screen go on (a dialogue, a chest's rewards): finger 0's touch ended this
    // frame, or the space key went down.
    bool WasContinueTapped();
    // Whether the mouse moved since the last frame (it then takes the aim over from the sticks).
    bool hasMouseMoved() const { return _hasMouseMoved; }
    bool isMouseAimAvailable() const { return _device.hasMouse() && !_device.touchSupported(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct ButtonState
    {
        InputButtonBinding binding;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    DeviceInput _device;
    std::unique_ptr<InputTouchController> _touch;
    InputKeyController _key;
    InputAxisController _axis{[this](std::string_view name) { return GetAxis(name); }};
    EventSystem* _eventSystem = nullptr;
    std::vector<InputDevice*> _devices;
    std::vector<PlatformEvent> _frameEvents;
    std::vector<PlatformEvent> _textEntryEvents;
    std::map<std::string, InputAxisBinding, std::less<>> _axisBindings;
    std::map<std::string, ButtonState, std::less<>> _buttonBindings;
    // Per mouse button: whether its press began off the UI, so it may count as a game button.
    bool _isMouseAllowed[DeviceInput::kMouseButtonCount] = {true, true, true, true, true};
    bool _hasMouseMoved = false;
    std::int64_t _updatedFrame = -1;
};

} // namespace sf
