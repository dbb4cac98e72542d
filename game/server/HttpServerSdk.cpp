/*
 * Talks to the game server with JSON over HTTP POST. A public operation builds a body and headers
 * and awaits one shared post routine, which queues a job for the worker threads and sleeps until
 * the main thread has stored the answer. The operation then reads the checked JSON into its result
 * type. Workers touch only the job list, the settings and their own result, so the session ticket
 * needs no lock. Login has to come first, since it supplies the ticket the other calls send,
 * except function calls, which carry an entity token.
 */
#include "game/server/HttpServerSdk.h"

#include "game/server/MainThreadQueue.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <climits>

namespace sf
{

// One call's answer, written by the main thread when the worker's result arrives.
struct HttpServerSdk::Exchange
{
    bool done = false;
    // True once an HTTP answer of any status arrived, even an error; when false, only
    // transportError tells what happened.
    bool reached = false;
    int status = 0;
    std::string body;
    std::string transportError;
};

namespace
{

// Prefers the service's own text: a 404 with {"message":"no such key"} gives "no such key", while
// a body that is not such an object gives "the game server answered with HTTP 404".
std::string ErrorMessageOf(int status, const std::string& body)
{
    const Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_object())
        if (auto it = parsed.find("message"); it != parsed.end() && it->is_string())
            return it->get<std::string>();
    return fmt::format("the game server answered with HTTP {}", status);
}

// A JSON string loses its quotes and anything else becomes its JSON text, so "abc" gives abc and 5
// gives 5.
std::string TextOf(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Our own answers are read strictly: a malformed one is a failed call, not a half-filled record.
template <typename T> T Field(const Json& object, const char* key)
{
    // Finding a key in something that is not an object also ends in "has no", so a stray number in
    // a list is reported the same way. The code is 200 because the HTTP exchange itself succeeded.
    auto it = object.find(key);
    if (it == object.end())
        throw ServerSdkError(200, fmt::format("the game server's answer has no '{}'", key));
    try
    {
        return it->get<T>();
    }
    catch (const Json::exception&)
    {
        throw ServerSdkError(200, fmt::format("the game server's answer has a bad '{}'", key));
    }
}

} // namespace

HttpServerSdk::HttpServerSdk(Settings settings, MainThreadQueue& queue) : _settings(std::move(settings)), _queue(&queue)
{
    // At least one worker, even for a count of zero or less; with none, queued calls would never
    // run. The threads are the last member, so the mutex and job list exist before a worker uses
    // them.
    const int count = std::max(1, _settings.workerCount);
    for (int i = 0; i < count; ++i)
        _workers.emplace_back([this] { RunWorker(); });
}

HttpServerSdk::~HttpServerSdk()
{
    {
        // The flag changes under the lock so that a worker about to sleep cannot miss it. The lock
        // is released before the joins, because workers need it to wake and see the flag.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (std::thread& worker : _workers)
        worker.join();
}

void HttpServerSdk::RunWorker()
{
    while (true)
    {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Checked before taking a job, so a stopping worker leaves after its current one.
            if (_stopping)
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so a slow request blocks neither the other workers nor the main
        // thread adding jobs.
        job();
    }
}

void HttpServerSdk::Enqueue(std::shared_ptr<Exchange> exchange, std::string path, Headers headers, std::string payload)
{
    // Counted before the job becomes visible to a worker. Otherwise the answer could be posted
    // first and the count would drop below zero.
    _queue->BeginCall();
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(
            [this, exchange = std::move(exchange), path = std::move(path), headers = std::move(headers),
             payload = std::move(payload)]()
            {
                // The worker fills its own record; the shared exchange is written only in the
                // posted work, on the main thread, so the waiting task reads it without a lock.
                auto result = std::make_shared<Exchange>();
                // A new client for each job, so workers share no connection state.
                httplib::Client client(_settings.baseUrl);
                client.set_connection_timeout(_settings.connectTimeoutSeconds, 0);
                client.set_read_timeout(_settings.readTimeoutSeconds, 0);
                client.set_write_timeout(_settings.readTimeoutSeconds, 0);
                httplib::Headers sent;
                for (const auto& [name, value] : headers)
                    sent.emplace(name, value);
                if (auto response = client.Post(path, sent, payload, "application/json"))
                {
                    result->reached = true;
                    result->status = response->status;
                    result->body = std::move(response->body);
                }
                else
                    result->transportError = httplib::to_string(response.error());
                _queue->PostCallAnswer(
                    [exchange, result]
                    {
                        *exchange = std::move(*result);
                        // Set after the move, which overwrites the whole exchange, including done,
                        // with the worker's false.
                        exchange->done = true;
                    });
            });
    }
    _wake.notify_one();
}

Task<Json> HttpServerSdk::Post(std::string path, Headers headers, Json body)
{
    // Shared between this task and the job, so a late answer still has somewhere to go if the task
    // is destroyed first.
    auto exchange = std::make_shared<Exchange>();
    Enqueue(exchange, std::move(path), std::move(headers), body.dump());
    // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    ConditionAwaiter answered = WaitUntil([exchange] { return exchange->done; });
    co_await answered;
    // Checked from the outside in: no answer gives code 0, another status gives that status, and a
    // 200 with an unusable body gives 200. Even a 204 counts as a failure.
    if (!exchange->reached)
        throw ServerSdkError(0, "could not reach the game server (" + exchange->transportError + ")");
    if (exchange->status != 200)
        throw ServerSdkError(exchange->status, ErrorMessageOf(exchange->status, exchange->body));
    Json answer = Json::parse(exchange->body, nullptr, false);
    if (!answer.is_object())
        throw ServerSdkError(200, "the game server's answer is not a JSON object");
    co_return answer;
}

HttpServerSdk::Headers HttpServerSdk::SessionHeaders() const
{
    return {{"X-Session-Ticket", _sessionTicket}};
}

Task<SdkLoginResult> HttpServerSdk::LoginWithCustomId(std::string customId, bool createAccount)
{
    Json body = {{"titleId", _settings.titleId}, {"customId", std::move(customId)}, {"createAccount", createAccount}};
    const Json answer = co_await Post("/v1/login/custom-id", Headers(), std::move(body));
    SdkLoginResult result;
    result.playerId = Field<std::string>(answer, "playerId");
    result.sessionTicket = Field<std::string>(answer, "sessionTicket");
    result.entityToken = Field<std::string>(answer, "entityToken");
    result.newlyCreated = answer.value("newlyCreated", false);
    // Stored only after the required fields were read, so a failed or malformed login leaves the
    // previous session in place.
    _sessionTicket = result.sessionTicket;
    co_return result;
}

Task<SdkTitleDataResult> HttpServerSdk::GetTitleData(std::vector<std::string> keys)
{
    Json body = {{"keys", keys}};
    const Json answer = co_await Post("/v1/title-data", SessionHeaders(), std::move(body));
    SdkTitleDataResult result;
    const Json data = Field<Json>(answer, "data");
    if (!data.is_object())
        throw ServerSdkError(200, "the game server's title data is not an object");
    // A record may arrive as a string or as plain JSON; both end up as text.
    for (const auto& [key, value] : data.items())
        result.data[key] = TextOf(value);
    co_return result;
}

Task<std::vector<SdkCatalogItem>> HttpServerSdk::GetCatalogItems(std::string catalogVersion)
{
    Json body = {{"catalogVersion", std::move(catalogVersion)}};
    const Json answer = co_await Post("/v1/catalog", SessionHeaders(), std::move(body));
    std::vector<SdkCatalogItem> items;
    for (const Json& entry : Field<Json>(answer, "items"))
    {
        SdkCatalogItem item;
        // Only the item id is required. One entry without it fails the whole call, while a missing
        // class, tags or custom data leaves the defaults.
        item.itemId = Field<std::string>(entry, "itemId");
        item.itemClass = entry.value("itemClass", "");
        if (auto tags = entry.find("tags"); tags != entry.end() && tags->is_array())
            for (const Json& tag : *tags)
                item.tags.push_back(TextOf(tag));
        if (auto custom = entry.find("customData"); custom != entry.end() && !custom->is_null())
            item.customData = TextOf(*custom);
        items.push_back(std::move(item));
    }
    co_return items;
}

Task<SdkInventoryResult> HttpServerSdk::GetUserInventory()
{
    const Json answer = co_await Post("/v1/inventory", SessionHeaders(), Json::object());
    SdkInventoryResult result;
    for (const Json& entry : Field<Json>(answer, "items"))
    {
        SdkItemInstance item;
        item.itemId = Field<std::string>(entry, "itemId");
        item.itemClass = entry.value("itemClass", "");
        // Unlike the catalog, where custom data is one text, an instance keeps it as separate
        // keys, and anything but an object is ignored.
        if (auto custom = entry.find("customData"); custom != entry.end() && custom->is_object())
            for (const auto& [key, value] : custom->items())
                item.customData[key] = TextOf(value);
        result.items.push_back(std::move(item));
    }
    if (auto currencies = answer.find("currencies"); currencies != answer.end() && currencies->is_object())
        for (const auto& [code, balance] : currencies->items())
        {
            // The type is tested before the value is read. A balance of 1.5 or 3000000000 (the
            // limit is 2147483647) fails the whole call instead of being cut to fit.
            if (!balance.is_number_integer() || balance.get<std::int64_t>() < INT32_MIN ||
                balance.get<std::int64_t>() > INT32_MAX)
                throw ServerSdkError(200, fmt::format("the balance of currency '{}' is not a 32-bit number", code));
            result.virtualCurrencies.emplace_back(code, balance.get<std::int32_t>());
        }
    co_return result;
}

Task<SdkFunctionResult> HttpServerSdk::ExecuteFunction(std::string functionName, Json parameters,
                                                       std::string entityToken, bool generatePlayStreamEvent,
                                                       std::string requestId)
{
    Headers headers = {{"X-Entity-Token", std::move(entityToken)}};
    // The header is left out when there is no id, so the service sees no empty one.
    if (!requestId.empty())
        headers.emplace_back("X-Request-Id", std::move(requestId));
    Json body = {{"name", std::move(functionName)},
                 {"parameters", std::move(parameters)},
                 {"generateEvent", generatePlayStreamEvent}};
    const Json answer = co_await Post("/v1/functions/execute", std::move(headers), std::move(body));
    SdkFunctionResult result;
    // A null result counts as no value. Strings keep their quotes here, so the text remains valid
    // JSON: ok is returned as "ok".
    if (auto value = answer.find("result"); value != answer.end() && !value->is_null())
        result.functionResult = value->dump();
    co_return result;
}

Task<> HttpServerSdk::SendAnalyticsEvents(Json batch)
{
    // The answer's content is dropped, but it still has to be a 200 with a JSON object, or this
    // throws.
    co_await Post("/v1/analytics/events", SessionHeaders(), std::move(batch));
}

} // namespace sf
