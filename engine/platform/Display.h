#pragma once
// What the game asks of the screen: its size, the part of it the device leaves clear, the resolution frames
// are rendered at, the frame rate to pace at, and screenshots to write after the next frame is drawn. The
// window and renderer read it.

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

// Edges of the screen the device keeps for itself (a notch, rounded corners, a home bar), in screen pixels.
struct SafeAreaInsets
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const SafeAreaInsets&) const = default;
};

// The part of the screen nothing covers, in screen pixels, +y down.
struct ScreenRect
{
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    glm::ivec2 size() const { return max - min; }
};

// Reads a simulated phone's insets: "L,T,R,B" in pixels, or "notch" for a landscape phone's notch side and
// home bar on a screen of `screen` pixels. Empty with `outError` set when the text is neither.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text, glm::ivec2 screen, std::string& outError);

class Display
{
public:
    static Display& Get();

    // The whole screen (or window) in pixels, as the window last reported it.
    glm::ivec2 screenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size);

    // What the window reports the device keeps (nothing on a desktop), or a simulated phone's.
    SafeAreaInsets safeAreaInsets() const { return _safeAreaInsets; }
    void SetSafeAreaInsets(SafeAreaInsets insets) { _safeAreaInsets = insets; }
    // The screen less its insets; insets wider than the screen leave at least its middle pixel.
    ScreenRect safeArea() const;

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
    SafeAreaInsets _safeAreaInsets;
    glm::ivec2 _resolution{0, 0};
    bool _fullScreen = false;
    int _targetFrameRate = 0;
    bool _vSync = true;
    std::vector<std::string> _screenshotRequests;
};

} // namespace sf
