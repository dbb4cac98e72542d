#pragma once
// A desktop or phone window with an OpenGL context (3.3 core on desktop, GLES 3 on phones). Vertical sync
// follows Display::vSync(), so the platform controller decides it.

#include "engine/platform/FingerIndexMap.h"
#include "engine/platform/IWindow.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Window;

namespace sf
{

struct SdlWindowSettings
{
    std::string title = "Saltfire";
    glm::ivec2 size{1280, 720}; // in screen points; ignored when fullscreen
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false; // for offscreen rendering (tests) that still needs a GL context
};

class SdlWindow final : public IWindow
{
public:
    // Throws std::runtime_error saying why when there is no display or no suitable GL.
    explicit SdlWindow(const SdlWindowSettings& settings = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 size() const override;
    void PollEvents(std::vector<PlatformEvent>& outEvents) override;
    // Swaps buffers; picks up a change of Display::vSync() first.
    void Present() override;
    bool hasGlContext() const override { return _glContext != nullptr; }
    void SetTitle(std::string_view title) override;
    float screenDpi() const override;
    bool touchSupported() const override;

    // Whether the context is GLES 3 (phones) rather than desktop GL 3.3 core; shaders pick their header by it.
    bool glesContext() const { return _gles; }
    // For the GL renderer's function loader; null for a name the driver does not know.
    void* GetGlProcAddress(const char* name) const;

private:
    glm::vec2 PointsToPixels() const;
    void ApplyVSync();
    void PushFocus(std::vector<PlatformEvent>& outEvents, bool focused);

    void OpenController(int deviceIndex, std::vector<PlatformEvent>& outEvents);
    void CloseController(std::int64_t instanceId, std::vector<PlatformEvent>& outEvents);

    SDL_Window* _window = nullptr;
    bool _hasControllers = false;
    // Open controllers by their instance id, which stays the same while the controller stays plugged in.
    std::map<std::int64_t, void*> _controllers;
    FingerIndexMap _fingers;
    void* _glContext = nullptr;
    bool _gles = false;
    bool _vSync = false;
    // Phones report focus twice (the app to the foreground, the window's focus); the game hears it once.
    bool _focused = true;
};

} // namespace sf
