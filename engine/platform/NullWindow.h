#pragma once
// A window with no display behind it, for --headless runs and tests: a fixed size, no GL context, and the
// events a test (or a scripted run) queues. SDL's video is never touched.

#include "engine/platform/IWindow.h"

#include <cstdint>
#include <string>

namespace sf
{

class NullWindow final : public IWindow
{
public:
    static constexpr glm::ivec2 kDefaultSize{1280, 720};

    explicit NullWindow(glm::ivec2 size = kDefaultSize);

    glm::ivec2 size() const override { return _size; }
    // Queued events come out in order; a WindowResized takes effect when it is polled, as a real window's would.
    void PollEvents(std::vector<PlatformEvent>& outEvents) override;
    void Present() override { ++_presentCount; }
    bool hasGlContext() const override { return false; }
    void SetTitle(std::string_view title) override { _title = title; }

    // Throws std::invalid_argument for a resize to a size that is not positive.
    void QueueEvent(PlatformEvent event);

    const std::string& title() const { return _title; }
    std::int64_t presentCount() const { return _presentCount; }

private:
    glm::ivec2 _size;
    std::string _title;
    std::vector<PlatformEvent> _queuedEvents;
    std::int64_t _presentCount = 0;
};

} // namespace sf
