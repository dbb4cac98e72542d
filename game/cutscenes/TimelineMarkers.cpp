/*
 * Registers a reader for each of four marker kinds. Each reader checks the JSON keys, validates
 * the values and builds the marker, and throws a `ContentError` that starts with `where` if a
 * value is missing or of the wrong type. The two helpers share the rules for object names.
 */
#include "game/cutscenes/TimelineMarkers.h"

#include "engine/timeline/TimelineKinds.h"

namespace sf
{

namespace
{

std::string ReadName(const Json& json, const char* key, const std::string& where)
{
    // The order of the tests matters: the key is looked up only once it is known to exist, and
    // read as a string only once it is known to be one.
    if (!json.contains(key) || !json[key].is_string() || json[key].get<std::string>().empty())
        throw ContentError(where + ": \"" + key + "\" must name an object");
    return json[key].get<std::string>();
}

std::vector<std::string> ReadNames(const Json& json, const char* key, const std::string& where)
{
    std::vector<std::string> names;
    if (!json.contains(key) || !json[key].is_array())
        throw ContentError(where + ": \"" + key + "\" must be a list of object names");
    // One bad entry rejects the whole list, while a list with no entries passes and gives an empty
    // vector.
    for (const Json& name : json[key])
    {
        if (!name.is_string() || name.get<std::string>().empty())
            throw ContentError(where + ": \"" + key + "\" must be a list of object names");
        names.push_back(name.get<std::string>());
    }
    return names;
}

} // namespace

void AddTimelineMarkerKinds(TimelineKinds& kinds)
{
    kinds.AddMarkerKind(TimelineIdMarker::kKind,
                        [](const Json& json, const std::string& where)
                        {
                            // The keys listed here have to stay in step with those read below, so
                            // a new setting needs a change in both places.
                            TimelineKinds::CheckKeys(json, {"_triggerId"}, where);
                            // Unlike an object name, a trigger id may be empty; only its presence
                            // and type are checked.
                            if (!json.contains("_triggerId") || !json["_triggerId"].is_string())
                                throw ContentError(where + ": \"_triggerId\" must be a string");
                            return std::make_shared<TimelineIdMarker>(json["_triggerId"].get<std::string>());
                        });
    kinds.AddMarkerKind(TimelineItemSpawnMarker::kKind,
                        [](const Json& json, const std::string& where)
                        {
                            TimelineKinds::CheckKeys(json, {"_itemSpawnPoint"}, where);
                            return std::make_shared<TimelineItemSpawnMarker>(ReadName(json, "_itemSpawnPoint", where));
                        });
    kinds.AddMarkerKind(TimelineWeaponTriggerMarker::kKind,
                        [](const Json& json, const std::string& where)
                        {
                            TimelineKinds::CheckKeys(json, {"_weaponTriggers"}, where);
                            return std::make_shared<TimelineWeaponTriggerMarker>(
                                ReadNames(json, "_weaponTriggers", where));
                        });
    kinds.AddMarkerKind(TimelineWeaponAimerPauseMarker::kKind,
                        [](const Json& json, const std::string& where)
                        {
                            TimelineKinds::CheckKeys(json, {"_isPaused", "_weaponAimers"}, where);
                            // Has no default: a marker must say whether it pauses or resumes, so
                            // leaving the key out is an error.
                            if (!json.contains("_isPaused") || !json["_isPaused"].is_boolean())
                                throw ContentError(where + ": \"_isPaused\" must be true or false");
                            return std::make_shared<TimelineWeaponAimerPauseMarker>(
                                json["_isPaused"].get<bool>(), ReadNames(json, "_weaponAimers", where));
                        });
}

} // namespace sf
