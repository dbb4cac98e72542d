#pragma once
// What the game asks of the screen: its size, the resolution frames are rendered at, the frame rate to
// pace at, and screenshots to write after the next frame is drawn. The window and renderer read it.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace sf
{

class Display
{
public:
    static Display& Get();

    // The whole screen (or window) in pixels, as the window last reported it.
    glm::ivec2 screenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size);

    // The size frames are rendered at before they are scaled to the screen; the screen size until set.
    glm::ivec2 resolution() const { return _resolution.x > 0 ? _resolution : _screenSize; }
    bool fullScreen() const { return _fullScreen; }
    void SetResolution(int width, int height, bool fullScreen);

    // Frames per second the main loop paces a window at; 0 or less runs unpaced.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    bool vSync() const { return _vSync; }
    void SetVSync(bool on) { _vSync = on; }

    // The renderer writes each requested file as a PNG of the next frame it draws.
    void RequestScreenshot(std::string path) { _screenshotRequests.push_back(std::move(path)); }
    std::vector<std::string> TakeScreenshotRequests();

    // Back to the start-up state; for tests and for a second boot in one process.
    void Reset();

private:
    static constexpr glm::ivec2 kDefaultScreenSize{1280, 720};

    glm::ivec2 _screenSize = kDefaultScreenSize;
    glm::ivec2 _resolution{0, 0};
    bool _fullScreen = false;
    int _targetFrameRate = 0;
    bool _vSync = true;
    std::vector<std::string> _screenshotRequests;
};

} // namespace sf
