#pragma once
// Names the backend client shares with the service: the server functions, the catalog version, the error
// code of an unsupported client, the item classes, and which kind of call failed.

#include "game/progression/ServerItemClasses.h"

#include <string_view>

namespace sf
{

enum class eCallType
{
    None = 0,
    Function = 1,
    TitleData = 2,
};

std::string_view ToText(eCallType type);

struct ServerConstants : ServerItemClasses
{
    static constexpr const char* kGetUnitLoadouts = "GetUnitLoadouts";
    static constexpr const char* kSetActiveUnitLoadout = "SetActiveUnitLoadout";
    static constexpr const char* kSetUnitLoadoutComponent = "SetUnitLoadoutComponent";
    static constexpr const char* kSetUnitLoadoutName = "SetUnitLoadoutName";
    static constexpr const char* kLevelUpUnitComponent = "LevelUpUnitComponent";
    static constexpr const char* kGetUserReputationData = "GetUserReputationData";
    static constexpr const char* kClaimReputationLevel = "ClaimReputationLevel";
    static constexpr const char* kCompleteBattle = "CompleteBattle";
    static constexpr const char* kGetUserBattles = "GetUserBattles";
    static constexpr const char* kGetUserStarSystem = "GetUserStarSystem";
    static constexpr const char* kUnlockStarSystemSlot = "UnlockStarSystemSlot";
    static constexpr const char* kClaimStarSystemChest = "ClaimStarSystemChest";
    static constexpr const char* kDebugGiveUserRewards = "DebugGiveUserRewards";

    static constexpr const char* kServiceCatalogId = "Main";
    static constexpr const char* kClientNotSupportedErrorCode = "ClientNotSupported";

    // Functions that change progression carry a request id, so a repeated request replays the first answer.
    static bool IsMutatingFunction(std::string_view functionName);
};

} // namespace sf
