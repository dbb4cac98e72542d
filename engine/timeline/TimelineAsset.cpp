/*
 * Turns a timeline's JSON document into a TimelineAsset, checking each part as it reads it. The
 * duration comes first because marker and clip times are held against it; then each track is read
 * with its markers, clips and keys, and at the end all markers are merged into one list in time
 * order. The first broken rule throws a ContentError that names the file and the place, so a
 * caller gets a complete asset or none. Track, clip and marker kinds are looked up in the shared
 * TimelineKinds, so they must be registered before a timeline that uses them is loaded.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/timeline/TimelineKinds.h"

#include <algorithm>

namespace sf
{

namespace
{

[[noreturn]] void Fail(const std::string& fileName, const std::string& where, const std::string& message)
{
    // Gives "file: track 2: clip 0: message", or "file: message" when the fault belongs to the
    // whole document.
    throw ContentError(fileName + ": " + where + (where.empty() ? "" : ": ") + message);
}

bool IsSeconds(const Json& json, const char* key)
{
    // The key is looked for first, because reading a missing key of a const object is not allowed.
    return json.contains(key) && json[key].is_number();
}

// The caller must already have checked that the key is there.
glm::vec3 ReadVector(const Json& json, const char* key, const std::string& fileName, const std::string& where)
{
    const Json& value = json[key];
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
        Fail(fileName, where, std::string("\"") + key + "\" must be a list of three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

} // namespace

TimelineAsset TimelineAsset::FromJson(const Json& json, const std::string& fileName)
{
    if (!json.is_object())
        Fail(fileName, "", "a timeline is an object with a \"duration\" and \"tracks\"");
    // A duration of 0 is allowed; such a timeline can hold markers at time 0 but no clips, since a
    // clip must last longer than 0.
    if (!IsSeconds(json, "duration") || json["duration"].get<double>() < 0.0)
        Fail(fileName, "", "\"duration\" must be a number of seconds, 0 or more");

    const TimelineKinds& kinds = TimelineKinds::Shared();
    TimelineAsset asset;
    asset._duration = json["duration"].get<double>();
    const Json tracks = json.value("tracks", Json::array());
    if (!tracks.is_array())
        Fail(fileName, "", "\"tracks\" must be a list");
    for (const Json& trackJson : tracks)
    {
        // The track is appended at the end of this loop, so the current size is the index it will
        // have. Its markers and clips carry that index to find their way back.
        const int trackIndex = static_cast<int>(asset._tracks.size());
        const std::string trackWhere = "track " + std::to_string(trackIndex);
        if (!trackJson.is_object())
            Fail(fileName, trackWhere, "a track is an object with \"markers\", \"clips\" or \"keys\"");
        TimelineTrack track;
        track.name = trackJson.value("name", std::string());
        track.kind = trackJson.value("kind", std::string());
        track.target = trackJson.value("target", std::string());
        // The Transform kind is built in and not looked up, and a track may also have no kind at
        // all.
        if (!track.kind.empty() && track.kind != TimelineTrack::kTransformKind && !kinds.HasTrackKind(track.kind))
            Fail(fileName, trackWhere, "unknown track kind \"" + track.kind + "\"");

        const Json markers = trackJson.value("markers", Json::array());
        if (!markers.is_array())
            Fail(fileName, trackWhere, "\"markers\" must be a list");
        for (const Json& markerJson : markers)
        {
            const std::string where = trackWhere + ": marker " + std::to_string(track.markers.size());
            if (!markerJson.is_object() || !IsSeconds(markerJson, "time"))
                Fail(fileName, where, "a marker needs a \"time\" in seconds");
            TimelineMarker marker;
            marker.time = markerJson["time"].get<double>();
            // Both ends belong to the timeline: with a duration of 10, a marker at 10 is accepted.
            if (marker.time < 0.0 || marker.time > asset._duration)
                Fail(fileName, where, "its time lies outside the timeline's duration");
            if (!markerJson.contains("name") || !markerJson["name"].is_string() ||
                markerJson["name"].get<std::string>().empty())
                Fail(fileName, where, "a marker needs a \"name\"");
            marker.name = markerJson["name"].get<std::string>();
            marker.payload = markerJson.value("payload", Json());
            // The marker's name doubles as its kind. A name without a reader is no error, unlike
            // an unknown clip kind: the marker just keeps its name and payload.
            if (const TimelineKinds::MarkerReader read = kinds.FindMarkerKind(marker.name))
                marker.notification = read(markerJson, fileName + ": " + where);
            marker.track = trackIndex;
            track.markers.push_back(std::move(marker));
        }

        const Json clips = trackJson.value("clips", Json::array());
        if (!clips.is_array())
            Fail(fileName, trackWhere, "\"clips\" must be a list");
        for (const Json& clipJson : clips)
        {
            const std::string where = trackWhere + ": clip " + std::to_string(track.clips.size());
            if (!clipJson.is_object() || !IsSeconds(clipJson, "start") || !IsSeconds(clipJson, "duration"))
                Fail(fileName, where, "a clip needs a \"start\" and a \"duration\" in seconds");
            TimelineClip clip;
            clip.start = clipJson["start"].get<double>();
            clip.duration = clipJson["duration"].get<double>();
            if (clip.start < 0.0 || clip.duration <= 0.0 || clip.end() > asset._duration)
                Fail(fileName, where, "it must last a while and lie inside the timeline's duration");
            clip.kind = clipJson.value("kind", std::string());
            const std::optional<TimelineKinds::ClipKind> kind = kinds.FindClipKind(clip.kind);
            if (!kind)
                Fail(fileName, where, "unknown clip kind \"" + clip.kind + "\"");
            // A clip kind that names no track kind may play on any track.
            if (!kind->trackKind.empty() && kind->trackKind != track.kind)
                Fail(fileName, where, clip.kind + " plays only on a track of kind \"" + kind->trackKind + "\"");
            clip.asset = kind->read(clipJson, fileName + ": " + where);
            clip.track = trackIndex;
            track.clips.push_back(std::move(clip));
        }
        // Sorted after the loop, so the clip numbers in error messages follow the file. Being
        // stable, the sort leaves clips with the same start in file order.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });

        const Json keys = trackJson.value("keys", Json::array());
        // An empty list passes on any track; it is the presence of keys that demands a Transform
        // track.
        if (!keys.is_array() || (!keys.empty() && track.kind != TimelineTrack::kTransformKind))
            Fail(fileName, trackWhere, "\"keys\" is a list, on a track of kind \"Transform\" only");
        for (const Json& keyJson : keys)
        {
            const std::string where = trackWhere + ": key " + std::to_string(track.keys.size());
            if (!keyJson.is_object() || !IsSeconds(keyJson, "time") || !keyJson.contains("position") ||
                !keyJson.contains("lookAt"))
                Fail(fileName, where, "a key needs a \"time\", a \"position\" and a \"lookAt\"");
            TimelinePoseKey key;
            key.time = keyJson["time"].get<double>();
            key.position = ReadVector(keyJson, "position", fileName, where);
            key.lookAt = ReadVector(keyJson, "lookAt", fileName, where);
            track.keys.push_back(key);
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const TimelinePoseKey& a, const TimelinePoseKey& b) { return a.time < b.time; });
        // Has to wait until the keys are read, since it asks for at least one.
        if (track.kind == TimelineTrack::kTransformKind && (track.target.empty() || track.keys.empty()))
            Fail(fileName, trackWhere, "a Transform track needs a \"target\" and at least one key");
        asset._tracks.push_back(std::move(track));
    }
    // These are copies; each track keeps its own markers in file order.
    for (const TimelineTrack& track : asset._tracks)
        asset._markersByTime.insert(asset._markersByTime.end(), track.markers.begin(), track.markers.end());
    // Markers at the same time stay in track order, then file order. With track 0 at 2.0 and track
    // 1 at 1.0 and 2.0, the result is track 1's first, then track 0's, then track 1's second.
    std::stable_sort(asset._markersByTime.begin(), asset._markersByTime.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(DocumentLoader& loader, const std::string& key)
{
    // The entry is needed just for its path, which makes error messages point at the file; without
    // an entry the key stands in.
    const AssetEntry* entry = loader.catalog().Find(key);
    return std::make_shared<const TimelineAsset>(FromJson(loader.Document(key), entry ? entry->path : key));
}

} // namespace sf
