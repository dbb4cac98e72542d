#pragma once
// The logged-in player: the token that authenticates server functions, the service's player id (sent in
// every parameter object) and the session ticket. None of it is ever logged.

#include <string>

namespace sf
{

struct PlayerInfo
{
    std::string entityToken;
    std::string playerId;
    std::string sessionTicket;
};

} // namespace sf
