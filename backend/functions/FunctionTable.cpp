/*
 * Finds a server function by name and runs one call of it for the session's player. Execute first
 * refuses unknown names and foreign player ids, then takes one of two paths: a read runs the
 * handler in a read transaction, while a write puts the replay lookup, the handler, the stored
 * response and the event into one write transaction. A FunctionError becomes an ordinary outcome
 * with an error envelope; other exceptions leave Execute. The table should be filled before calls
 * start, because Execute keeps a pointer into it while it runs.
 */
#include "backend/functions/FunctionTable.h"

#include "backend/core/BackendLog.h"
#include "backend/core/Crypto.h"
#include "backend/core/DomainError.h"
#include "backend/core/FunctionError.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sf::backend
{

namespace
{

constexpr const char* kOk = "OK";

// The size test comes first because std::equal reads as many characters of `b` as `a` has. The
// casts are needed because std::tolower is undefined for negative char values, which bytes above
// 0x7f can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

Json ErrorResult(const FunctionError& error)
{
    return Json{{"CustomErrorCode", error.code()}, {"CustomErrorMessage", error.what()}};
}

} // namespace

// Registering a name a second time replaces its access and handler.
void FunctionTable::Register(const std::string& name, eFunctionAccess access, FunctionHandler handler)
{
    _entries[name] = FunctionEntry{access, std::move(handler)};
}

// The pointer refers to the map's own entry and stays valid as more names are added, since
// std::map does not move its nodes.
const FunctionEntry* FunctionTable::Find(const std::string& name) const
{
    const auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : &found->second;
}

FunctionExecutor::FunctionExecutor(Store& store, const Content& content, const BackendSettings& settings,
                                   RandomSource& random, const Clock& clock, const FunctionTable& table)
    : _store(store), _content(content), _settings(settings), _random(random), _clock(clock), _table(table)
{
}

// Builds a new PlayerData on each run, so a retried transaction carries nothing over from the
// attempt before.
Json FunctionExecutor::RunHandler(const FunctionEntry& entry, StoreTransaction& tx, const FunctionCall& call,
                                  std::int64_t nowMs)
{
    PlayerData player(tx, call.sessionPlayerId);
    // A session can outlive its player's row. Handlers dereference player() without a test of
    // their own, so this check has to come before them.
    if (!player.player())
    {
        throw DomainError(eDomainError::Unauthorized, "the session's player no longer exists");
    }
    FunctionContext context{_content, _settings, _random, player, nowMs};
    Json result = entry.handler(context, FunctionParams(call.parameters));
    // The client reads any result carrying this key (in any case) as a failure.
    if (result.is_object())
    {
        // Only top-level keys are looked at. The logic_error is no FunctionError, so it passes the
        // catch in Execute, and in a write it is thrown before the response is stored for replay.
        for (const auto& [key, value] : result.items())
        {
            if (EqualsIgnoringCase(key, "CustomErrorCode"))
            {
                throw std::logic_error("function " + call.name + " produced a success carrying CustomErrorCode");
            }
        }
    }
    return result;
}

void FunctionExecutor::RecordEvent(StoreTransaction& tx, const FunctionCall& call, const std::string& outcome,
                                   std::int64_t nowMs)
{
    tx.Execute("INSERT INTO player_events (player_id, function_name, outcome, created_at) VALUES (?, ?, ?, ?)",
               {call.sessionPlayerId, call.name, outcome, nowMs});
}

FunctionOutcome FunctionExecutor::Execute(const FunctionCall& call)
{
    const FunctionEntry* entry = _table.Find(call.name);
    if (!entry)
    {
        throw DomainError(eDomainError::NotFound, "unknown function");
    }
    // Returned as a logical failure before a transaction is opened, so this case writes no event
    // row.
    const auto playerId = call.parameters.find("playerId");
    if (playerId == call.parameters.end() || !playerId->is_string())
    {
        const FunctionError error(kInvalidParameters, "\"playerId\" is missing");
        return {ErrorResult(error), error.code(), false};
    }
    // The parameter is only compared. The handler works on the player of the session id, which
    // RunHandler passes to PlayerData.
    if (playerId->get<std::string>() != call.sessionPlayerId)
    {
        throw DomainError(eDomainError::Forbidden, "playerId is not the session's player");
    }

    FunctionOutcome outcome;
    try
    {
        if (entry->access == eFunctionAccess::Read)
        {
            _store.Read([&](StoreTransaction& tx) { outcome.result = RunHandler(*entry, tx, call, _clock.NowMs()); });
            outcome.code = kOk;
        }
        else
        {
            // Outside the transaction: a retried transaction need not hash again.
            const std::string parametersHash = call.requestId.empty() ? std::string() : HashHex(call.parameters.dump());
            _store.Write(
                call.sessionPlayerId,
                [&](StoreTransaction& tx)
                {
                    // The body may run more than once, so the clock is read and the outcome reset
                    // inside it. All rows of one attempt share this time.
                    const std::int64_t now = _clock.NowMs();
                    outcome = FunctionOutcome{};
                    if (!call.requestId.empty())
                    {
                        // Lookup and insert happen under the same player lock, so a repeat that
                        // arrives while the first call runs waits, then finds the row instead of
                        // running the handler again.
                        const SqlRows stored =
                            tx.Query("SELECT function_name, response_json, parameters_hash FROM idempotency WHERE "
                                     "player_id = ? AND request_id = ?",
                                     {call.sessionPlayerId, call.requestId});
                        if (!stored.empty())
                        {
                            if (stored[0].Text(0) != call.name)
                            {
                                throw DomainError(eDomainError::InvalidRequest,
                                                  "X-Request-Id was already used for another function");
                            }
                            // Rows from before parameters were recorded have no hash.
                            if (!stored[0].Text(2).empty() && stored[0].Text(2) != parametersHash)
                            {
                                // The hash covers the dump in insertion order, so equal parameters
                                // sent with their keys in another order also count as different.
                                throw DomainError(eDomainError::Conflict,
                                                  "X-Request-Id was already used with other parameters");
                            }
                            // A replay answers with the stored response, grants nothing and writes
                            // no second event. The code can be fixed to OK because only successes
                            // are stored.
                            outcome = {Json::parse(stored[0].Text(1)), kOk, true};
                            return;
                        }
                    }
                    outcome.result = RunHandler(*entry, tx, call, now);
                    outcome.code = kOk;
                    if (!call.requestId.empty())
                    {
                        // A FunctionError skips this insert, so a call that failed, say for lack
                        // of gold, can be sent again with the same request id and is then run
                        // afresh.
                        tx.Execute("INSERT INTO idempotency (player_id, request_id, function_name, response_json, "
                                   "parameters_hash, created_at) VALUES (?, ?, ?, ?, ?, ?)",
                                   {call.sessionPlayerId, call.requestId, call.name, outcome.result.dump(),
                                    parametersHash, now});
                    }
                    if (call.generateEvent)
                    {
                        // In the same transaction as the change, so the event exists only if the
                        // change was committed.
                        RecordEvent(tx, call, kOk, now);
                    }
                });
            // Leaves here because the event is already written; falling through would record it a
            // second time below.
            return outcome;
        }
    }
    catch (const FunctionError& error)
    {
        // The failed call's own transaction rolled back; its event is written on its own.
        outcome = {ErrorResult(error), error.code(), false};
        // Serves both paths: a failed read also gets its event here, at once and not detached.
        if (call.generateEvent)
        {
            _store.Write({}, [&](StoreTransaction& tx) { RecordEvent(tx, call, error.code(), _clock.NowMs()); });
        }
        return outcome;
    }
    if (call.generateEvent)
    {
        // A read takes no write transaction of its own: its event joins a later write batch.
        // Only the fields the event row keeps; the store may run this after the executor is gone.
        FunctionCall event;
        event.name = call.name;
        event.sessionPlayerId = call.sessionPlayerId;
        // The time is taken now, not when the store runs the batch, so created_at is the time of
        // the call. A failed insert is only logged, since the client's answer does not depend on
        // it.
        _store.WriteDetached([event = std::move(event), now = _clock.NowMs()](StoreTransaction& tx)
                             { RecordEvent(tx, event, kOk, now); },
                             [name = call.name](const std::exception& error)
                             { BackendLog::Error("event of " + name + " not recorded: " + error.what()); });
    }
    return outcome;
}

} // namespace sf::backend
