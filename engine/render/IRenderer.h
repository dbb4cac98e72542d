#pragma once
// Draws a world's cameras each frame and answers Display's screenshot requests: the GL renderer in a
// window, the null renderer headless. The main loop calls Render after the world's Tick and before the
// window's Present.

#include <cstddef>
#include <cstdint>

namespace sf
{

class World;

class IRenderer
{
public:
    virtual ~IRenderer() = default;

    // Draws one frame at Display's resolution, then writes (or, headless, refuses) every screenshot
    // requested before it.
    virtual void Render(const World& world) = 0;

    std::int64_t frameCount() const { return _frameCount; }
    // What the last frame drew (or, headless, would have drawn).
    std::size_t lastDrawItemCount() const { return _lastDrawItemCount; }
    std::size_t lastCameraCount() const { return _lastCameraCount; }
    // Draw calls the last frame issued; none headless.
    std::size_t lastDrawCallCount() const { return _lastDrawCallCount; }

protected:
    void CountFrame(std::size_t cameras, std::size_t drawItems, std::size_t drawCalls = 0)
    {
        ++_frameCount;
        _lastCameraCount = cameras;
        _lastDrawItemCount = drawItems;
        _lastDrawCallCount = drawCalls;
    }

private:
    std::int64_t _frameCount = 0;
    std::size_t _lastDrawItemCount = 0;
    std::size_t _lastCameraCount = 0;
    std::size_t _lastDrawCallCount = 0;
};

} // namespace sf
