/*
 * Keeps handed-over notifications in a list and, on each update, takes out the due ones, shows
 * them and raises the received event. Showing writes a log line, then runs the notifier found on
 * the PATH if there is one. Cancelling works on the same list, so it has no effect on a
 * notification already taken out.
 */
#include "game/notifications/DesktopNotificationsPlatform.h"

#include "engine/core/DebugEx.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace sf
{

namespace
{

// The notifier on the PATH, or empty.
std::string FindNotifier()
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "notify-send";
        std::error_code error;
        // An empty PATH entry is skipped, and exists with an error code returns false for a folder
        // it can't read instead of throwing.
        if (!folder.empty() && std::filesystem::exists(candidate, error))
            return candidate.string();
    }
    return {};
}

} // namespace

void DesktopNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel)
{
    _channels[channel.id] = channel;
}

GameNotificationPtr DesktopNotificationsPlatform::CreateNotification()
{
    return std::make_shared<GameNotification>();
}

void DesktopNotificationsPlatform::ScheduleNotification(const GameNotificationPtr& notification)
{
    if (notification->group.empty())
        notification->group = _defaultChannel;
    notification->MarkScheduled(true);
    _scheduled.push_back(notification);
}

void DesktopNotificationsPlatform::CancelNotification(std::int32_t id)
{
    // A notification without an id equals no number, so it stays until it falls due or the whole
    // list is cleared.
    std::erase_if(_scheduled, [id](const GameNotificationPtr& n) { return n->id == id; });
}

void DesktopNotificationsPlatform::CancelAllScheduledNotifications()
{
    _scheduled.clear();
}

void DesktopNotificationsPlatform::Update(NotificationTime now)
{
    // Due entries leave the list before the first is shown, so a handler of the event can schedule
    // or cancel without disturbing the loop. A missing delivery time counts as due, and so does a
    // time equal to now.
    std::vector<GameNotificationPtr> due;
    std::erase_if(_scheduled,
                  [&](const GameNotificationPtr& n)
                  {
                      if (n->deliveryTime && *n->deliveryTime > now)
                          return false;
                      due.push_back(n);
                      return true;
                  });
    for (const GameNotificationPtr& notification : due)
    {
        Show(*notification);
        _notificationReceivedEvent.Raise(notification);
    }
}

void DesktopNotificationsPlatform::Show(const GameNotification& notification)
{
    DebugEx::Log("Notification: " + notification.title + " - " + notification.body);
    static const std::string notifier = FindNotifier();
    if (notifier.empty())
        return;
    // Spawned with its arguments as they are: no shell sees the texts.
    std::string app = "--app-name=Saltfire";
    std::string title = notification.title;
    std::string body = notification.body;
    char* argv[] = {const_cast<char*>(notifier.c_str()), app.data(), title.data(), body.data(), nullptr};
    pid_t child = 0;
    // The wait reaps the child so that no zombie process is left; the call returns once the
    // notifier has exited.
    if (posix_spawn(&child, notifier.c_str(), nullptr, nullptr, argv, environ) == 0)
        waitpid(child, nullptr, 0);
}

} // namespace sf
