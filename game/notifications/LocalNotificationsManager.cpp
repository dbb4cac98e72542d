/*
 * Queues notifications while the app is in front and hands them to the platform when it goes to
 * the back, saving what must survive to a store. Coming back to the front rebuilds the queue from
 * that store, and the operating mode decides what is cleared and what is queued again. Initialize
 * must come first: it sets up the platform, the event connection and the store, then does a first
 * foregrounding. Update, called while running, drives the platform and drops queued entries whose
 * time has passed. Platform and queue entries are matched by notification id.
 */
#include "game/notifications/LocalNotificationsManager.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformPaths.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/notifications/DesktopNotificationsPlatform.h"
#include "game/progression/UtcClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace sf
{

// The match is exact, including case. On an unknown name it returns false and leaves the output as
// it was.
bool EnumFromText(std::string_view text, LocalNotificationsManager::eOperatingMode& out)
{
    using eMode = LocalNotificationsManager::eOperatingMode;
    static constexpr std::pair<std::string_view, eMode> kNames[] = {
        {"NoQueue", eMode::NoQueue},
        {"Queue", eMode::Queue},
        {"ClearOnForegrounding", eMode::ClearOnForegrounding},
        {"RescheduleAfterClearing", eMode::RescheduleAfterClearing},
        {"QueueAndClear", eMode::QueueAndClear},
        {"QueueClearAndReschedule", eMode::QueueClearAndReschedule}};
    for (const auto& [name, mode] : kNames)
        if (name == text)
        {
            out = mode;
            return true;
        }
    return false;
}

void LocalNotificationsManager::RegisterType(TypeBuilder<LocalNotificationsManager>& type)
{
    type.Field("_mode", &LocalNotificationsManager::_mode, "when notifications queue, clear and come back")
        .Field("_autoBadging", &LocalNotificationsManager::_autoBadging, "number the badges of scheduled ones");
}

// Writes the local date and time down to the microsecond as digits and hashes them with 32-bit
// FNV-1a. For 23 December 2025, 08:40:05.001234, the text is "251223084005001234". The same
// microsecond gives the same id, so uniqueness rests on calls being apart in time.
std::int32_t GenerateNotificationId(NotificationTime now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    const std::string text = fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", local.tm_year % 100, local.tm_mon + 1,
                                         local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, micros);
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        // Unsigned, so that overflow wraps as the hash needs; with a signed type it would be
        // undefined.
        hash *= 16777619u;
    }
    // Dropping the top bit keeps the id from being negative.
    return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

// True only if every bit of the flags is set in the mode, so a combined value asks for all its
// parts at once.
bool LocalNotificationsManager::Has(eOperatingMode flags) const
{
    const int mask = static_cast<int>(flags);
    return (static_cast<int>(_mode) & mask) == mask;
}

void LocalNotificationsManager::CheckInitialized() const
{
    if (!_initialized)
        throw std::logic_error("Must call Initialize() first.");
}

void LocalNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels)
{
    if (_initialized)
        throw std::logic_error("NotificationsManager already initialized.");
    // Set before the rest because the foregrounding at the end may call ScheduleNotification,
    // which throws while this is false.
    _initialized = true;
    // A platform or store that is already in place is kept; the desktop one and the default file
    // are used otherwise.
    if (_platform == nullptr)
        _platform = std::make_unique<DesktopNotificationsPlatform>();
    for (const GameNotificationChannel& channel : channels)
        _platform->RegisterChannel(channel);
    if (!channels.empty())
        _platform->SetDefaultChannel(channels.front().id);
    _pendingNotifications.clear();
    _receivedConnection = _platform->notificationReceivedEvent().Subscribe(
        [this](const GameNotificationPtr& notification) { OnNotificationReceived(notification); });
    if (_serializer == nullptr)
        _serializer = std::make_unique<NotificationFileStore>(PlatformPaths::persistentDataPath() / DefaultFilename);
    // Has to be last: it calls the platform and loads from the store, and both must exist by now.
    OnForegrounding();
}

GameNotificationPtr LocalNotificationsManager::CreateNotification()
{
    CheckInitialized();
    return _platform != nullptr ? _platform->CreateNotification() : nullptr;
}

