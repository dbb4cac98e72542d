/*
 * Simulates a window from a queue of events: they wait in QueueEvent and are handed over, applied
 * and published by the next poll.
 */
#include "engine/platform/NullWindow.h"

#include "engine/platform/Display.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace sf
{
namespace
{

void CheckSize(glm::ivec2 size)
{
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("a window needs a positive size, not " + std::to_string(size.x) + " x " +
                                    std::to_string(size.y));
}

} // namespace

NullWindow::NullWindow(glm::ivec2 size) : _size(size)
{
    // Checked before Display is touched, so a refused size leaves the shared screen size as it
    // was.
    CheckSize(size);
    Display::Get().SetScreenSize(size);
}

void NullWindow::PollEvents(std::vector<PlatformEvent>& outEvents)
{
    outEvents.clear();
    // The swap empties the queue before publishing, so an event queued by a handler waits for the
    // next poll.
    outEvents.swap(_queuedEvents);
    for (const PlatformEvent& event : outEvents)
    {
        if (event.type == ePlatformEventType::WindowResized)
            _size = event.size;
    }
    // Published last, so handlers that ask this window for its size see the new one.
    PublishToApp(outEvents);
}

void NullWindow::QueueEvent(PlatformEvent event)
{
    // Refused here rather than at poll time, so the test that queued it sees the fault.
    if (event.type == ePlatformEventType::WindowResized)
        CheckSize(event.size);
    _queuedEvents.push_back(std::move(event));
}

} // namespace sf
