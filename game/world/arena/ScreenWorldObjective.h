#pragma once
// A goal of an arena phase (sink these ships, collect those items, reach a score, pick a perk) that
// reports when it is met. The objective-complete activator on the same object switches it and listens.
// A kind overrides Activate and Deactivate to start and stop watching, and calls Complete.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sf
{

class ScreenWorldObjective : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjective>& type);

    EventSink<ScreenWorldObjective&> completeEvent() { return _completeEvent.sink(); }

    virtual void Activate() { _isActive = true; }
    virtual void Deactivate() { _isActive = false; }
    // Raises completeEvent; a kind may report again later (a score raised further), listeners count it once.
    void Complete() { _completeEvent.Raise(*this); }

    bool isActive() const { return _isActive; }

protected:
    bool _isActive = false;

private:
    Event<ScreenWorldObjective&> _completeEvent;
};

} // namespace sf
