#pragma once
// The game's marker kinds. Each is a marker's name in a timeline document, its keys beside "time":
//
//   {"time": 0.6, "name": "TimelineIdMarker", "_triggerId": "RequestSpawn"}
//   {"time": 2.0, "name": "TimelineItemSpawnMarker", "_itemSpawnPoint": "SpawnPointItemGoldPile"}
//   {"time": 0.0, "name": "TimelineWeaponTriggerMarker", "_weaponTriggers": ["Barrel"]}
//   {"time": 0.1, "name": "TimelineWeaponAimerPauseMarker", "_isPaused": false, "_weaponAimers": ["Turret"]}
//
// Objects are named, and the director's receiver resolves each name on the object that plays the timeline.

#include "engine/timeline/TimelineAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class TimelineKinds;

class TimelineIdMarker final : public TimelineNotification
{
public:
    static constexpr const char* kKind = "TimelineIdMarker";
    explicit TimelineIdMarker(std::string triggerId) : _triggerId(std::move(triggerId)) {}
    const std::string& triggerId() const { return _triggerId; }

private:
    std::string _triggerId;
};

class TimelineItemSpawnMarker final : public TimelineNotification
{
public:
    static constexpr const char* kKind = "TimelineItemSpawnMarker";
    explicit TimelineItemSpawnMarker(std::string itemSpawnPoint) : _itemSpawnPoint(std::move(itemSpawnPoint)) {}
    const std::string& itemSpawnPoint() const { return _itemSpawnPoint; }

private:
    std::string _itemSpawnPoint;
};

class TimelineWeaponTriggerMarker final : public TimelineNotification
{
public:
    static constexpr const char* kKind = "TimelineWeaponTriggerMarker";
    explicit TimelineWeaponTriggerMarker(std::vector<std::string> weaponTriggers)
        : _weaponTriggers(std::move(weaponTriggers))
    {
    }
    const std::vector<std::string>& weaponTriggers() const { return _weaponTriggers; }

private:
    std::vector<std::string> _weaponTriggers;
};

class TimelineWeaponAimerPauseMarker final : public TimelineNotification
{
public:
    static constexpr const char* kKind = "TimelineWeaponAimerPauseMarker";
    TimelineWeaponAimerPauseMarker(bool isPaused, std::vector<std::string> weaponAimers)
        : _isPaused(isPaused), _weaponAimers(std::move(weaponAimers))
    {
    }
    bool isPaused() const { return _isPaused; }
    const std::vector<std::string>& weaponAimers() const { return _weaponAimers; }

private:
    bool _isPaused;
    std::vector<std::string> _weaponAimers;
};

// The notification of `marker` when it is of kind T, else null.
template <typename T> const T* TimelineNotificationAs(const TimelineMarker& marker)
{
    return dynamic_cast<const T*>(marker.notification.get());
}

void AddTimelineMarkerKinds(TimelineKinds& kinds);

} // namespace sf
