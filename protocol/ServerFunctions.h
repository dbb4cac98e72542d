#pragma once
// The server functions by name, whether each writes, and the keys of their parameter objects: one spelling
// for the client that calls them and the service that answers.

#include <string_view>

namespace sf::protocol
{

inline constexpr char kGetUnitLoadouts[] = "GetUnitLoadouts";
inline constexpr char kSetActiveUnitLoadout[] = "SetActiveUnitLoadout";
inline constexpr char kSetUnitLoadoutComponent[] = "SetUnitLoadoutComponent";
inline constexpr char kSetUnitLoadoutName[] = "SetUnitLoadoutName";
inline constexpr char kLevelUpUnitComponent[] = "LevelUpUnitComponent";
inline constexpr char kGetUserReputationData[] = "GetUserReputationData";
inline constexpr char kClaimReputationLevel[] = "ClaimReputationLevel";
inline constexpr char kCompleteBattle[] = "CompleteBattle";
inline constexpr char kGetUserBattles[] = "GetUserBattles";
inline constexpr char kGetUserStarSystem[] = "GetUserStarSystem";
inline constexpr char kUnlockStarSystemSlot[] = "UnlockStarSystemSlot";
inline constexpr char kClaimStarSystemChest[] = "ClaimStarSystemChest";
inline constexpr char kDebugGiveUserRewards[] = "DebugGiveUserRewards";

// A write runs under the player's lock and carries a request id, so a repeated request replays the first
// answer; reads run without the lock (the client sends several at once at login).
enum class eFunctionAccess
{
    Read,
    Write
};

struct ServerFunction
{
    std::string_view name;
    eFunctionAccess access;
};

inline constexpr ServerFunction kServerFunctions[] = {
    {kGetUnitLoadouts, eFunctionAccess::Read},          {kSetActiveUnitLoadout, eFunctionAccess::Write},
    {kSetUnitLoadoutComponent, eFunctionAccess::Write}, {kSetUnitLoadoutName, eFunctionAccess::Write},
    {kLevelUpUnitComponent, eFunctionAccess::Write},    {kGetUserReputationData, eFunctionAccess::Read},
    {kClaimReputationLevel, eFunctionAccess::Write},    {kCompleteBattle, eFunctionAccess::Write},
    {kGetUserBattles, eFunctionAccess::Read},           {kGetUserStarSystem, eFunctionAccess::Read},
    {kUnlockStarSystemSlot, eFunctionAccess::Write},    {kClaimStarSystemChest, eFunctionAccess::Write},
    {kDebugGiveUserRewards, eFunctionAccess::Write},
};

// A name outside the list counts as a write: a request id on a read costs nothing, one missing on a write
// could grant twice.
constexpr eFunctionAccess AccessOf(std::string_view name)
{
    for (const ServerFunction& function : kServerFunctions)
        if (function.name == name)
            return function.access;
    return eFunctionAccess::Write;
}

// Keys of the parameter objects.
namespace key
{
inline constexpr char kPlayerId[] = "playerId";
inline constexpr char kActiveUnitLoadoutKey[] = "activeUnitLoadoutKey";
inline constexpr char kUnitLoadoutKey[] = "unitLoadoutKey";
inline constexpr char kUnitComponentId[] = "unitComponentId";
inline constexpr char kName[] = "name";
inline constexpr char kLevel[] = "level";
inline constexpr char kBattleId[] = "battleId";
inline constexpr char kScore[] = "score";
inline constexpr char kPosition[] = "position";
inline constexpr char kNumberOfPlayers[] = "numberOfPlayers";
inline constexpr char kSlotIndex[] = "slotIndex";
inline constexpr char kRewards[] = "rewards";
} // namespace key

} // namespace sf::protocol
