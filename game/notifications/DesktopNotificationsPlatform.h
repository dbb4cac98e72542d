#pragma once
// The desktop's notification back end: it keeps what it was handed and, once a frame, shows each one that
// has fallen due through the desktop's notifier (notify-send) where there is one, or as a log line
// otherwise. It only shows while the game runs; the manager's store carries them over a restart.

#include "game/notifications/GameNotification.h"

#include <map>
#include <string>
#include <vector>

namespace sf
{

class DesktopNotificationsPlatform final : public INotificationsPlatform
{
public:
    void RegisterChannel(const GameNotificationChannel& channel) override;
    void SetDefaultChannel(const std::string& channelId) override { _defaultChannel = channelId; }
    GameNotificationPtr CreateNotification() override;
    void ScheduleNotification(const GameNotificationPtr& notification) override;
    void CancelNotification(std::int32_t id) override;
    void DismissNotification(std::int32_t) override {}
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override {}
    void OnForeground() override {}
    void OnBackground() override {}
    void Update(NotificationTime now) override;

    const std::vector<GameNotificationPtr>& scheduled() const { return _scheduled; }

private:
    void Show(const GameNotification& notification);

    std::map<std::string, GameNotificationChannel> _channels;
    std::string _defaultChannel;
    std::vector<GameNotificationPtr> _scheduled;
};

} // namespace sf
