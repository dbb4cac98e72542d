/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into PlatformEvents.
 * PollEvents drains the queue and sends each event through the mapping helpers, which give Unknown
 * or nothing for controls the engine has no value for. Focus changes and controllers are first
 * compared with remembered state, so that repeats are not passed on. Pointer positions leave here
 * in drawable pixels, whatever unit SDL used. Present brings vertical sync up to date and then
 * swaps. The destructor takes down what the constructor built, context before window and window
 * before video.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/platform/Display.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature. The latter needs
// its own nested #if, because a preprocessor that lacks __has_feature could not parse the call.
#define SF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_LEAK_CHECKED 1
#endif
#endif
#ifdef SF_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace sf
{
namespace
{

#ifdef SF_LEAK_CHECKED
// Under the leak checker, the libraries a GL context loaded (the display driver) stay loaded when the window
// goes. The driver keeps what it allocates in its own globals and frees none of it when unloaded, so each
// window would leave leak reports whose code is gone by the time they print: nothing could tell them from ours.
void KeepDisplayDriverLoaded()
{
    // The names are copied out first and the libraries reopened after the walk, so the loader's
    // list is not worked on while it is being iterated.
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            // Zero keeps the walk going; any other value would end it at this library.
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD makes dlopen find only what is already loaded, and RTLD_NODELETE then pins it
    // for the life of the process. The handles are not kept, since nothing is looked up through
    // them.
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// Letters, digits and function keys are mapped by offset, which needs both enums to run without
// gaps: SDLK_c is SDLK_a + 2, so it gives eKey::A + 2, which is eKey::C. Reordering one of those
// runs in eKey breaks the mapping. Keys not listed, such as the keypad's digits, give Unknown.
eKey MapKey(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<eKey>(static_cast<int>(eKey::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<eKey>(static_cast<int>(eKey::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<eKey>(static_cast<int>(eKey::F1) + (code - SDLK_F1));
    switch (code)
    {
    case SDLK_ESCAPE:
        return eKey::Escape;
    // Both Enter keys become one, so a binding cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return eKey::Enter;
    case SDLK_SPACE:
        return eKey::Space;
    case SDLK_TAB:
        return eKey::Tab;
    case SDLK_BACKSPACE:
        return eKey::Backspace;
    case SDLK_DELETE:
        return eKey::Delete;
    case SDLK_LEFT:
        return eKey::Left;
    case SDLK_RIGHT:
        return eKey::Right;
    case SDLK_UP:
        return eKey::Up;
    case SDLK_DOWN:
        return eKey::Down;
    case SDLK_LSHIFT:
        return eKey::LeftShift;
    case SDLK_RSHIFT:
        return eKey::RightShift;
    case SDLK_LCTRL:
        return eKey::LeftCtrl;
    case SDLK_RCTRL:
        return eKey::RightCtrl;
    case SDLK_LALT:
        return eKey::LeftAlt;
    case SDLK_RALT:
        return eKey::RightAlt;
    case SDLK_AC_BACK:
        return eKey::Back;
    default:
        return eKey::Unknown;
    }
}

// An extra button gives nothing, so PollEvents drops its event instead of reporting it as some
// other button.
std::optional<eMouseButton> MapMouseButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return eMouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return eMouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return eMouseButton::Right;
    case SDL_BUTTON_X1:
        return eMouseButton::X1;
    case SDL_BUTTON_X2:
        return eMouseButton::X2;
    default:
        return std::nullopt;
    }
}

std::optional<eControllerAxis> MapControllerAxis(Uint8 axis)
{
    switch (axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return eControllerAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return eControllerAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return eControllerAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return eControllerAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return eControllerAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return eControllerAxis::TriggerRight;
    default:
        return std::nullopt;
    }
}

// D-pad right is 14 in both enums. Buttons that SDL numbers after it give nothing, so a new
// enumerator of ours must not be slipped in before DpadRight.
std::optional<eControllerButton> MapControllerButton(Uint8 button)
{
    // Our enumerators follow SDL's order up to the d-pad.
    if (button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        return static_cast<eControllerButton>(button);
    return std::nullopt;
}

// Sint16 has one more step below zero than above, so each side gets its own divisor: -32768
// becomes exactly -1 and 32767 exactly 1. A single divisor would overshoot one end or fall short
// at the other.
float AxisValue(Sint16 raw)
{
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

} // namespace

// The order matters: the GL attributes must be set before the window is created, and the window
// must exist before its context. A constructor that throws never reaches the destructor, so each
// failure branch first undoes the steps that succeeded.
SdlWindow::SdlWindow(const SdlWindowSettings& settings)
{
    // Touches arrive as touches only; the input layer decides whether a mouse acts as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A drag that leaves the window still reports its release, so the mouse's finger always ends.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window: no display is available (") + SDL_GetError() +
                                 "); run with --headless, or under a virtual display");

#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _gles = true;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn into the renderer's own target with its own depth buffer, then scaled into this one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // High-DPI drawing means the drawable can have more pixels than the window has points;
    // PointsToPixels bridges the two.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                               settings.size.y, flags);
    if (_window == nullptr)
    {
        // Copied before the cleanup, because later SDL calls can replace the last error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    _glContext = SDL_GL_CreateContext(_window);
    if (_glContext == nullptr)
    {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL 3.3 (GLES 3) context: " + reason);
    }
#ifdef SF_LEAK_CHECKED
    KeepDisplayDriverLoaded();
#endif
    // Controllers are a nicety: a machine whose SDL has no controller support still plays with keys. Those
    // plugged in at start arrive as added events on the first poll, like those plugged in later.
    _hasControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Starting from the opposite of the wanted value makes ApplyVSync see a change, so the swap
    // interval is set once here instead of being left at the driver's default.
    _vSync = !Display::Get().vSync();
    ApplyVSync();
    // Read from the window itself, so that PushFocus compares the first focus event with the real
    // state.
    _focused = (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    Display::Get().SetScreenSize(size());
}

// Runs on every Present, so it returns early unless the setting has changed. _vSync records what
// was last asked for, not what the driver accepted, so a refusal is not retried each frame.
void SdlWindow::ApplyVSync()
{
    const bool wanted = Display::Get().vSync();
    if (wanted == _vSync)
        return;
    _vSync = wanted;
    // A driver that refuses is not fatal: the frame pacer still holds the target rate.
    SDL_GL_SetSwapInterval(wanted ? 1 : 0);
}

// After construction _focused changes only here. A report that matches it is dropped, so the
// events that go out alternate between gained and lost.
void SdlWindow::PushFocus(std::vector<PlatformEvent>& outEvents, bool focused)
{
    if (focused == _focused)
        return;
    _focused = focused;
    outEvents.push_back(PlatformEvent::MakeFocus(focused));
}

// Controllers are closed before their subsystem quits. SDL counts subsystem starts, so each quit
// balances one successful start; the controller one is skipped if it never started.
SdlWindow::~SdlWindow()
{
    for (const auto& [id, controller] : _controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    if (_hasControllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(_glContext);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Pixels of the drawable, not window points: on a display with a scale of 2, a 1280x720 window
// reports 2560x1440.
glm::ivec2 SdlWindow::size() const
{
    glm::ivec2 pixels{0};
    SDL_GL_GetDrawableSize(_window, &pixels.x, &pixels.y);
    return pixels;
}

// SDL gives mouse positions in points. With 1280x720 points over 2560x1440 pixels the scale is 2,
// so a click at (100, 50) becomes (200, 100). A window without area gets a scale of 1, which
// avoids dividing by zero.
glm::vec2 SdlWindow::PointsToPixels() const
{
    glm::ivec2 points{0};
    SDL_GetWindowSize(_window, &points.x, &points.y);
    const glm::ivec2 pixels = size();
    if (points.x <= 0 || points.y <= 0)
        return glm::vec2(1.0f);
    return glm::vec2(pixels) / glm::vec2(points);
}

// Replaces the contents of outEvents rather than adding to them. The scale and size are read once,
// before the loop, and serve for all pointer and touch events of this call.
void SdlWindow::PollEvents(std::vector<PlatformEvent>& outEvents)
{
    outEvents.clear();
    const glm::vec2 pointScale = PointsToPixels();
    const glm::vec2 pixelSize = glm::vec2(size());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            outEvents.push_back(PlatformEvent::MakeQuit());
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            PushFocus(outEvents, true);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            PushFocus(outEvents, false);
            break;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for every change of size, and RESIZED in addition for those
            // from outside the program, so handling just the first avoids double reports. The
            // event carries points, hence the call to size().
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                PushFocus(outEvents, true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                PushFocus(outEvents, false);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                outEvents.push_back(PlatformEvent::MakeResized(size()));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key without a mapping is still reported, as eKey::Unknown; KeyboardState skips
            // such events.
            outEvents.push_back(
                PlatformEvent::MakeKey(event.type == SDL_KEYDOWN, MapKey(event.key.keysym.sym), event.key.repeat != 0));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Drops mouse events that SDL makes up from touches, in case the constructor's hint
            // did not take hold; otherwise one touch would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (const auto button = MapMouseButton(event.button.button))
                outEvents.push_back(PlatformEvent::MakeMouseButton(
                    event.type == SDL_MOUSEBUTTONDOWN, *button,
                    glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) * pointScale));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            outEvents.push_back(PlatformEvent::MakeMouseMove(
                glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) * pointScale,
                glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)) * pointScale));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // The precise values keep the fractions of smooth scrolling. They count scroll steps,
            // not points, so pointScale is not applied.
            outEvents.push_back(PlatformEvent::MakeMouseWheel(glm::vec2(event.wheel.preciseX, event.wheel.preciseY)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        {
            // SDL reports fingers in 0..1 of the window; we speak pixels everywhere.
            const ePlatformEventType type = event.type == SDL_FINGERDOWN ? ePlatformEventType::TouchDown
                                            : event.type == SDL_FINGERUP ? ePlatformEventType::TouchUp
                                                                         : ePlatformEventType::TouchMove;
            const auto deviceFinger = static_cast<std::int64_t>(event.tfinger.fingerId);
            const int finger = type == ePlatformEventType::TouchDown ? _fingers.Press(deviceFinger)
                               : type == ePlatformEventType::TouchUp ? _fingers.Release(deviceFinger)
                                                                     : _fingers.Find(deviceFinger);
            // A negative index from the map drops the event. Otherwise the position is scaled:
            // (0.5, 0.25) in a 1280x720 drawable becomes (640, 180).
            if (finger < 0)
                break;
            outEvents.push_back(PlatformEvent::MakeTouch(type, finger,
                                                         glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize,
                                                         glm::vec2(event.tfinger.dx, event.tfinger.dy) * pixelSize));
            break;
        }
        // The field named which holds a device index here but an instance id in the removal and
        // input events below, so the two must not be mixed.
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which, outEvents);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which, outEvents);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const auto axis = MapControllerAxis(event.caxis.axis))
                outEvents.push_back(
                    PlatformEvent::MakeControllerAxis(event.caxis.which, *axis, AxisValue(event.caxis.value)));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = MapControllerButton(event.cbutton.button))
                outEvents.push_back(PlatformEvent::MakeControllerButton(event.type == SDL_CONTROLLERBUTTONDOWN,
                                                                        event.cbutton.which, *button));
            break;
        case SDL_TEXTINPUT:
            outEvents.push_back(PlatformEvent::MakeText(event.text.text));
            break;
        default:
            break;
        }
    }
    // Comes after the loop, so it is handed the complete list in the order SDL reported it.
    PublishToApp(outEvents);
}

// A device index can shift as controllers come and go, so it serves only to open the device; the
// instance id read afterwards is the key from then on. A device that is no game controller or
// cannot be opened produces no event.
void SdlWindow::OpenController(int deviceIndex, std::vector<PlatformEvent>& outEvents)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    const std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // For a known id emplace leaves the map as it was. SDL counts the opens of a controller, so
    // the close below gives back only the extra one and the stored pointer stays valid.
    if (!_controllers.emplace(id, controller).second)
    {
        // Reported twice (present at start and announced); the first handle stays.
        SDL_GameControllerClose(controller);
        return;
    }
    outEvents.push_back(PlatformEvent::MakeController(true, id));
}

// An id that is not in the map is ignored, so a removal goes out only for a controller that was
// announced as added.
void SdlWindow::CloseController(std::int64_t instanceId, std::vector<PlatformEvent>& outEvents)
{
    const auto found = _controllers.find(instanceId);
    if (found == _controllers.end())
        return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
    _controllers.erase(found);
    outEvents.push_back(PlatformEvent::MakeController(false, instanceId));
}

// Gives the diagonal DPI of the display the window is on, or 0 when SDL cannot tell; callers must
// handle 0 before dividing by it.
float SdlWindow::screenDpi() const
{
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)
        return 0.0f;
    return dpi;
}

bool SdlWindow::touchSupported() const
{
    return SDL_GetNumTouchDevices() > 0;
}

void SdlWindow::Present()
{
    // Done before the swap, so a changed setting already governs this frame.
    ApplyVSync();
    SDL_GL_SwapWindow(_window);
}

void SdlWindow::SetTitle(std::string_view title)
{
    // A string_view need not end in a null character, which SDL expects, hence the temporary
    // string.
    SDL_SetWindowTitle(_window, std::string(title).c_str());
}

// Addresses are looked up for the current context, which SDL_GL_CreateContext made current in the
// constructor.
void* SdlWindow::GetGlProcAddress(const char* name) const
{
    return SDL_GL_GetProcAddress(name);
}

} // namespace sf
