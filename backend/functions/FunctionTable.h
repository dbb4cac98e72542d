// The server functions by name, one signature for all, and the executor that runs one call: the player check,
// one transaction per call (locking the player for changes), replay by request id, and the result envelope.
#pragma once

#include "backend/core/BackendSettings.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/core/Json.h"
#include "backend/core/PlayerData.h"
#include "backend/core/RandomSource.h"
#include "backend/functions/FunctionParams.h"
#include "backend/storage/Store.h"
#include "protocol/ServerFunctions.h"

#include <functional>
#include <map>
#include <string>

namespace sf::backend
{

struct FunctionContext
{
    const Content& content;
    const BackendSettings& settings;
    RandomSource& random;
    PlayerData& player;
    std::int64_t nowMs;
};

using FunctionHandler = std::function<Json(FunctionContext&, const FunctionParams&)>;

using protocol::eFunctionAccess;

struct FunctionEntry
{
    eFunctionAccess access = eFunctionAccess::Read;
    FunctionHandler handler;
};

class FunctionTable
{
public:
    void Register(const std::string& name, eFunctionAccess access, FunctionHandler handler);
    const FunctionEntry* Find(const std::string& name) const;
    const std::map<std::string, FunctionEntry, std::less<>>& entries() const { return _entries; }

private:
    std::map<std::string, FunctionEntry, std::less<>> _entries;
};

struct FunctionCall
{
    std::string name;
    Json parameters = Json::object();
    bool generateEvent = false;
    // From the entity token, never from the parameters.
    std::string sessionPlayerId;
    // Empty when the client sent no X-Request-Id.
    std::string requestId;
};

struct FunctionOutcome
{
    Json result;
    // "OK" or the logical error code; for the log and the player's event row.
    std::string code;
    bool replayed = false;
};

class FunctionExecutor
{
public:
    FunctionExecutor(Store& store, const Content& content, const BackendSettings& settings, RandomSource& random,
                     const Clock& clock, const FunctionTable& table);

    // Throws DomainError for what becomes an HTTP error (unknown function, another player, access refused).
    FunctionOutcome Execute(const FunctionCall& call);

private:
    Json RunHandler(const FunctionEntry& entry, StoreTransaction& tx, const FunctionCall& call, std::int64_t nowMs);
    static void RecordEvent(StoreTransaction& tx, const FunctionCall& call, const std::string& outcome,
                            std::int64_t nowMs);

    Store& _store;
    const Content& _content;
    const BackendSettings& _settings;
    RandomSource& _random;
    const Clock& _clock;
    const FunctionTable& _table;
};

} // namespace sf::backend
