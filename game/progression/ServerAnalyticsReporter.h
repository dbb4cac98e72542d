#pragma once
// Where the backend client's analytics go: events and user properties, raised as reports that the analytics
// controller forwards (and tests read).

#include "engine/core/Event.h"
#include "engine/core/Json.h"

#include <string>

namespace sf
{

enum class eServerAnalyticsReportKind
{
    Event,
    UserProperty,
};

struct ServerAnalyticsReport
{
    eServerAnalyticsReportKind kind = eServerAnalyticsReportKind::Event;
    std::string name;
    // The event's properties in order, or {"value": v} for a user property.
    Json properties = Json::object();
};

class ServerAnalyticsReporter
{
public:
    void SendEvent(std::string name, Json properties)
    {
        _analyticsReportedEvent.Raise({eServerAnalyticsReportKind::Event, std::move(name), std::move(properties)});
    }
    void SetUserProperty(std::string name, Json value)
    {
        _analyticsReportedEvent.Raise(
            {eServerAnalyticsReportKind::UserProperty, std::move(name), Json{{"value", std::move(value)}}});
    }

    EventSink<const ServerAnalyticsReport&> analyticsReportedEvent() { return _analyticsReportedEvent.sink(); }

private:
    Event<const ServerAnalyticsReport&> _analyticsReportedEvent;
};

} // namespace sf
