#pragma once
// The user's battle list as the backend sends it ("GetUserBattles", and inside "CompleteBattle"): the lands,
// the battles offered now and how many battles the user has completed. Each battle is joined to the client's
// battle definition of the same id when the list is read; an id the client has no definition for fails the
// whole read, so a cached list is never replaced by one the game cannot show.

#include "game/progression/Reward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

enum class eBattleType
{
    None = 0,
    Plunder = 1,
    Raid = 2,
};

// How the battle list meets the client's battle definitions; the battle definitions install one at start-up.
class IBattleClientDefinitions
{
public:
    virtual ~IBattleClientDefinitions() = default;
    // The battle type of the client definition with this id, or nothing when the client has none.
    virtual std::optional<eBattleType> GetBattleType(const std::string& battleId) const = 0;
};

struct BattleLandServerData
{
    // The reputation level at which the land opens.
    std::int32_t reputationLock = 0;

    friend void ReadServerValue(const Json& value, BattleLandServerData& out);
};

class BattleModeServerData
{
public:
    virtual ~BattleModeServerData() = default;

    // Always the key of the battle in the list.
    std::string battleId;
    std::string landId;
    std::vector<RewardPtr> rewardsToDisplay;
    // The type of the client definition it was joined to.
    eBattleType clientBattleType = eBattleType::None;

    // Joins the client definition; throws ServerDataError when there is none of the right kind.
    virtual void SetClientBattle(const IBattleClientDefinitions& definitions);
    virtual std::int32_t GetStarCount() const { return 0; }
};

// A battle with star score requirements.
class BattleModePlunderServerData : public BattleModeServerData
{
public:
    // Ascending team scores of the 1st, 2nd, ... star.
    std::vector<std::int32_t> starScoreRequirements;

    void SetClientBattle(const IBattleClientDefinitions& definitions) override;
    std::int32_t GetStarCount() const override { return static_cast<std::int32_t>(starScoreRequirements.size()); }
    // The index of the first requirement above `score`; the count when none is.
    std::int32_t GetStarCountForScore(std::int32_t score) const;
    // 0 without requirements.
    std::int32_t GetBiggestStarScoreRequirement() const;
};

using BattleModeServerDataPtr = std::shared_ptr<const BattleModeServerData>;

class BattleSelectServerData
{
public:
    std::int32_t battlesCompleteCount = 0;
    ServerMap<BattleLandServerData> lands;
    ServerMap<BattleModeServerDataPtr> availableBattles;

    const BattleLandServerData* GetLand(const std::string& landId) const { return FindInServerMap(lands, landId); }
    // False only when the land exists and the level has reached its lock; an unknown land is locked.
    bool IsLandReputationLocked(const std::string& landId, std::int32_t currentReputationLevel) const;
    // The available battles of the land, in the list's order.
    ServerMap<BattleModeServerDataPtr> GetBattlesForLand(const std::string& landId) const;
    bool LandContainsBattles(const std::string& landId) const { return !GetBattlesForLand(landId).empty(); }
    const BattleModeServerData* GetBattle(const std::string& battleId) const;
    // The land's first available battle, or null.
    const BattleModeServerData* GetBattleForLand(const std::string& landId) const;

    // Reads the list and joins every battle to its client definition.
    static BattleSelectServerData Read(const Json& value, const IBattleClientDefinitions& definitions);
};

} // namespace sf
