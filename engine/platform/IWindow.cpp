/*
 * Forwards the polled events that matter to the whole program, sending sizes to Display and focus
 * and quit to AppEvents; the list itself is left unchanged for the input code.
 */
#include "engine/platform/IWindow.h"

#include "engine/platform/AppEvents.h"
#include "engine/platform/Display.h"

namespace sf
{

void IWindow::PublishToApp(const std::vector<PlatformEvent>& events)
{
    for (const PlatformEvent& event : events)
    {
        switch (event.type)
        {
        case ePlatformEventType::WindowResized:
            // With several resizes in one batch, the last one stands.
            Display::Get().SetScreenSize(event.size);
            break;
        case ePlatformEventType::FocusGained:
            AppEvents::focusChangedEvent().Raise(true);
            break;
        case ePlatformEventType::FocusLost:
            AppEvents::focusChangedEvent().Raise(false);
            break;
        case ePlatformEventType::Quit:
            AppEvents::quitRequestedEvent().Raise();
            break;
        default:
            break;
        }
    }
}

} // namespace sf
