#pragma once
// The records read from server-function results and from the start-up title data, beyond those of the
// progression model.

#include "game/progression/BattleSelectServerData.h"
#include "game/progression/Reward.h"
#include "game/progression/ServerJson.h"
#include "game/units/UnitLoadouts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

// A logical failure: a "CustomErrorCode" that is present and not null, even an empty one.
struct ErrorResponse
{
    std::optional<std::string> customErrorCode;
    std::string customErrorMessage;

    friend void ReadServerValue(const Json& value, ErrorResponse& out);
};

struct CompleteBattleResponse
{
    // Null when the answer had none.
    std::shared_ptr<const RewardsResponse> rewardsResponse;
    std::shared_ptr<const BattleSelectServerData> battlesUpdateResponse;

    static CompleteBattleResponse Read(const Json& value, const IBattleClientDefinitions& definitions);
};

// "StartUpConfig": the client versions the service accepts, per platform name.
struct StartUpConfig
{
    std::optional<ServerMap<std::vector<std::int32_t>>> supportedClientVersions;

    friend void ReadServerValue(const Json& value, StartUpConfig& out);
};

// The loadouts, read with the same leniency as every other answer.
void ReadServerValue(const Json& value, UnitLoadouts& out);

} // namespace sf
