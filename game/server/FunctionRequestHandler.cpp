/*
 * Runs one server function and turns its possible failures into a single exception type. The
 * public method only copies what the request needs into a free coroutine, which calls the SDK,
 * checks for a thrown error, then a missing value, then an error code inside the answer. Only text
 * that passes all three checks reaches the caller.
 */
#include "game/server/FunctionRequestHandler.h"

#include "game/content/Guid.h"
#include "game/progression/ServerAnalyticsReporter.h"
#include "game/server/IServerSdk.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerResponses.h"
#include "protocol/ServerFunctions.h"

#include <fmt/format.h>

namespace sf
{
namespace
{

Task<std::string> RunRequest(IServerSdk* sdk, ServerAnalyticsReporter* analytics, std::string entityToken,
                             std::string functionName, Json parameters, bool generateEvent)
{
    // Writes carry a request id, so a repeated request replays the first answer.
    const std::string requestId =
        protocol::AccessOf(functionName) == protocol::eFunctionAccess::Write ? Guid::NewGuidText() : "";
    SdkFunctionResult result;
    std::optional<ServerSdkError> failure;
    try
    {
        // The name is copied because the error reports below still use it; the parameters and
        // token are not needed again and are moved.
        result = co_await sdk->ExecuteFunction(functionName, std::move(parameters), std::move(entityToken),
                                               generateEvent, requestId);
    }
    catch (const ServerSdkError& error)
    {
        failure = error;
    }
    if (failure)
    {
        analytics->SendEvent("Server Call Error",
                             {{"Call Type", ToText(eCallType::Function)}, {"Call Name", functionName}});
        throw ServerFunctionError(
            fmt::format("Execute request failed. HttpCode: {}, ErrorMsg: {}", failure->httpCode(), failure->what()));
    }
    // A missing value is a failure of the request too, but it throws without sending an analytics
    // event.
    if (!result.functionResult)
        throw ServerFunctionError(fmt::format("Execute request failed. Function {} returned no value", functionName));

    ErrorResponse error;
    // Parsed without exceptions: text that is not JSON gives a discarded value here instead of a
    // parse error.
    const Json parsed = Json::parse(*result.functionResult, nullptr, false);
    ReadServerValue(parsed, error);
    if (error.customErrorCode)
    {
        analytics->SendEvent("Server Call Error", {{"Call Type", ToText(eCallType::Function)},
                                                   {"Call Name", functionName},
                                                   {"Function Custom Error Code", *error.customErrorCode}});
        throw ServerFunctionError("Execute request failed. CustomErrorCode: " + *error.customErrorCode +
                                  ", ErrorMsg: " + error.customErrorMessage);
    }
    // The text goes back unchanged; the parsed copy served only to look for an error code.
    co_return *result.functionResult;
}

} // namespace

Task<std::string> FunctionRequestHandler::ExecuteRequest(std::string functionName, Json requestParameters,
                                                         bool requestGeneratePlayStreamEvent) const
{
    // The token is copied at the call and no pointer to this handler is passed on, which is what
    // lets the request outlive it.
    return RunRequest(_sdk, _analytics, _player.entityToken, std::move(functionName), std::move(requestParameters),
                      requestGeneratePlayStreamEvent);
}

} // namespace sf
