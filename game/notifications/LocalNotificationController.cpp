/*
 * Turns the game's reminders into notifications and passes them to the manager component on the
 * same game object. Awake finds or adds that manager and initializes it with the channels, so it
 * has to run before anything is scheduled; until then scheduling returns null and cancelling is
 * ignored. Both reminders go through ScheduleNotification, which fills in a notification, hands it
 * to the manager and then sets the reschedule flag on the entry it gets back. Cancelling goes by
 * numeric id.
 */
#include "game/notifications/LocalNotificationController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/content/TextDefs.h"
#include "game/progression/UtcClock.h"

#include <fmt/format.h>

#include <ctime>

namespace sf
{

namespace
{

constexpr const char* kSmallIcon = "icon_small";
constexpr const char* kLargeIcon = "icon_large";

std::tm Local(NotificationTime time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// A text missing from the definitions shows as its own id rather than as an empty notice.
std::string NotificationText(const char* id)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::Notifications, id).value_or(id);
}

} // namespace

std::string FormatLongDate(NotificationTime time)
{
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    // The tm fields index the tables directly, as weekdays count from Sunday = 0 and months from
    // January = 0. Years count from 1900, so 125 prints as 2025.
    const std::tm local = Local(time);
    return fmt::format("{}, {} {}, {}", kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday,
                       local.tm_year + 1900);
}

std::string FormatShortTime(NotificationTime time)
{
    const std::tm local = Local(time);
    // Hours 0 and 12 both leave remainder 0 and must print as 12: 0:05 becomes "12:05 AM", 12:05
    // becomes "12:05 PM" and 13:05 becomes "1:05 PM".
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}:{:02} {}", hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
}

void LocalNotificationController::RegisterType(TypeBuilder<LocalNotificationController>& type)
{
    type.Method("SchedulePlayReminder", &LocalNotificationController::SchedulePlayReminder)
        .Method("CancelPlayReminder", &LocalNotificationController::CancelPlayReminder);
}

std::vector<GameNotificationChannel> LocalNotificationController::Channels()
{
    GameNotificationChannel game{kDefaultChannelId, "Default Game Channel", "Generic notifications"};
    GameNotificationChannel reminder{kReminderChannelId, "Reminder Channel", "Reminder notifications"};
    // The loop runs over pointers so that the settings reach the two locals and not copies of
    // them.
    for (GameNotificationChannel* channel : {&game, &reminder})
    {
        channel->showsBadge = true;
        channel->showLights = false;
        channel->vibrates = true;
        channel->highPriority = false;
        channel->style = eNotificationStyle::Popup;
        channel->privacy = ePrivacyMode::Public;
    }
    // Order matters: the manager makes the first channel of the list its default.
    return {game, reminder};
}

void LocalNotificationController::Awake()
{
    _manager = gameObject().GetComponent<LocalNotificationsManager>();
    if (_manager == nullptr)
        _manager = gameObject().AddComponent<LocalNotificationsManager>();
    // Initialize throws if the manager was already initialized, so nothing else may do it before
    // this.
    _manager->Initialize(Channels());
}

void LocalNotificationController::OnEnable()
{
    if (_manager == nullptr)
        return;
    // Neither needs handling: a notice that fell due in the foreground is simply gone.
    _deliveredConnection = _manager->LocalNotificationDelivered().Subscribe([](const PendingNotification&) {});
    _expiredConnection = _manager->LocalNotificationExpired().Subscribe([](const PendingNotification&) {});
}

void LocalNotificationController::OnDisable()
{
    _deliveredConnection = {};
    _expiredConnection = {};
}

// Cancels the earlier reminder with the same id before queueing the new one, so repeated calls
// push the time back instead of piling up. With reschedule false, a mode that clears on
// foregrounding doesn't store it for the next return.
void LocalNotificationController::SchedulePlayReminder()
{
    ScheduleNotification(NotificationText("NotificationPlayReminderTitle"),
                         NotificationText("NotificationPlayReminderBody"), UtcClock::Now() + kPlayReminderDelay,
                         static_cast<std::int32_t>(eLocalNotificationId::PlayerInactive), 1, false, kDefaultChannelId,
                         kSmallIcon, kLargeIcon, true);
}

void LocalNotificationController::CancelPlayReminder()
{
    CancelPendingNotificationItem(static_cast<std::int32_t>(eLocalNotificationId::PlayerInactive));
}

// Unlike the play reminder, this leaves an earlier chest notice in place and asks to be queued
// again after the app returns, since the chest's ready time still holds then.
void LocalNotificationController::ScheduleChestReady(NotificationTime readyTime)
{
    DebugEx::Log(
        fmt::format("ScheduleChestReady() for time {} {}", FormatLongDate(readyTime), FormatShortTime(readyTime)));
    ScheduleNotification(NotificationText("NotificationChestReadyToOpenTitle"),
                         NotificationText("NotificationChestReadyToOpenBody"), readyTime,
                         static_cast<std::int32_t>(eLocalNotificationId::ChestReady), 1, true, kDefaultChannelId,
                         kSmallIcon, kLargeIcon, false);
}

// The result points into the manager's own storage, so use it at once and don't keep it across
// later calls to the manager. It is null if there is no manager or no notification could be made.
PendingNotification* LocalNotificationController::ScheduleNotification(
    const std::string& title, const std::string& body, NotificationTime deliveryTime, std::optional<std::int32_t> id,
    std::optional<std::int32_t> badgeNumber, bool reschedule, const std::string& channelId,
    const std::string& smallIcon, const std::string& largeIcon, bool overwrite)
{
    if (_manager == nullptr)
        return nullptr;
    // Cancelling must come before the new entry is queued, or it would remove the new one, which
    // carries the same id.
    if (id && overwrite)
        _manager->CancelNotification(*id);
    const GameNotificationPtr notification = _manager->CreateNotification();
    if (notification == nullptr)
        return nullptr;
    notification->title = title;
    notification->body = body;
    notification->group = channelId.empty() ? kDefaultChannelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    notification->id = id;
    if (badgeNumber)
        notification->badgeNumber = badgeNumber;
    PendingNotification* pending = _manager->ScheduleNotification(notification);
    // The manager enters each notification with reschedule false, so the flag can only be set
    // here, through the returned entry.
    if (pending != nullptr)
        pending->reschedule = reschedule;
    return pending;
}

void LocalNotificationController::CancelPendingNotificationItem(std::int32_t notificationId)
{
    if (_manager != nullptr)
        _manager->CancelNotification(notificationId);
}

void LocalNotificationController::CancelPendingNotificationItem(const PendingNotification& itemToCancel)
{
    // An item whose notification has no id can't be looked up and is left alone.
    if (itemToCancel.notification != nullptr && itemToCancel.notification->id)
        CancelPendingNotificationItem(*itemToCancel.notification->id);
}

void LocalNotificationController::DismissAllNotifications()
{
    if (_manager != nullptr)
        _manager->DismissAllNotifications();
}

void LocalNotificationController::DoApplicationFocus(bool hasFocus)
{
    if (_manager != nullptr)
        _manager->DoApplicationFocus(hasFocus);
}

void RegisterNotificationComponents(TypeRegistry& registry)
{
    RegisterNotificationsManagerComponents(registry);
    registry.Register<LocalNotificationController>("LocalNotificationController");
}

} // namespace sf
