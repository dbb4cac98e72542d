#pragma once
// Reminders scheduled on the device while the player is away. Scheduling arrives with the notifications
// work; until then the reminder and the focus state are only remembered, and nothing reaches the device.

#include "engine/core/Component.h"

namespace sf
{

class TypeRegistry;

// Keeps the device's notification queue in step with whether the app is in front.
class LocalNotificationManager
{
public:
    virtual ~LocalNotificationManager() = default;
    virtual void DoApplicationFocus(bool hasFocus) { _hasFocus = hasFocus; }
    bool hasFocus() const { return _hasFocus; }

private:
    bool _hasFocus = true;
};

class LocalNotificationController : public Component
{
public:
    static void RegisterType(TypeBuilder<LocalNotificationController>& type);

    virtual void SchedulePlayReminder() { _playReminderScheduled = true; }
    virtual void CancelPlayReminder() { _playReminderScheduled = false; }
    bool playReminderScheduled() const { return _playReminderScheduled; }

    virtual LocalNotificationManager& notificationManager() { return _notificationManager; }

private:
    LocalNotificationManager _notificationManager;
    bool _playReminderScheduled = false;
};

void RegisterNotificationComponents(TypeRegistry& registry);

} // namespace sf