// The returned entry starts with reschedule false, and the caller may change it. It lives in the
// queue or in a single slot, so the next schedule call can move or overwrite it.
PendingNotification* LocalNotificationsManager::ScheduleNotification(const GameNotificationPtr& notification)
{
    CheckInitialized();
    if (_platform == nullptr || notification == nullptr)
        return nullptr;
    // Without queueing, or without a time to wait for, the notification goes straight to the
    // platform and is not added to the queue, so GetNotification won't find it.
    if (!Has(eOperatingMode::Queue) || !notification->deliveryTime)
    {
        _platform->ScheduleNotification(notification);
        _scheduledNow = PendingNotification{false, notification};
        return &_scheduledNow;
    }
    // Queued entries need an id, as cancelling, lookup and delivery find them by it.
    if (!notification->id)
        notification->id = GenerateNotificationId(UtcClock::Now());
    _pendingNotifications.push_back({false, notification});
    return &_pendingNotifications.back();
}

void LocalNotificationsManager::CancelNotification(std::int32_t notificationId)
{
    CheckInitialized();
    if (_platform == nullptr)
        return;
    // It may be with the platform, in the queue or both, so both are asked. In the queue the first
    // match is removed.
    _platform->CancelNotification(notificationId);
    const auto found = std::find_if(_pendingNotifications.begin(), _pendingNotifications.end(),
                                    [notificationId](const PendingNotification& pending)
                                    { return pending.notification->id == notificationId; });
    if (found != _pendingNotifications.end())
        _pendingNotifications.erase(found);
}

void LocalNotificationsManager::DismissNotification(std::int32_t notificationId)
{
    CheckInitialized();
    if (_platform != nullptr)
        _platform->DismissNotification(notificationId);
}

void LocalNotificationsManager::DismissAllNotifications()
{
    CheckInitialized();
    if (_platform != nullptr)
        _platform->DismissAllDisplayedNotifications();
}

void LocalNotificationsManager::CancelAllNotifications()
{
    CheckInitialized();
    if (_platform == nullptr)
        return;
    _platform->CancelAllScheduledNotifications();
    _pendingNotifications.clear();
}

// An empty id matches only an entry that has no id itself. The pointer is good until the queue
// next changes.
PendingNotification* LocalNotificationsManager::GetNotification(std::optional<std::int32_t> notificationId)
{
    CheckInitialized();
    if (_platform == nullptr)
        return nullptr;
    const auto found = std::find_if(_pendingNotifications.begin(), _pendingNotifications.end(),
                                    [notificationId](const PendingNotification& pending)
                                    { return pending.notification->id == notificationId; });
    return found != _pendingNotifications.end() ? &*found : nullptr;
}

void LocalNotificationsManager::Update()
{
    if (_platform == nullptr)
        return;
    const NotificationTime now = UtcClock::Now();
    // The platform goes first so that what it shows now leaves the queue as delivered before the
    // sweep below could count it as expired.
    _platform->Update(now);
    if (!Has(eOperatingMode::Queue))
        return;
    // Runs from the back so that erasing an entry doesn't shift those still to be checked.
    for (auto i = static_cast<std::ptrdiff_t>(_pendingNotifications.size()) - 1; i >= 0; --i)
    {
        const auto& time = _pendingNotifications[i].notification->deliveryTime;
        // An entry due exactly now is kept for a later frame; it expires once its time is strictly
        // past.
        if (!time || *time >= now)
            continue;
        // Copied, as the queue's own entry is gone by the time the event is raised.
        const PendingNotification expired = _pendingNotifications[i];
        _pendingNotifications.erase(_pendingNotifications.begin() + i);
        _expired.Raise(expired);
    }
}

// While the app is in the background the entry stays queued and no event is raised; the next
// foregrounding rebuilds the queue anyway.
void LocalNotificationsManager::OnNotificationReceived(const GameNotificationPtr& notification)
{
    if (!_inForeground || notification == nullptr)
        return;
    const auto found = std::find_if(_pendingNotifications.begin(), _pendingNotifications.end(),
                                    [&notification](const PendingNotification& pending)
                                    { return pending.notification->id == notification->id; });
    if (found == _pendingNotifications.end())
        return;
    const PendingNotification delivered = *found;
    _pendingNotifications.erase(found);
    _delivered.Raise(delivered);
}

void LocalNotificationsManager::DoApplicationFocus(bool hasFocus)
{
    if (!_initialized || _platform == nullptr)
        return;
    if (hasFocus)
        OnForegrounding();
    else
        OnBackgrounding();
}

