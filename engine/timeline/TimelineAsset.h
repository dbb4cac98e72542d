#pragma once
// A timeline as content: a duration and tracks. A track holds markers (a time, a kind name and the kind's
// own keys), clips (a start, a duration and a clip kind with its settings) or, on a "Transform" track,
// keyed poses that move the object the track targets.
//
//   {"duration": 4, "tracks": [
//     {"name": "Volley", "markers": [{"time": 0.1, "name": "Fire", "payload": {}}]},
//     {"name": "Halts", "clips": [{"start": 1, "duration": 2, "kind": "TimelineHaltClip", "_haltDuration": 2}]},
//     {"name": "Shots", "kind": "Transform", "target": "CameraBrain",
//      "keys": [{"time": 0, "position": [0, 30, -50], "lookAt": [0, 0, 0]}]}]}
//
// A marker whose name is a registered marker kind carries that kind's notification, read from its own
// keys; other markers are plain names with a free payload.

#include "engine/core/Json.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class DocumentLoader;
class TimelineDirector;
class TimelinePlayable;

// What a marker tells the receivers that know its kind.
class TimelineNotification
{
public:
    virtual ~TimelineNotification() = default;
    virtual int notificationId() const { return 0; }
};

// A clip's authored settings; each kind makes the behaviour one director plays it with.
class TimelineClipAsset
{
public:
    virtual ~TimelineClipAsset() = default;
    virtual std::unique_ptr<TimelinePlayable> CreatePlayable(TimelineDirector& director) const = 0;
};

struct TimelineMarker
{
    double time = 0.0;
    std::string name;
    // Whatever the receiver of this marker reads; null when none was authored.
    Json payload;
    // Set when `name` is a registered marker kind.
    std::shared_ptr<const TimelineNotification> notification;
    // The index of its track in the asset.
    int track = 0;
};

struct TimelineClip
{
    double start = 0.0;
    double duration = 0.0;
    std::string kind;
    std::shared_ptr<const TimelineClipAsset> asset;
    int track = 0;

    double end() const { return start + duration; }
};

// A pose on a Transform track: the target stands at `position` looking at `lookAt`.
struct TimelinePoseKey
{
    double time = 0.0;
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
};

struct TimelineTrack
{
    static constexpr const char* kTransformKind = "Transform";

    std::string name;
    std::string kind;
    // The name of the object the track drives, resolved by the director that plays it.
    std::string target;
    std::vector<TimelineMarker> markers;
    std::vector<TimelineClip> clips;
    // By time, on Transform tracks only.
    std::vector<TimelinePoseKey> keys;
};

class TimelineAsset
{
public:
    // Throws ContentError naming `fileName`, the track and the marker or clip.
    static TimelineAsset FromJson(const Json& json, const std::string& fileName);
    static std::shared_ptr<const TimelineAsset> Load(DocumentLoader& loader, const std::string& key);

    double duration() const { return _duration; }
    const std::vector<TimelineTrack>& tracks() const { return _tracks; }
    // Every marker of every track by time; equal times keep track order, then authored order.
    const std::vector<TimelineMarker>& markersByTime() const { return _markersByTime; }

private:
    double _duration = 0.0;
    std::vector<TimelineTrack> _tracks;
    std::vector<TimelineMarker> _markersByTime;
};

} // namespace sf
