#pragma once
// Runs server functions for one logged-in player: SDK failures and logical failures (a "CustomErrorCode"
// in the answer) both become exceptions, each reported to analytics as "Server Call Error".

#include "engine/core/Json.h"
#include "engine/core/Task.h"
#include "game/server/PlayerInfo.h"

#include <stdexcept>
#include <string>

namespace sf
{

class IServerSdk;
class ServerAnalyticsReporter;

class ServerFunctionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class FunctionRequestHandler
{
public:
    // `sdk` and `analytics` must outlive every request.
    FunctionRequestHandler(PlayerInfo player, IServerSdk& sdk, ServerAnalyticsReporter& analytics)
        : _player(std::move(player)), _sdk(&sdk), _analytics(&analytics)
    {
    }

    const PlayerInfo& player() const { return _player; }

    // The function's result text. A request keeps what it needs, so it may outlive this handler (a new
    // login replaces it while calls are in flight).
    Task<std::string> ExecuteRequest(std::string functionName, Json requestParameters,
                                     bool requestGeneratePlayStreamEvent) const;

private:
    PlayerInfo _player;
    IServerSdk* _sdk;
    ServerAnalyticsReporter* _analytics;
};

} // namespace sf
