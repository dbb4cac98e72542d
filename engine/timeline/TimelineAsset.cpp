#include "engine/timeline/TimelineAsset.h"

#include "engine/assets/DocumentLoader.h"

#include <algorithm>

namespace sf
{

TimelineAsset TimelineAsset::FromJson(const Json& json, const std::string& fileName)
{
    auto fail = [&fileName](const std::string& where, const std::string& message)
    { throw ContentError(fileName + ": " + where + (where.empty() ? "" : ": ") + message); };
    if (!json.is_object())
        fail("", "a timeline is an object with a \"duration\" and \"tracks\"");
    if (!json.contains("duration") || !json["duration"].is_number() || json["duration"].get<double>() < 0.0)
        fail("", "\"duration\" must be a number of seconds, 0 or more");

    TimelineAsset asset;
    asset._duration = json["duration"].get<double>();
    if (json.contains("tracks"))
    {
        if (!json["tracks"].is_array())
            fail("", "\"tracks\" must be a list");
        for (const Json& trackJson : json["tracks"])
        {
            const std::string trackWhere = "track " + std::to_string(asset._tracks.size());
            if (!trackJson.is_object())
                fail(trackWhere, "a track is an object with \"markers\"");
            TimelineTrack track;
            track.name = trackJson.value("name", std::string());
            const Json markers = trackJson.value("markers", Json::array());
            if (!markers.is_array())
                fail(trackWhere, "\"markers\" must be a list");
            for (const Json& markerJson : markers)
            {
                const std::string where = trackWhere + ": marker " + std::to_string(track.markers.size());
                if (!markerJson.is_object() || !markerJson.contains("time") || !markerJson["time"].is_number())
                    fail(where, "a marker needs a \"time\" in seconds");
                TimelineMarker marker;
                marker.time = markerJson["time"].get<double>();
                if (marker.time < 0.0 || marker.time > asset._duration)
                    fail(where, "its time lies outside the timeline's duration");
                if (!markerJson.contains("name") || !markerJson["name"].is_string() ||
                    markerJson["name"].get<std::string>().empty())
                    fail(where, "a marker needs a \"name\"");
                marker.name = markerJson["name"].get<std::string>();
                marker.payload = markerJson.value("payload", Json());
                marker.track = static_cast<int>(asset._tracks.size());
                track.markers.push_back(std::move(marker));
            }
            asset._tracks.push_back(std::move(track));
        }
    }
    for (const TimelineTrack& track : asset._tracks)
        asset._markersByTime.insert(asset._markersByTime.end(), track.markers.begin(), track.markers.end());
    std::stable_sort(asset._markersByTime.begin(), asset._markersByTime.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(DocumentLoader& loader, const std::string& key)
{
    const AssetEntry* entry = loader.catalog().Find(key);
    return std::make_shared<const TimelineAsset>(FromJson(loader.Document(key), entry ? entry->path : key));
}

} // namespace sf
