/*
 * Maps kind names to the functions that read clips and markers and set up tracks, in one set of
 * tables shared by the process. The Add calls fill the tables; directors look up mixers here when
 * they build their graphs. One mutex guards all three maps, and no lookup hands out a reference
 * into them.
 */
#include "engine/timeline/TimelineKinds.h"

#include <algorithm>
#include <iterator>

namespace sf
{

TimelineKinds& TimelineKinds::Shared()
{
    // Built on the first call, which the language makes thread-safe, so registration does not
    // depend on static initialisation order.
    static TimelineKinds kinds;
    return kinds;
}

void TimelineKinds::CheckKeys(const Json& json, std::initializer_list<std::string_view> keys, const std::string& where)
{
    static constexpr std::string_view kTimelineKeys[] = {"start", "duration", "kind", "time", "name"};
    // Only the names at this level are checked, not nested objects or values.
    for (const auto& [key, value] : json.items())
    {
        const auto matches = [&key](std::string_view known) { return known == key; };
        if (std::none_of(std::begin(kTimelineKeys), std::end(kTimelineKeys), matches) &&
            std::none_of(keys.begin(), keys.end(), matches))
            throw ContentError(where + ": unknown key \"" + key + "\"");
    }
}

void TimelineKinds::AddClipKind(const std::string& kind, ClipReader read, std::string trackKind)
{
    std::lock_guard lock(_mutex);
    _clips.try_emplace(kind, ClipKind{std::move(read), std::move(trackKind)});
}

void TimelineKinds::AddMarkerKind(const std::string& kind, MarkerReader read)
{
    std::lock_guard lock(_mutex);
    _markers.try_emplace(kind, std::move(read));
}

void TimelineKinds::AddTrackKind(const std::string& kind, MixerBuilder buildMixer)
{
    std::lock_guard lock(_mutex);
    _tracks.try_emplace(kind, std::move(buildMixer));
}

std::optional<TimelineKinds::ClipKind> TimelineKinds::FindClipKind(const std::string& kind) const
{
    std::lock_guard lock(_mutex);
    const auto it = _clips.find(kind);
    return it == _clips.end() ? std::nullopt : std::optional<ClipKind>(it->second);
}

TimelineKinds::MarkerReader TimelineKinds::FindMarkerKind(const std::string& kind) const
{
    std::lock_guard lock(_mutex);
    const auto it = _markers.find(kind);
    // An unknown kind gives an empty function; test it before calling, as calling it throws.
    return it == _markers.end() ? MarkerReader{} : it->second;
}

bool TimelineKinds::HasTrackKind(const std::string& kind) const
{
    std::lock_guard lock(_mutex);
    return _tracks.contains(kind);
}

// Empty both for an unknown kind and for one added without a mixer; HasTrackKind tells them apart.
TimelineKinds::MixerBuilder TimelineKinds::FindMixerBuilder(const std::string& kind) const
{
    std::lock_guard lock(_mutex);
    const auto it = _tracks.find(kind);
    return it == _tracks.end() ? MixerBuilder{} : it->second;
}

} // namespace sf
