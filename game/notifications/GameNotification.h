#pragma once
// A local notification, its delivery channel, and the platform back end that shows them. Delivery times are
// absolute (UTC) time points end to end; only display and the desktop converts them to local time.

#include "engine/core/Event.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

using NotificationTime = std::chrono::system_clock::time_point;

struct GameNotification
{
    std::optional<std::int32_t> id;
    std::string title;
    std::string body;
    std::string subtitle;
    // The channel it is delivered on.
    std::string group;
    std::optional<std::int32_t> badgeNumber;
    bool shouldAutoCancel = false;
    std::optional<NotificationTime> deliveryTime;
    std::string smallIcon;
    std::string largeIcon;

    // Handed to the platform; only the back end sets it.
    bool scheduled() const { return _scheduled; }
    void MarkScheduled(bool value) { _scheduled = value; }

private:
    bool _scheduled = false;
};

using GameNotificationPtr = std::shared_ptr<GameNotification>;

struct PendingNotification
{
    // Queued again after the app returns.
    bool reschedule = false;
    GameNotificationPtr notification;
};

enum class eNotificationStyle
{
    None = 0,
    NoSound = 2,
    Default = 3,
    Popup = 4,
};

enum class ePrivacyMode
{
    Secret = -1,
    Private = 0,
    Public = 1,
};

struct GameNotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = false;
    bool showLights = false;
    bool vibrates = false;
    bool highPriority = false;
    eNotificationStyle style = eNotificationStyle::Default;
    ePrivacyMode privacy = ePrivacyMode::Public;
    std::vector<std::int32_t> vibrationPattern;
};

// What the manager needs of the device's notification service.
class INotificationsPlatform
{
public:
    virtual ~INotificationsPlatform() = default;

    virtual void RegisterChannel(const GameNotificationChannel& channel) = 0;
    virtual void SetDefaultChannel(const std::string& channelId) = 0;
    virtual GameNotificationPtr CreateNotification() = 0;
    // Hands it over and marks it scheduled.
    virtual void ScheduleNotification(const GameNotificationPtr& notification) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    virtual void DismissNotification(std::int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    // Once a frame: a back end that shows notices itself does it here.
    virtual void Update(NotificationTime) {}

    // A scheduled notification was delivered.
    EventSink<GameNotificationPtr> notificationReceivedEvent() { return _notificationReceivedEvent.sink(); }

protected:
    Event<GameNotificationPtr> _notificationReceivedEvent;
};

} // namespace sf
