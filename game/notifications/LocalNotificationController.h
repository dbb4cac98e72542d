#pragma once
// The app's own notifications: the two channels, the play reminder a day after the player leaves, and the
// chest-ready notice when a star-system chest finishes unlocking. Lives with its manager on the template
// the App instantiates.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/notifications/LocalNotificationsManager.h"

#include <chrono>
#include <optional>
#include <string>

namespace sf
{

class TypeRegistry;

class LocalNotificationController : public Component
{
public:
    enum class eLocalNotificationId
    {
        PlayerInactive = 1,
        ChestReady = 2,
    };

    static constexpr const char* kDefaultChannelId = "game_channel0";
    static constexpr const char* kReminderChannelId = "reminder_channel1";
    static constexpr std::chrono::hours kPlayReminderDelay{24};

    static void RegisterType(TypeBuilder<LocalNotificationController>& type);
    static std::vector<GameNotificationChannel> Channels();

    // Virtual so that the app's focus order can be watched.
    virtual void SchedulePlayReminder();
    virtual void CancelPlayReminder();
    void ScheduleChestReady(NotificationTime readyTime);
    PendingNotification* ScheduleNotification(const std::string& title, const std::string& body,
                                              NotificationTime deliveryTime, std::optional<std::int32_t> id,
                                              std::optional<std::int32_t> badgeNumber, bool reschedule,
                                              const std::string& channelId, const std::string& smallIcon,
                                              const std::string& largeIcon, bool overwrite);
    void CancelPendingNotificationItem(std::int32_t notificationId);
    void CancelPendingNotificationItem(const PendingNotification& itemToCancel);
    void DismissAllNotifications();
    virtual void DoApplicationFocus(bool hasFocus);

    // Null before Awake.
    LocalNotificationsManager* manager() const { return _manager; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LocalNotificationsManager* _manager = nullptr;
    ScopedConnection _deliveredConnection;
    ScopedConnection _expiredConnection;
};

// "Tuesday, December 23, 2025" and "8:40 AM" of a time in the local zone, by hand so that no installed
// locale is needed.
std::string FormatLongDate(NotificationTime time);
std::string FormatShortTime(NotificationTime time);

void RegisterNotificationComponents(TypeRegistry& registry);

} // namespace sf
