#pragma once
// A finished battle as the client records it, from the battle's score record to the "CompleteBattle" call
// and the battle-end analytics. Four of its values go to the service; the rest stay on the client.

#include "protocol/ServerFunctions.h"

#include <cstdint>
#include <string>

namespace sf::protocol
{

struct BattleCompletion
{
    std::string battleId;
    // The battle's end-condition flags; not sent.
    int endCondition = 0;
    std::int32_t numberOfUsers = 0;
    std::int32_t teamScore = 0;
    // The player's own score, deaths and perks picked; not sent.
    std::int32_t playerScore = 0;
    // The player's 1-based rank by score.
    std::int32_t playerPosition = 0;
    std::int32_t playerDeaths = 0;
    std::int32_t playerPerksSelectedCount = 0;

    bool operator==(const BattleCompletion&) const = default;
};

// Adds the sent values to a JSON parameter object, in the order peers have always seen them.
template <typename JsonObject> void WriteCompleteBattleParams(const BattleCompletion& completion, JsonObject& params)
{
    params[key::kBattleId] = completion.battleId;
    params[key::kScore] = completion.teamScore;
    params[key::kPosition] = completion.playerPosition;
    params[key::kNumberOfPlayers] = completion.numberOfUsers;
}

// The sent values back, through a reader with `String(key)` and `Int(key)`; the others stay at zero.
template <typename Params> BattleCompletion ReadCompleteBattleParams(const Params& params)
{
    BattleCompletion completion;
    completion.battleId = params.String(key::kBattleId);
    completion.teamScore = params.Int(key::kScore);
    completion.playerPosition = params.Int(key::kPosition);
    completion.numberOfUsers = params.Int(key::kNumberOfPlayers);
    return completion;
}

} // namespace sf::protocol
