#pragma once
// Where the manager keeps what it handed to the platform while the app was away: a JSON file of its own,
// replaced atomically. A missing, truncated or unreadable file reads as an empty list with a warning, so a
// bad file never blocks start-up.

#include "game/notifications/GameNotification.h"

#include <filesystem>
#include <vector>

namespace sf
{

class INotificationStore
{
public:
    virtual ~INotificationStore() = default;
    // Replaces the stored list.
    virtual void Save(const std::vector<PendingNotification>& notifications) = 0;
    virtual std::vector<PendingNotification> Load() = 0;
};

class NotificationFileStore final : public INotificationStore
{
public:
    explicit NotificationFileStore(std::filesystem::path file) : _file(std::move(file)) {}

    const std::filesystem::path& file() const { return _file; }
    void Save(const std::vector<PendingNotification>& notifications) override;
    std::vector<PendingNotification> Load() override;

private:
    std::filesystem::path _file;
};

} // namespace sf
