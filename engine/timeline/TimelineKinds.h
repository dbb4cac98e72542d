#pragma once
// The clip, marker and track kinds a timeline document may name. Areas add theirs once at start-up (their
// Register... call); documents read afterwards, on any thread, only look kinds up.

#include "engine/core/Json.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sf
{

class TimelineClipAsset;
class TimelineNotification;
class TimelinePlayable;
struct TimelineTrack;

class TimelineKinds
{
public:
    // Reads a clip's or marker's own keys; throws ContentError with `where` on a bad value.
    using ClipReader =
        std::function<std::shared_ptr<const TimelineClipAsset>(const Json& json, const std::string& where)>;
    using MarkerReader =
        std::function<std::shared_ptr<const TimelineNotification>(const Json& json, const std::string& where)>;
    // Run when a director builds a track of that kind, over the behaviours of its clips in order.
    using MixerBuilder = std::function<void(const TimelineTrack& track, std::span<TimelinePlayable* const> clips)>;

    struct ClipKind
    {
        ClipReader read;
        // The track kind the clip must sit on; empty for any.
        std::string trackKind;
    };

    static TimelineKinds& Shared();

    // Throws ContentError with `where` for a key that is neither the timeline's own ("start", "duration",
    // "kind", "time", "name") nor one of `keys`, so a misspelt setting does not pass unseen.
    static void CheckKeys(const Json& json, std::initializer_list<std::string_view> keys, const std::string& where);

    // A kind added twice keeps its first reader.
    void AddClipKind(const std::string& kind, ClipReader read, std::string trackKind = {});
    void AddMarkerKind(const std::string& kind, MarkerReader read);
    void AddTrackKind(const std::string& kind, MixerBuilder buildMixer = {});

    // Copies, so a reader runs outside the lock.
    std::optional<ClipKind> FindClipKind(const std::string& kind) const;
    MarkerReader FindMarkerKind(const std::string& kind) const;
    bool HasTrackKind(const std::string& kind) const;
    MixerBuilder FindMixerBuilder(const std::string& kind) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, ClipKind> _clips;
    std::map<std::string, MarkerReader> _markers;
    std::map<std::string, MixerBuilder> _tracks;
};

} // namespace sf
