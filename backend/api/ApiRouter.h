// The HTTP API without the socket: routes a request, authenticates it, calls core and the functions, and maps
// every failure to its status and {"error", "message"} body in one place. The HTTP server and the fuzzer feed it.
#pragma once

#include "backend/api/HealthProbe.h"
#include "backend/api/RateLimiter.h"
#include "backend/core/Accounts.h"
#include "backend/core/BackendSettings.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/functions/FunctionTable.h"
#include "backend/storage/Store.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sf::backend
{

struct ApiRequest
{
    std::string method;
    std::string path;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    std::string remoteAddress;
};

struct ApiResponse
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

class ApiRouter
{
public:
    ApiRouter(Store& store, const Content& content, const BackendSettings& settings, const Clock& clock,
              Accounts& accounts, FunctionExecutor& functions);

    ApiResponse Handle(const ApiRequest& request);

    // The {"error", "message"} body of an HTTP failure.
    static std::string ErrorBody(int status, const std::string& message);

private:
    struct Route;
    ApiResponse Dispatch(const ApiRequest& request, Route& route);
    ApiResponse Health(const ApiRequest& request, Route& route);
    ApiResponse Login(const ApiRequest& request, Route& route);
    ApiResponse TitleData(const ApiRequest& request, Route& route);
    ApiResponse Catalog(const ApiRequest& request, Route& route);
    ApiResponse Inventory(const ApiRequest& request, Route& route);
    ApiResponse ExecuteFunction(const ApiRequest& request, Route& route);

    Store& _store;
    const Content& _content;
    const BackendSettings& _settings;
    const Clock& _clock;
    Accounts& _accounts;
    FunctionExecutor& _functions;
    RateLimiter _loginLimiter;
    HealthProbe _health;
};

} // namespace sf::backend
