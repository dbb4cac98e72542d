#include "game/analytics/AnalyticsController.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/DurableFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "game/analytics/AttributionController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/UtcClock.h"

#include <fmt/format.h>

#include <random>

namespace sf
{

namespace
{

constexpr int kQueueFileVersion = 1;

std::string RandomHex(int bytes)
{
    static std::mt19937_64 random{std::random_device{}()};
    std::string out;
    for (int i = 0; i < bytes; i += 8)
        out += fmt::format("{:016x}", random());
    return out.substr(0, static_cast<std::size_t>(bytes) * 2);
}

// The wire's ordered [[name, value], ...].
Json PairsOf(const Json& object)
{
    Json pairs = Json::array();
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            pairs.push_back(Json::array({key, value}));
    return pairs;
}

} // namespace

std::string AnalyticsUserIdOf(const std::string& saveId)
{
    // FNV-1a 64 twice over different offsets: a stable id that does not reveal the save's.
    const auto fnv = [&saveId](std::uint64_t hash)
    {
        for (const char c : saveId)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return hash;
    };
    return fmt::format("{:016x}{:016x}", fnv(14695981039346656037ull), fnv(0x84222325cbf29ce4ull));
}

void AnalyticsController::RegisterType(TypeBuilder<AnalyticsController>&) {}

void AnalyticsController::Awake()
{
    _sessionId = RandomHex(8);
    UseFolder(PlatformPaths::persistentDataPath());
    Enqueue(kSessionStartKey, Json::object());
}

void AnalyticsController::UseFolder(const std::filesystem::path& folder)
{
    if (_file == folder / kQueueFileName)
        return;
    _file = folder / kQueueFileName;
    Load();
}

void AnalyticsController::OnDestroy()
{
    Enqueue(kSessionEndKey, Json::object());
    Save();
}

void AnalyticsController::SendEvent(const std::string& analyticEvent, const Json& properties)
{
    Enqueue(analyticEvent, properties);
    if (AttributionController* attribution = world().service<AttributionController>())
        attribution->SendAnalyticEvent(analyticEvent);
}

void AnalyticsController::IdentifyUser(const std::string& userId)
{
    _analyticsUserId = AnalyticsUserIdOf(userId);
}

void AnalyticsController::SetUserProperty(const std::string& property, std::int32_t value)
{
    _userProperties[property] = value;
    _dirty = true;
}

void AnalyticsController::Enqueue(const std::string& name, const Json& properties)
{
    _queue.push_back(Json{{"id", fmt::format("{}-{}", _sessionId, ++_sequence)},
                          {"name", name},
                          {"time", UtcClock::NowMs()},
                          {"properties", PairsOf(properties)}});
    if (_queue.size() > kMaxQueued)
    {
        _queue.pop_front();
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "AnalyticsController: queue full, oldest event dropped");
    }
    _dirty = true;
}

void AnalyticsController::Update()
{
    _untilNextSave -= time().unscaledDeltaTime;
    if (_dirty && _untilNextSave <= 0.0f)
    {
        Save();
        _untilNextSave = kSaveIntervalSeconds;
    }
    _untilNextSend -= time().unscaledDeltaTime;
    if (_sending || _queue.empty() || _analyticsUserId.empty() || _untilNextSend > 0.0f || !_transport.ready ||
        !_transport.send || !_transport.ready())
        return;
    const std::size_t count = std::min(kBatchSize, _queue.size());
    Json events = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(_queue[i]);
    Json batch{
        {"userId", _analyticsUserId}, {"events", std::move(events)}, {"userProperties", PairsOf(_userProperties)}};
    _sending = true;
    StartTask(SendBatch(std::move(batch), count), "AnalyticsController.SendBatch");
}

Task<> AnalyticsController::SendBatch(Json batch, std::size_t count)
{
    bool sent = false;
    const Json sentProperties = batch["userProperties"];
    try
    {
        co_await _transport.send(std::move(batch));
        sent = true;
    }
    catch (const std::exception& e)
    {
        // Only the reason: the batch waits in the file for the next try.
        DebugEx::LogWarning(
            DebugLoggerChannels::kGeneral,
            fmt::format("AnalyticsController: {} events wait, sending failed: {}", _queue.size(), e.what()));
    }
    _sending = false;
    if (!sent)
    {
        _untilNextSend = _retrySeconds;
        _retrySeconds = std::min(_retrySeconds * 2.0f, kMaxRetrySeconds);
        co_return;
    }
    _retrySeconds = kSendIntervalSeconds;
    _untilNextSend = _queue.size() > count ? 0.0f : kSendIntervalSeconds;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(std::min(count, _queue.size())));
    // A property set again while the batch was out is newer than what went: it waits for the next batch.
    for (const Json& pair : sentProperties)
    {
        const auto current = _userProperties.find(pair[0].get<std::string>());
        if (current != _userProperties.end() && *current == pair[1])
            _userProperties.erase(current);
    }
    // A batch sent again after a crash is stored once by the collector, so this write can wait its turn.
    _dirty = true;
}

void AnalyticsController::Load()
{
    std::error_code error;
    if (_file.empty() || !std::filesystem::exists(_file, error))
        return;
    try
    {
        const Json json = ReadJsonFile(_file);
        if (json.at("version").get<int>() != kQueueFileVersion)
            throw std::runtime_error("unknown version");
        // What waited in the file is older than anything queued since start-up.
        std::deque<Json> waiting;
        for (const Json& event : json.at("events"))
            waiting.push_back(event);
        _queue.insert(_queue.begin(), waiting.begin(), waiting.end());
        for (const auto& [key, value] : json.at("userProperties").items())
            if (!_userProperties.contains(key))
                _userProperties[key] = value;
        _dirty = true;
    }
    catch (const std::exception& e)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "AnalyticsController: " + _file.string() + " is unreadable, starting empty: " + e.what());
    }
}

void AnalyticsController::Save()
{
    _dirty = false;
    if (_file.empty())
        return;
    Json events = Json::array();
    for (const Json& event : _queue)
        events.push_back(event);
    try
    {
        ReplaceFileDurably(
            _file,
            Json{{"version", kQueueFileVersion}, {"events", std::move(events)}, {"userProperties", _userProperties}}
                .dump());
    }
    catch (const std::exception& e)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "AnalyticsController: cannot keep the queue in " + _file.string() + ": " + e.what());
    }
}

} // namespace sf
