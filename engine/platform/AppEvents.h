#pragma once
// Application-wide happenings the platform reports: focus gained or lost, a request to quit.

#include "engine/core/Event.h"

namespace sf
{

struct AppEvents
{
    static Event<bool>& focusChangedEvent()
    {
        static Event<bool> event;
        return event;
    }
    static Event<>& quitRequestedEvent()
    {
        static Event<> event;
        return event;
    }
};

} // namespace sf
