/*
 * Turns the list of pending notifications into one versioned JSON document on disk and back.
 * Saving converts each entry and replaces the file in one step; loading checks the version before
 * it rebuilds any entry. The two conversions must name the same keys, because reading treats each
 * key as required. Failures while writing or parsing end in a logged warning instead of reaching
 * the caller.
 */
#include "game/notifications/NotificationStore.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Json.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

namespace
{

// Load accepts exactly this number. Raise it when the layout changes in a way FromJson can't read;
// files with another number then load as an empty list.
constexpr int kVersion = 1;

// Milliseconds since the UTC epoch.
std::int64_t ToEpochMs(NotificationTime time)
{
    // Anything finer than a millisecond is dropped, so a time read back can be slightly earlier
    // than the one saved.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

NotificationTime FromEpochMs(std::int64_t ms)
{
    return NotificationTime(std::chrono::duration_cast<NotificationTime::duration>(std::chrono::milliseconds(ms)));
}

// Needs a non-null notification, since it is dereferenced at once; Save filters out the null ones.
Json ToJson(const PendingNotification& pending)
{
    const GameNotification& n = *pending.notification;
    Json json = {
        {"reschedule", pending.reschedule}, {"title", n.title},         {"body", n.body},
        {"subtitle", n.subtitle},           {"group", n.group},         {"shouldAutoCancel", n.shouldAutoCancel},
        {"scheduled", n.scheduled()},       {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}};
    // Unset optionals are written as explicit nulls, because Optional looks the key up with at(),
    // which throws when the key is absent.
    json["id"] = n.id ? Json(*n.id) : Json(nullptr);
    json["badgeNumber"] = n.badgeNumber ? Json(*n.badgeNumber) : Json(nullptr);
    json["deliveryTimeUtcMs"] = n.deliveryTime ? Json(ToEpochMs(*n.deliveryTime)) : Json(nullptr);
    return json;
}

template <typename T> std::optional<T> Optional(const Json& json, const char* key)
{
    const Json& value = json.at(key);
    return value.is_null() ? std::nullopt : std::optional<T>(value.get<T>());
}

PendingNotification FromJson(const Json& json)
{
    auto n = std::make_shared<GameNotification>();
    n->id = Optional<std::int32_t>(json, "id");
    n->title = json.at("title").get<std::string>();
    n->body = json.at("body").get<std::string>();
    n->subtitle = json.at("subtitle").get<std::string>();
    n->group = json.at("group").get<std::string>();
    n->badgeNumber = Optional<std::int32_t>(json, "badgeNumber");
    n->shouldAutoCancel = json.at("shouldAutoCancel").get<bool>();
    if (const auto ms = Optional<std::int64_t>(json, "deliveryTimeUtcMs"))
        n->deliveryTime = FromEpochMs(*ms);
    n->smallIcon = json.at("smallIcon").get<std::string>();
    n->largeIcon = json.at("largeIcon").get<std::string>();
    // The scheduled state has no plain field to assign, so it is restored through its setter.
    n->MarkScheduled(json.at("scheduled").get<bool>());
    return {json.at("reschedule").get<bool>(), std::move(n)};
}

} // namespace

void NotificationFileStore::Save(const std::vector<PendingNotification>& notifications)
{
    Json list = Json::array();
    for (const PendingNotification& pending : notifications)
        if (pending.notification != nullptr)
            list.push_back(ToJson(pending));
    try
    {
        std::filesystem::create_directories(_file.parent_path());
        ReplaceFileDurably(_file, Json{{"version", kVersion}, {"notifications", list}}.dump());
    }
    catch (const std::exception& e)
    {
        // Losing the stored reminders only loses reminders: the app goes on.
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "NotificationFileStore: cannot write " + _file.string() + ": " + e.what());
    }
}

std::vector<PendingNotification> NotificationFileStore::Load()
{
    std::error_code error;
    if (!std::filesystem::exists(_file, error))
        return {};
    try
    {
        const Json json = ReadJsonFile(_file);
        // A version mismatch throws into the catch below, so it ends like a damaged file: a
        // warning and an empty list.
        if (json.at("version").get<int>() != kVersion)
            throw std::runtime_error("unknown version " + json.at("version").dump());
        // Filled locally, so one bad entry discards the whole list rather than returning half of
        // it.
        std::vector<PendingNotification> result;
        for (const Json& entry : json.at("notifications"))
            result.push_back(FromJson(entry));
        return result;
    }
    catch (const std::exception& e)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "NotificationFileStore: " + _file.string() + " is unreadable, starting empty: " + e.what());
        return {};
    }
}

} // namespace sf
