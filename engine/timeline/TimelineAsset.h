#pragma once
// A timeline as content: a duration and tracks of markers, each at a time with a name and a free payload.
//
//   {"duration": 0.5, "tracks": [{"name": "Volley", "markers": [{"time": 0.1, "name": "Fire", "payload": {}}]}]}

#include "engine/core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class DocumentLoader;

struct TimelineMarker
{
    double time = 0.0;
    std::string name;
    // Whatever the receiver of this marker reads; null when none was authored.
    Json payload;
    // The index of its track in the asset.
    int track = 0;
};

struct TimelineTrack
{
    std::string name;
    std::vector<TimelineMarker> markers;
};

class TimelineAsset
{
public:
    // Throws ContentError naming `fileName`, the track and the marker.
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
