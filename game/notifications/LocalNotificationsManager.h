#pragma once
// Sits between the reminder logic and the device's notification service. In the foreground timed
// notifications wait in a queue and those falling due expire quietly; going to the background hands what is
// still pending to the platform, numbers the badges and stores what was handed over; coming back cancels
// it, reads the store and queues again what is marked to be rescheduled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/notifications/GameNotification.h"
#include "game/notifications/NotificationStore.h"

#include <chrono>
#include <memory>
#include <vector>

namespace sf
{

class TypeRegistry;

class LocalNotificationsManager : public Component
{
public:
    // Bit flags.
    enum class eOperatingMode
    {
        NoQueue = 0,
        Queue = 1,
        ClearOnForegrounding = 2,
        RescheduleAfterClearing = 4,
        QueueAndClear = 3,
        QueueClearAndReschedule = 7,
    };

    static constexpr std::chrono::seconds MinimumNotificationTime{2};
    static constexpr const char* DefaultFilename = "notifications.bin";

    static void RegisterType(TypeBuilder<LocalNotificationsManager>& type);

    EventSink<const PendingNotification&> LocalNotificationDelivered() { return _delivered.sink(); }
    EventSink<const PendingNotification&> LocalNotificationExpired() { return _expired.sink(); }

    // Before Initialize: the back end and the store to use instead of the desktop's and the file.
    void SetPlatform(std::unique_ptr<INotificationsPlatform> platform) { _platform = std::move(platform); }
    void SetStore(std::unique_ptr<INotificationStore> store) { _serializer = std::move(store); }
    void SetMode(eOperatingMode mode) { _mode = mode; }

    // Once; throws std::logic_error "NotificationsManager already initialized." on a second call.
    void Initialize(const std::vector<GameNotificationChannel>& channels);
    bool initialized() const { return _initialized; }

    // Every call below throws std::logic_error "Must call Initialize() first." before Initialize, and does
    // nothing more without a platform.
    GameNotificationPtr CreateNotification();
    // Null for an empty notification.
    PendingNotification* ScheduleNotification(const GameNotificationPtr& notification);
    void CancelNotification(std::int32_t notificationId);
    void DismissNotification(std::int32_t notificationId);
    void DismissAllNotifications();
    void CancelAllNotifications();
    PendingNotification* GetNotification(std::optional<std::int32_t> notificationId);

    void DoApplicationFocus(bool hasFocus);

    INotificationsPlatform* platform() const { return _platform.get(); }
    const std::vector<PendingNotification>& pendingNotifications() const { return _pendingNotifications; }
    bool inForeground() const { return _inForeground; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool Has(eOperatingMode flags) const;
    void CheckInitialized() const;
    void OnNotificationReceived(const GameNotificationPtr& notification);
    void OnForegrounding();
    void OnBackgrounding();

    eOperatingMode _mode = eOperatingMode::QueueClearAndReschedule;
    bool _autoBadging = true;
    std::unique_ptr<INotificationsPlatform> _platform;
    std::vector<PendingNotification> _pendingNotifications;
    // What ScheduleNotification returns for one handed over at once.
    PendingNotification _scheduledNow;
    bool _initialized = false;
    std::unique_ptr<INotificationStore> _serializer;
    bool _inForeground = true;
    ScopedConnection _receivedConnection;
    Event<const PendingNotification&> _delivered;
    Event<const PendingNotification&> _expired;
};

// "yyMMddHHmmssffffff" of the local time, FNV-1a hashed, masked to a positive int32.
std::int32_t GenerateNotificationId(NotificationTime now);

void RegisterNotificationsManagerComponents(TypeRegistry& registry);

} // namespace sf
