#pragma once
// The single entry for analytics events. Events and user properties are queued with their properties in the
// order they were added, kept in a file so that nothing is lost while offline or across a restart, and sent
// in batches to the backend's collector once a session exists. Sending runs on the backend client's
// workers and never blocks or fails a caller; a failed batch waits and is sent again.
//
// The analytics user is a hash of the save's id, never the login credential. Session start and end are
// recorded automatically.
//
// The file is written when the queue changes, at most once every kSaveIntervalSeconds, and on close: a
// crash loses at most the events of that window, a normal exit nothing.

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Task.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace sf
{

class AnalyticsController : public Component
{
public:
    static constexpr const char* kQueueFileName = "AnalyticsQueue.json";
    static constexpr const char* kSessionStartKey = "Session Start";
    static constexpr const char* kSessionEndKey = "Session End";
    static constexpr std::size_t kBatchSize = 50;
    // Beyond this the oldest records are dropped (a player offline for a very long time).
    static constexpr std::size_t kMaxQueued = 10000;
    static constexpr float kSendIntervalSeconds = 2.0f;
    static constexpr float kMaxRetrySeconds = 60.0f;
    // A durable rewrite of the whole queue costs a frame's budget; a burst of events shares one.
    static constexpr float kSaveIntervalSeconds = 3.0f;

    struct Transport
    {
        // A session to send with exists.
        std::function<bool()> ready;
        // Sends {"userId", "events", "userProperties"}; throws on failure.
        std::function<Task<>(Json batch)> send;
    };

    static void RegisterType(TypeBuilder<AnalyticsController>& type);

    // Properties is an object whose keys keep their insertion order; enum values are given by name.
    void SendEvent(const std::string& analyticEvent, const Json& properties = Json::object());
    void IdentifyUser(const std::string& userId);
    void SetUserProperty(const std::string& property, std::int32_t value);

    // Where batches go; set by the App once the backend client exists.
    void SetTransport(Transport transport) { _transport = std::move(transport); }
    // The folder of the queue file; by default the platform's persistent data folder. What waits there goes
    // before the events queued since start-up.
    void UseFolder(const std::filesystem::path& folder);

    const std::string& analyticsUserId() const { return _analyticsUserId; }
    std::size_t queuedCount() const { return _queue.size(); }
    bool sending() const { return _sending; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(const std::string& name, const Json& properties);
    void Load();
    void Save();
    Task<> SendBatch(Json batch, std::size_t count);

    std::filesystem::path _file;
    std::deque<Json> _queue;
    // Name -> the latest value, sent with the next batch.
    Json _userProperties = Json::object();
    std::string _analyticsUserId;
    Transport _transport;
    bool _dirty = false;
    bool _sending = false;
    float _untilNextSend = 0.0f;
    float _untilNextSave = 0.0f;
    float _retrySeconds = kSendIntervalSeconds;
    std::uint64_t _sequence = 0;
    std::string _sessionId;
};

// The analytics user id of a save id: a stable hex hash, so that the id itself never leaves the device.
std::string AnalyticsUserIdOf(const std::string& saveId);

} // namespace sf