// The steps build on each other: drop what is due too soon, number the badges, hand over to the
// platform, then save. Saving looks at the scheduled mark, which the platform sets during the
// handover.
void LocalNotificationsManager::OnBackgrounding()
{
    _inForeground = false;
    _platform->OnBackground();
    if (Has(eOperatingMode::Queue))
    {
        const NotificationTime now = UtcClock::Now();
        for (auto i = static_cast<std::ptrdiff_t>(_pendingNotifications.size()) - 1; i >= 0; --i)
        {
            const GameNotification& n = *_pendingNotifications[i].notification;
            // The difference is negative for an overdue entry, so those go too. One that is
            // exactly the minimum time away is kept.
            if (!n.scheduled() && n.deliveryTime && *n.deliveryTime - now < MinimumNotificationTime)
                _pendingNotifications.erase(_pendingNotifications.begin() + i);
        }

        // One badge number set by a caller, even zero, turns automatic numbering off for the whole
        // queue.
        const bool anyBadge = std::any_of(_pendingNotifications.begin(), _pendingNotifications.end(),
                                          [](const PendingNotification& p) { return p.notification->badgeNumber; });
        const bool numbered = !anyBadge && _autoBadging;
        if (numbered)
        {
            // Earliest first, untimed entries last, and equal times keep their order. Entries due
            // at 9:00, at 8:00 and with no time end up as 8:00 with badge 1, 9:00 with badge 2 and
            // the untimed one without a number.
            std::stable_sort(_pendingNotifications.begin(), _pendingNotifications.end(),
                             [](const PendingNotification& a, const PendingNotification& b)
                             {
                                 const auto& ta = a.notification->deliveryTime;
                                 const auto& tb = b.notification->deliveryTime;
                                 if (!ta || !tb)
                                     return ta.has_value() && !tb.has_value();
                                 return *ta < *tb;
                             });
            std::int32_t badge = 1;
            for (PendingNotification& pending : _pendingNotifications)
                if (pending.notification->deliveryTime && !pending.notification->scheduled())
                    pending.notification->badgeNumber = badge++;
        }

        // Entries already marked as scheduled are skipped, so going to the background twice
        // doesn't hand them over twice.
        for (auto i = static_cast<std::ptrdiff_t>(_pendingNotifications.size()) - 1; i >= 0; --i)
            if (!_pendingNotifications[i].notification->scheduled())
                _platform->ScheduleNotification(_pendingNotifications[i].notification);

        // The platform keeps the numbers it received.
        if (numbered)
            for (PendingNotification& pending : _pendingNotifications)
                if (pending.notification->deliveryTime)
                    pending.notification->badgeNumber = 0;
    }

    std::vector<PendingNotification> stored;
    for (const PendingNotification& pending : _pendingNotifications)
    {
        const GameNotification& n = *pending.notification;
        if (Has(eOperatingMode::ClearOnForegrounding))
        {
            // In the clearing modes the platform's schedule is wiped on return, so just the
            // entries that asked to come back are stored: a chest notice qualifies, the play
            // reminder does not.
            if (Has(eOperatingMode::RescheduleAfterClearing) && pending.reschedule && n.scheduled() && n.deliveryTime)
                stored.push_back(pending);
        }
        else if (n.scheduled())
            stored.push_back(pending);
    }
    // Called even with an empty list, so that the store reflects the present queue.
    _serializer->Save(stored);
}

// The store is the source of the new queue, so entries that were not saved on the way to the
// background are gone after this.
void LocalNotificationsManager::OnForegrounding()
{
    _pendingNotifications.clear();
    _inForeground = true;
    _platform->OnForeground();
    const std::vector<PendingNotification> stored = _serializer->Load();
    const NotificationTime now = UtcClock::Now();
    if (Has(eOperatingMode::ClearOnForegrounding))
    {
        _platform->CancelAllScheduledNotifications();
        if (!Has(eOperatingMode::RescheduleAfterClearing))
            return;
        for (const PendingNotification& pending : stored)
        {
            const GameNotificationPtr& n = pending.notification;
            // A notification due at or before this moment is not brought back.
            if (!n->deliveryTime || *n->deliveryTime <= now)
                continue;
            // Cancelled with the platform, so it is handed over again next time.
            n->MarkScheduled(false);
            if (PendingNotification* queued = ScheduleNotification(n))
                queued->reschedule = true;
        }
        return;
    }
    // The platform was not cleared in this mode, so future entries just return to the queue, with
    // their stored flags, and are not scheduled here.
    for (const PendingNotification& pending : stored)
        if (pending.notification->deliveryTime && *pending.notification->deliveryTime > now)
            _pendingNotifications.push_back(pending);
}

void LocalNotificationsManager::OnDestroy()
{
    // The connection is dropped before the platform, which owns the event it belongs to. The
    // component still counts as initialized afterwards, which is why the other methods test the
    // platform for null.
    _receivedConnection = {};
    _platform.reset();
    _inForeground = false;
}

void RegisterNotificationsManagerComponents(TypeRegistry& registry)
{
    registry.Register<LocalNotificationsManager>("LocalNotificationsManager");
}

} // namespace sf
