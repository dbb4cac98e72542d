/*
 * Turns one parsed HTTP request into one response, with no socket involved. Handle gives the
 * request an id, checks the body size and passes it to Dispatch, which picks a handler by path and
 * method. Apart from health and login, a handler first authenticates a token, then parses the
 * body, checks its shape and asks the store, the content or the function executor for the answer.
 * Handlers refuse by throwing DomainError, which Handle maps to a status and body. A Route travels
 * along and gathers what the closing log line will say.
 */
#include "backend/api/ApiRouter.h"

#include "backend/core/BackendLog.h"
#include "backend/core/Crypto.h"
#include "backend/core/DomainError.h"
#include "backend/core/PlayerData.h"
#include "backend/storage/StoreError.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace sf::backend
{

namespace
{

// The refusal text in Handle spells this number out, so the two have to change together.
constexpr std::size_t kMaxRequestIdLength = 64;
// A body within the size limit can still hold thousands of tiny keys, each costing a map node and a lookup; no
// call the game makes comes near these.
constexpr int kMaxBodyKeys = 512;
// Both counts run over the whole body, not per object. A full analytics batch uses 3 top-level
// keys plus 100 events with 4 keys each, 403 in all, so the key limit cannot drop below that
// without refusing batches that AnalyticsEvents accepts.
constexpr int kMaxBodyValues = 2048;
constexpr int kMaxBodyDepth = 16;

// The name in the error body follows from the status alone. A status without a case here reads as
// InternalError, so a new one needs its own line. 408, 414 and 431 come from the HTTP server,
// which shares ErrorBody.
const char* ErrorName(int status)
{
    switch (status)
    {
    case 400:
        return "InvalidRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 405:
        return "MethodNotAllowed";
    case 408:
        return "RequestTimeout";
    case 409:
        return "Conflict";
    case 413:
        return "PayloadTooLarge";
    case 414:
        return "UriTooLong";
    case 429:
        return "TooManyRequests";
    case 431:
        return "RequestHeaderFieldsTooLarge";
    case 503:
        return "ServiceUnavailable";
    default:
        return "InternalError";
    }
}

// There is no default case, so a compiler that checks enum switches can point out a kind that was
// added without a status. Such a kind would fall through to 500.
int StatusOf(eDomainError kind)
{
    switch (kind)
    {
    case eDomainError::InvalidRequest:
        return 400;
    case eDomainError::Unauthorized:
        return 401;
    case eDomainError::Forbidden:
        return 403;
    case eDomainError::NotFound:
        return 404;
    case eDomainError::PayloadTooLarge:
        return 413;
    case eDomainError::TooManyRequests:
        return 429;
    case eDomainError::Conflict:
        return 409;
    }
    return 500;
}

// The lookup is exact and the map holds lower-case names, so callers must pass the name in lower
// case. A missing header and an empty one both come back as an empty string.
std::string Header(const ApiRequest& request, const std::string& name)
{
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

// A client request id is kept only when it is a plain token (a GUID in practice): it goes into logs and keys.
bool IsPlainRequestId(const std::string& id)
{
    // The cast to unsigned char matters: std::isalnum is undefined for the negative values a plain
    // char can hold.
    return !id.empty() && id.size() <= kMaxRequestIdLength &&
           std::all_of(id.begin(), id.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

// Parses a body under the key, value and depth limits and insists on an object at the top, so
// handlers can call find on the result directly. The limits act while parsing, before an oversized
// tree has been built.
Json ParseObject(const std::string& body)
{
    int keys = 0;
    int values = 0;
    const auto limit = [&](int depth, Json::parse_event_t event, Json&)
    {
        if (depth > kMaxBodyDepth)
        {
            throw DomainError(eDomainError::InvalidRequest,
                              "the body nests deeper than " + std::to_string(kMaxBodyDepth) + " levels");
        }
        // The counter goes up only on key events, because && stops early on the others. The 512th
        // key passes and the 513th throws.
        if (event == Json::parse_event_t::key && ++keys > kMaxBodyKeys)
        {
            throw DomainError(eDomainError::InvalidRequest,
                              "the body has more than " + std::to_string(kMaxBodyKeys) + " keys");
        }
        // Only strings, numbers, booleans and nulls arrive as value events; the starts and ends of
        // objects and arrays have events of their own and are not counted.
        if (event == Json::parse_event_t::value && ++values > kMaxBodyValues)
        {
            throw DomainError(eDomainError::InvalidRequest,
                              "the body has more than " + std::to_string(kMaxBodyValues) + " values");
        }
        return true;
    };
    // The last argument turns off the parser's own exceptions, so malformed text comes back as a
    // discarded value and gets the same refusal as a non-object. A DomainError thrown by the
    // callback still passes through to Handle.
    Json json = Json::parse(body, limit, false);
    if (json.is_discarded() || !json.is_object())
    {
        throw DomainError(eDomainError::InvalidRequest, "the body must be a JSON object");
    }
    return json;
}

ApiResponse Ok(const Json& body)
{
    return {200, body.dump()};
}

} // namespace

// What one request's log line says; filled as the request goes.
struct ApiRouter::Route
{
    // Set for each request, either the client's id or a random one; it goes into the log and back
    // in the X-Request-Id header.
    std::string requestId;
    // Stays empty unless the client sent an acceptable id. ExecuteFunction passes this one on, not
    // requestId.
    std::string clientRequestId;
    // Filled once a token or login has been accepted; while empty, the log line leaves the player
    // out.
    std::string playerId;
    std::string function;
    std::string code;
};

// The router keeps references to everything but its limiter and health probe, so the arguments
// must outlive it.
ApiRouter::ApiRouter(Store& store, const Content& content, const BackendSettings& settings, const Clock& clock,
                     Accounts& accounts, FunctionExecutor& functions)
    : _store(store), _content(content), _settings(settings), _clock(clock), _accounts(accounts), _functions(functions),
      _loginLimiter(settings.loginRatePerMinute)
{
}

// Static, so that the HTTP server can word its own refusals in the same form without going through
// a router.
std::string ApiRouter::ErrorBody(int status, const std::string& message)
{
    return Json{{"error", ErrorName(status)}, {"message", message}}.dump();
}

// Catches what the handlers throw, so a failure in them still yields a response, a log line and a
// request id.
ApiResponse ApiRouter::Handle(const ApiRequest& request)
{
    // The steady clock keeps the measured time right when the system time is changed during a
    // request.
    const auto started = std::chrono::steady_clock::now();
    Route route;
    const std::string clientId = Header(request, "x-request-id");
    if (IsPlainRequestId(clientId))
    {
        route.clientRequestId = clientId;
        route.requestId = clientId;
    }
    else
    {
        // An id that was missing or refused is replaced by a random one, so even the refusal below
        // can be found in the log.
        route.requestId = RandomHex(8);
    }
    ApiResponse response;
    try
    {
        // A header that is present while no client id was accepted has failed the check. It is
        // refused inside the try block so that it takes the common path to a 400 and a log line.
        if (!clientId.empty() && route.clientRequestId.empty())
        {
            throw DomainError(eDomainError::InvalidRequest, "X-Request-Id must be up to 64 letters, digits, - or _");
        }
        // Checked before any parsing, and independent of the limit in the HTTP server, because
        // requests can reach the router without that server.
        if (request.body.size() > static_cast<std::size_t>(_settings.maxBodyBytes))
        {
            throw DomainError(eDomainError::PayloadTooLarge, "the body is over the size limit");
        }
        response = Dispatch(request, route);
    }
    catch (const DomainError& error)
    {
        // The message of a DomainError goes to the client word for word, so throw sites must keep
        // internal details out of it.
        response = {StatusOf(error.kind()), ErrorBody(StatusOf(error.kind()), error.what())};
    }
    catch (const std::exception& error)
    {
        // Details stay in the log; the client gets a generic message.
        BackendLog::Error("request=" + route.requestId + " path=" + LogSafe(request.path) +
                          " failure: " + error.what());
        response = {500, ErrorBody(500, "internal error")};
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    // Health checks come often and would crowd the log, so they get no line here.
    if (request.path != "/healthz")
    {
        std::string line = "request=" + route.requestId + " method=" + LogSafe(request.method, 16) +
                           " path=" + LogSafe(request.path) + " client=" + LogSafe(request.remoteAddress, 64) +
                           " status=" + std::to_string(response.status);
        if (!route.playerId.empty())
        {
            line += " player=" + route.playerId;
        }
        if (!route.function.empty())
        {
            // The function name is set before the call runs and the code after it, so a call that
            // threw shows an empty outcome.
            line += " function=" + route.function + " outcome=" + route.code;
        }
        line += " us=" + std::to_string(elapsed);
        // An unexpected exception leaves two lines with the same request id: the detailed failure
        // above and this summary, also at error level.
        BackendLog::Write(response.status >= 500 ? eLogLevel::Error : eLogLevel::Info, line);
    }
    // Added after the catch blocks, which replace the whole response, so error answers carry the
    // id too.
    response.headers.emplace_back("X-Request-Id", route.requestId);
    return response;
}

// Finds the handler by exact path. A known path with the wrong method gives 405, an unknown path
// 404.
ApiResponse ApiRouter::Dispatch(const ApiRequest& request, Route& route)
{
    using Handler = ApiResponse (ApiRouter::*)(const ApiRequest&, Route&);
    struct Path
    {
        const char* path;
        const char* method;
        Handler handler;
    };
    // The first entry with a matching path decides, so a path can have one method here; a second
    // entry for the same path would not be reached.
    static constexpr Path kPaths[] = {
        {"/healthz", "GET", &ApiRouter::Health},
        {"/v1/login/custom-id", "POST", &ApiRouter::Login},
        {"/v1/title-data", "POST", &ApiRouter::TitleData},
        {"/v1/catalog", "POST", &ApiRouter::Catalog},
        {"/v1/inventory", "POST", &ApiRouter::Inventory},
        {"/v1/functions/execute", "POST", &ApiRouter::ExecuteFunction},
        {"/v1/analytics/events", "POST", &ApiRouter::AnalyticsEvents},
    };
    for (const Path& path : kPaths)
    {
        if (request.path != path.path)
        {
            continue;
        }
        if (request.method != path.method)
        {
            // Returned rather than thrown, because the mapping of a DomainError has no place for
            // the Allow header.
            ApiResponse refused{405, ErrorBody(405, std::string("this route takes ") + path.method), {}};
            refused.headers.emplace_back("Allow", path.method);
            return refused;
        }
        return (this->*path.handler)(request, route);
    }
    throw DomainError(eDomainError::NotFound, "no such route");
}

// Needs no token. The answer may come from the probe's last result instead of a new write.
ApiResponse ApiRouter::Health(const ApiRequest&, Route&)
{
    if (!_health.Healthy(_store, _clock.NowMs()))
    {
        return {503, ErrorBody(503, "the database does not take writes"), {}};
    }
    return Ok(Json{{"status", "ok"}});
}

ApiResponse ApiRouter::Login(const ApiRequest& request, Route& route)
{
    // Asked before the body is parsed, so a login over the rate costs no JSON work. The key is the
    // address the server worked out, which behind a trusted proxy is the client's and not the
    // proxy's.
    if (!_loginLimiter.TryAcquire(request.remoteAddress, _clock.NowMs()))
    {
        throw DomainError(eDomainError::TooManyRequests, "too many logins from this address; try again shortly");
    }
    const Json body = ParseObject(request.body);
    const auto titleId = body.find("titleId");
    const auto customId = body.find("customId");
    const auto create = body.find("createAccount");
    // createAccount may be left out and then counts as false, but a null or a string in its place
    // is refused.
    if (titleId == body.end() || !titleId->is_string() || customId == body.end() || !customId->is_string() ||
        (create != body.end() && !create->is_boolean()))
    {
        throw DomainError(eDomainError::InvalidRequest,
                          "login needs string titleId and customId, boolean createAccount");
    }
    const bool createAccount = create != body.end() && create->get<bool>();
    const LoginResult result =
        _accounts.Login(titleId->get<std::string>(), customId->get<std::string>(), createAccount);
    route.playerId = result.playerId;
    return Ok(Json{{"playerId", result.playerId},
                   {"sessionTicket", result.sessionTicket},
                   {"entityToken", result.entityToken},
                   {"newlyCreated", result.newlyCreated}});
}

// Looks up each requested key and leaves unknown ones out of the answer instead of failing. A key
// asked for twice appears once, since the answer is an object.
ApiResponse ApiRouter::TitleData(const ApiRequest& request, Route& route)
{
    // Comes before parsing, so a request whose body is then refused is still logged with its
    // player.
    route.playerId = _accounts.Authenticate(eTokenKind::SessionTicket, Header(request, "x-session-ticket"));
    const Json body = ParseObject(request.body);
    const auto keys = body.find("keys");
    // An empty array passes, because all_of holds for no elements, and gives an empty data object.
    if (keys == body.end() || !keys->is_array() ||
        !std::all_of(keys->begin(), keys->end(), [](const Json& key) { return key.is_string(); }))
    {
        throw DomainError(eDomainError::InvalidRequest, "\"keys\" must be an array of strings");
    }
    Json data = Json::object();
    for (const Json& key : *keys)
    {
        if (const std::string* text = _content.TitleDataText(key.get<std::string>()))
        {
            data[key.get<std::string>()] = *text;
        }
    }
    return Ok(Json{{"data", std::move(data)}});
}

ApiResponse ApiRouter::Catalog(const ApiRequest& request, Route& route)
{
    route.playerId = _accounts.Authenticate(eTokenKind::SessionTicket, Header(request, "x-session-ticket"));
    const Json body = ParseObject(request.body);
    const auto version = body.find("catalogVersion");
    if (version == body.end() || !version->is_string())
    {
        throw DomainError(eDomainError::InvalidRequest, "\"catalogVersion\" must be a string");
    }
    // There is one catalog, so the version serves as a check that client and server mean the same
    // one.
    if (version->get<std::string>() != kCatalogVersionMain)
    {
        throw DomainError(eDomainError::NotFound, "unknown catalog version");
    }
    Json items = Json::array();
    for (const CatalogItem& item : _content.catalog())
    {
        items.push_back(Json{{"itemId", item.itemId},
                             {"itemClass", item.itemClass},
                             {"tags", item.tags},
                             {"customData", item.customDataText}});
    }
    return Ok(Json{{"items", std::move(items)}});
}

namespace
{

constexpr std::size_t kMaxAnalyticsEvents = 100;
constexpr std::size_t kMaxAnalyticsProperties = 32;
// Measured in bytes, so text outside ASCII reaches the limit with fewer characters.
constexpr std::size_t kMaxAnalyticsText = 128;

bool IsShortText(const Json& value)
{
    return value.is_string() && !value.get<std::string>().empty() &&
           value.get<std::string>().size() <= kMaxAnalyticsText;
}

// [[name, value], ...] with string names and string, number or boolean values.
bool IsPropertyList(const Json& value)
{
    if (!value.is_array() || value.size() > kMaxAnalyticsProperties)
    {
        return false;
    }
    return std::all_of(value.begin(), value.end(),
                       [](const Json& pair)
                       {
                           // The array and size checks must come first, since indexing a const
                           // array past its end is undefined. ["level", 3] passes; ["level", null]
                           // and ["", 3] fail. A text value may be empty, a name may not.
                           return pair.is_array() && pair.size() == 2 && IsShortText(pair[0]) &&
                                  (pair[1].is_number() || pair[1].is_boolean() ||
                                   (pair[1].is_string() && pair[1].get<std::string>().size() <= kMaxAnalyticsText));
                       });
}

} // namespace

// Checks the complete batch before writing any of it, then stores events, counts and user
// properties in one Write call. One bad event therefore refuses the batch with nothing stored.
ApiResponse ApiRouter::AnalyticsEvents(const ApiRequest& request, Route& route)
{
    route.playerId = _accounts.Authenticate(eTokenKind::SessionTicket, Header(request, "x-session-ticket"));
    const Json body = ParseObject(request.body);
    const auto userId = body.find("userId");
    const auto events = body.find("events");
    const auto userProperties = body.find("userProperties");
    // The order counts: IsPropertyList has to prove that each entry is a pair before the second
    // all_of reads pair[1].
    if (userId == body.end() || !IsShortText(*userId) || events == body.end() || !events->is_array() ||
        events->size() > kMaxAnalyticsEvents ||
        (userProperties != body.end() && (!IsPropertyList(*userProperties) ||
                                          !std::all_of(userProperties->begin(), userProperties->end(),
                                                       [](const Json& pair) { return pair[1].is_number_integer(); }))))
    {
        throw DomainError(eDomainError::InvalidRequest,
                          "analytics needs a string userId, at most 100 events and integer user properties");
    }
    for (const Json& event : *events)
    {
        // A missing field is read as null, which fails each of these checks. is_object comes first
        // because value() throws on anything else.
        if (!event.is_object() || !IsShortText(event.value("id", Json())) ||
            !IsShortText(event.value("name", Json())) || !event.value("time", Json()).is_number_integer() ||
            !IsPropertyList(event.value("properties", Json())))
        {
            throw DomainError(eDomainError::InvalidRequest,
                              "each analytics event needs string id and name, integer time and a property list");
        }
    }
    const std::int64_t now = _clock.NowMs();
    // With 10 events of which 4 are already stored, accepted ends at 6 and the answer reports 4
    // duplicates.
    std::int64_t accepted = 0;
    _store.Write(route.playerId,
                 [&](StoreTransaction& tx)
                 {
                     // Reset inside the callback so that a repeated run of it would not add to an
                     // earlier count. Inventory rebuilds its results for the same reason.
                     accepted = 0;
                     for (const Json& event : *events)
                     {
                         const std::string name = event["name"].get<std::string>();
                         // A conflict on player and event id inserts nothing and gives 0. That
                         // covers an id repeated within one batch as well as a resent batch.
                         const std::int64_t added = tx.Execute(
                             "INSERT INTO analytics_events (player_id, event_id, analytics_user_id, name, properties, "
                             "client_time, received_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (player_id, event_id) DO NOTHING",
                             {route.playerId, event["id"].get<std::string>(), userId->get<std::string>(), name,
                              event["properties"].dump(), event["time"].get<std::int64_t>(), now});
                         if (added == 0)
                         {
                             continue;
                         }
                         ++accepted;
                         // Reached for newly stored events only, so a resend does not raise the
                         // totals.
                         tx.Execute("INSERT INTO analytics_event_counts (name, count) VALUES (?, 1) "
                                    "ON CONFLICT (name) DO UPDATE SET count = analytics_event_counts.count + 1",
                                    {name});
                     }
                     if (userProperties == body.end())
                     {
                         return;
                     }
                     for (const Json& pair : *userProperties)
                     {
                         // The latest value replaces the stored one, even when all events of the
                         // batch were duplicates.
                         tx.Execute("INSERT INTO analytics_user_properties (player_id, name, value, updated_at) "
                                    "VALUES (?, ?, ?, ?) ON CONFLICT (player_id, name) DO UPDATE SET "
                                    "value = excluded.value, updated_at = excluded.updated_at",
                                    {route.playerId, pair[0].get<std::string>(), pair[1].get<std::int64_t>(), now});
                     }
                 });
    // A resent batch (the answer was lost) is accepted again without storing twice.
    return Ok(Json{{"accepted", accepted}, {"duplicates", static_cast<std::int64_t>(events->size()) - accepted}});
}

ApiResponse ApiRouter::Inventory(const ApiRequest& request, Route& route)
{
    route.playerId = _accounts.Authenticate(eTokenKind::SessionTicket, Header(request, "x-session-ticket"));
    // No field of the body is used; the call is there to refuse one that is not a JSON object.
    ParseObject(request.body);
    Json items = Json::array();
    Json currencies = Json::object();
    _store.Read(
        [&](StoreTransaction& tx)
        {
            PlayerData player(tx, route.playerId);
            items = Json::array();
            for (const ItemInstance& instance : player.Instances())
            {
                // Level and tokens go out as strings, so level 3 is sent as "3".
                items.push_back(Json{{"itemId", instance.itemId},
                                     {"itemClass", instance.itemClass},
                                     {"customData", Json{{"level", std::to_string(instance.level)},
                                                         {"tokens", std::to_string(instance.tokens)}}}});
            }
            const auto balances = player.Balances();
            currencies = Json::object();
            // Every currency, 0 when never granted, so the first fill of the client knows them all.
            for (const CurrencyInfo& currency : _content.currencies())
            {
                const auto found = balances.find(currency.code);
                currencies[currency.code] = ClampToInt32(found == balances.end() ? 0 : found->second);
            }
        });
    return Ok(Json{{"items", std::move(items)}, {"currencies", std::move(currencies)}});
}

// Runs a named function for the player. It takes the entity token, where the other authenticated
// routes take the session ticket.
ApiResponse ApiRouter::ExecuteFunction(const ApiRequest& request, Route& route)
{
    route.playerId = _accounts.Authenticate(eTokenKind::EntityToken, Header(request, "x-entity-token"));
    const Json body = ParseObject(request.body);
    const auto name = body.find("name");
    const auto parameters = body.find("parameters");
    const auto generateEvent = body.find("generateEvent");
    if (name == body.end() || !name->is_string() || parameters == body.end() || !parameters->is_object() ||
        (generateEvent != body.end() && !generateEvent->is_boolean()))
    {
        throw DomainError(eDomainError::InvalidRequest,
                          "execute needs a string name, an object of parameters and a boolean generateEvent");
    }
    FunctionCall call;
    call.name = name->get<std::string>();
    // Set before the call so that a failing function is still named in the log. The name is the
    // client's text, hence LogSafe.
    route.function = LogSafe(call.name, 64);
    call.parameters = *parameters;
    call.generateEvent = generateEvent != body.end() && generateEvent->get<bool>();
    // The player comes from the token and not from the body, so a caller cannot name someone else
    // here.
    call.sessionPlayerId = route.playerId;
    // The client's own id, or empty if it sent none. A random id differs on each request and could
    // not tie a retry to the first attempt.
    call.requestId = route.clientRequestId;
    const FunctionOutcome outcome = _functions.Execute(call);
    route.code = outcome.replayed ? outcome.code + "(replay)" : outcome.code;
    // The answer is 200 whatever the outcome code says; this method puts the code in the log line
    // only.
    return Ok(Json{{"result", outcome.result}});
}

} // namespace sf::backend
