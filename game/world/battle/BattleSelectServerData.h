#pragma once
// The user's battle list as the backend returns it ("GetUserBattles", and inside "CompleteBattle"): lands,
// the battles offered in document order, and the completed count. Each battle is joined to its client
// definition and ruleset when read; a list that cannot be joined fails as a whole.

#include "engine/core/Json.h"
#include "game/world/battle/BattleDefs.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

class ScreenWorldInitialiseData;
class BattleUserData;

struct BattleLandServerData
{
    int reputationLock = 0;
};

class BattleModeServerData
{
public:
    virtual ~BattleModeServerData() = default;

    std::string battleId;
    std::string landId;
    // Reward objects as sent; the rewards area reads them.
    Json rewardsToDisplay = Json::array();

    const std::shared_ptr<const BattleModeClientData>& clientBattleData() const { return _clientBattleData; }
    const std::shared_ptr<const BattleModeRulesetData>& rulesetData() const { return _rulesetData; }

    // Joins the definition and the ruleset; throws BattleDefinitionTypeError or ContentError when the id has
    // no definition of the right kind.
    virtual void SetClientBattle(const BattleDefs& defs);
    virtual int GetStarCount() const { return 0; }
    // Nothing here: a plain battle has no world screen to start.
    virtual std::shared_ptr<ScreenWorldInitialiseData>
    GetWorldScreenInitialiseData(std::vector<std::shared_ptr<BattleUserData>> userDatas) const;

protected:
    std::shared_ptr<const BattleModeClientData> _clientBattleData;
    std::shared_ptr<const BattleModeRulesetData> _rulesetData;
};

class BattleModePlunderServerData final : public BattleModeServerData,
                                          public std::enable_shared_from_this<BattleModePlunderServerData>
{
public:
    // Ascending team scores of the 1st, 2nd, ... star; null from the server reads as none.
    std::vector<int> starScoreRequirements;

    const std::shared_ptr<const BattleModePlunderClientData>& plunderClientBattleData() const { return _plunderClient; }
    const std::shared_ptr<const BattleModeRulesetPlunderData>& plunderRulesetData() const { return _plunderRuleset; }

    void SetClientBattle(const BattleDefs& defs) override;
    int GetStarCount() const override { return static_cast<int>(starScoreRequirements.size()); }
    std::shared_ptr<ScreenWorldInitialiseData>
    GetWorldScreenInitialiseData(std::vector<std::shared_ptr<BattleUserData>> userDatas) const override;
    // Index of the first requirement above `score`; the count when none is.
    int GetStarCountForScore(int score) const;
    // The last requirement, or 0 with none (the star bar then stays empty and no star can be collected).
    int GetBiggestStarScoreRequirement() const;

private:
    std::shared_ptr<const BattleModePlunderClientData> _plunderClient;
    std::shared_ptr<const BattleModeRulesetPlunderData> _plunderRuleset;
};

class BattleSelectServerData
{
public:
    int battlesCompleteCount = 0;
    std::vector<std::pair<std::string, BattleLandServerData>> lands;
    // Document order: the first battle of a land is the one offered.
    std::vector<std::pair<std::string, std::shared_ptr<BattleModeServerData>>> availableBattles;

    // Reads and joins the whole list; throws (ContentError, BattleDefinitionTypeError) on any bad entry, so
    // a caller keeps its previous list. Property names match case-insensitively; ids compare exactly.
    static std::shared_ptr<BattleSelectServerData> Read(const Json& json, const BattleDefs& defs);

    const BattleLandServerData* GetLand(const std::string& landId) const;
    // A land missing from the list counts as locked.
    bool IsLandReputationLocked(const std::string& landId, int reputationLevel) const;
    std::vector<std::pair<std::string, std::shared_ptr<BattleModeServerData>>>
    GetBattlesForLand(const std::string& landId) const;
    bool LandContainsBattles(const std::string& landId) const { return !GetBattlesForLand(landId).empty(); }
    std::shared_ptr<BattleModeServerData> GetBattle(const std::string& battleId) const;
    // The land's first battle, its battleId set to its key; null when the land has none.
    std::shared_ptr<BattleModeServerData> GetBattleForLand(const std::string& landId) const;
};

} // namespace sf
