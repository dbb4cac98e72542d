#pragma once
// The content half of battles: one client definition per battle (its arena scenes, users, respawn rule and
// the plunder mode's end conditions), one ruleset per battle type (drops and item scores) and the few
// battle-wide values. Loaded once at start-up from "BattleDefs", "BattleData" and "BattleRulesetData".

#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"
#include "game/progression/BattleSelectServerData.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
class World;

enum class eUserRespawnType
{
    None = 0,
    Countdown = 1,
    UnitRevive = 2
};
// Flags.
enum class eBattlePlunderEndCondition : int
{
    None = 0,
    CollectedAllStars = 2,
    CountdownTimerExpired = 4,
    AllUsersKilled = 8
};
// The condition's name as reports and analytics write it; "None" for none or a combination.
const char* ToText(eBattlePlunderEndCondition condition);

// Bot k's fixed parts; an empty one is drawn at random.
struct BattleModeForcedLoadoutClientData
{
    static void DeclareFields(RecordFields<BattleModeForcedLoadoutClientData>& fields);

    std::string _hull;
    std::string _weapon;
    std::string _captain;
};

class BattleModeClientData
{
public:
    virtual ~BattleModeClientData() = default;

    const std::string& id() const { return _id; }
    const std::string& arenaArtSceneAssetId() const { return _arenaArtSceneAssetId; }
    const std::string& arenaContentSceneAssetId() const { return _arenaContentSceneAssetId; }
    int userCount() const { return _userCount; }
    eUserRespawnType respawnType() const { return _respawnType; }
    float respawnCountdown() const { return _respawnCountdown; }
    virtual eBattleType battleType() const { return _battleType; }
    // The screen-type number of the world screen that runs it.
    virtual int worldScreenType() const { return _worldScreenType; }
    // Element `index`, or null when there are fewer.
    const BattleModeForcedLoadoutClientData* GetForcedBotUnitLoadoutForIndex(std::size_t index) const;

    static void DeclareFields(RecordFields<BattleModeClientData>& fields);

protected:
    std::string _id;
    std::string _arenaArtSceneAssetId;
    std::string _arenaContentSceneAssetId;
    int _userCount = 1;
    std::vector<BattleModeForcedLoadoutClientData> _forcedBotLoadoutComponents;
    eUserRespawnType _respawnType = eUserRespawnType::None;
    float _respawnCountdown = 2.0f;
    eBattleType _battleType = eBattleType::None;
    int _worldScreenType = 0;
};

class BattleModePlunderClientData final : public BattleModeClientData
{
public:
    static constexpr int kWorldPlunderScreenType = 15;

    eBattleType battleType() const override { return eBattleType::Plunder; }
    int worldScreenType() const override { return kWorldPlunderScreenType; }
    eBattlePlunderEndCondition endCondition() const { return _endCondition; }
    int countdownTimer() const { return _countdownTimer; }
    bool IsEndConditionCountdown() const;

    static void DeclareFields(RecordFields<BattleModePlunderClientData>& fields);

private:
    eBattlePlunderEndCondition _endCondition = eBattlePlunderEndCondition::None;
    int _countdownTimer = 0;
};

class BattleModeRulesetData
{
public:
    virtual ~BattleModeRulesetData() = default;
    virtual eBattleType battleType() const { return _battleType; }
    static void DeclareFields(RecordFields<BattleModeRulesetData>& fields);

protected:
    eBattleType _battleType = eBattleType::None;
};

class BattleModeRulesetPlunderData final : public BattleModeRulesetData
{
public:
    eBattleType battleType() const override { return eBattleType::Plunder; }
    // The drop table id of an NPC, or nothing.
    std::optional<std::string> GetDropTable(const std::string& npcInfoId) const;
    // 0 when the item has no entry.
    int GetScoreCountForItem(const std::string& itemInfoId) const;
    const std::vector<std::pair<std::string, std::string>>& npcItemDropTables() const { return _npcItemDropTables; }
    const std::vector<std::pair<std::string, int>>& itemScoreValues() const { return _itemScoreValues; }

    static void DeclareFields(RecordFields<BattleModeRulesetPlunderData>& fields);

private:
    std::vector<std::pair<std::string, std::string>> _npcItemDropTables;
    std::vector<std::pair<std::string, int>> _itemScoreValues;
};

// A definition found under the asked id is of another kind than asked.
class BattleDefinitionTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Also what the backend client joins its battle list to: an id the game has no definition for is refused.
class BattleDefs final : public IBattleClientDefinitions
{
public:
    static constexpr const char* kLandJorosRest = "LandJorosRest";
    static constexpr const char* kKey = "BattleDefs";
    static constexpr const char* kBattleDataLabel = "BattleData";
    static constexpr const char* kBattleRulesetDataLabel = "BattleRulesetData";

    // Reads the three kinds from the catalog; throws ContentError naming the file and field. A battle list
    // without a Plunder ruleset is refused here, not at the first NPC kill.
    static std::shared_ptr<const BattleDefs> Load(const AssetCatalog& catalog);
    static constexpr const char* kBattleStartEvent = "Battle Start";
    static constexpr const char* kBattleEndEvent = "Battle End";
    // "Battle Start" with the battle's id, once the arena is loaded.
    static void MarkBattleStart(World& world, const std::string& battleId);
    // After a successful completion: the user property "Battle Complete Count" (`battlesCompleteCount`, the
    // count cached before the completion's new battle list), then "Battle End" with the battle's figures and
    // the frame rate since its start; the tutorial battle also sends its attribution event.
    void MarkBattleComplete(World& world, const std::string& battleId, int endCondition, int userCount,
                            int playerLeaderboardPosition, int starsEarned, int teamScore, int playerScore,
                            int playerDeaths, int playerPerksSelected, int battlesCompleteCount) const;

    // The first definition with this id as T; null when none matches; a match of another kind throws
    // BattleDefinitionTypeError.
    template <typename T> std::shared_ptr<const T> GetBattleInfo(const std::string& battleId) const
    {
        for (const auto& battle : _battleDatas)
            if (battle->id() == battleId)
            {
                auto typed = std::dynamic_pointer_cast<const T>(battle);
                if (!typed)
                    throw BattleDefinitionTypeError("the battle definition \"" + battleId +
                                                    "\" is not of the kind asked for");
                return typed;
            }
        return nullptr;
    }
    template <typename T> std::shared_ptr<const T> GetRulesetInfo(eBattleType type) const
    {
        for (const auto& ruleset : _rulesetDatas)
            if (ruleset->battleType() == type)
                return std::dynamic_pointer_cast<const T>(ruleset);
        return nullptr;
    }

    std::optional<eBattleType> GetBattleType(const std::string& battleId) const override;

    // The battle-wide values of "BattleDefs".
    static void DeclareFields(RecordFields<BattleDefs>& fields);

    const std::string& tutorialAnalyticBattleInfo() const { return _tutorialAnalyticBattleInfo; }
    float reviveAreaPercentPerSecond() const { return _reviveAreaPercentPerSecond; }
    float reviveAreaMultipleUserMultiplier() const { return _reviveAreaMultipleUserMultiplier; }
    const std::vector<std::shared_ptr<const BattleModeClientData>>& battleDatas() const { return _battleDatas; }
    const std::vector<std::shared_ptr<const BattleModeRulesetData>>& rulesetDatas() const { return _rulesetDatas; }

    // From already-read records (tests, tools).
    static std::shared_ptr<BattleDefs> Make(std::vector<std::shared_ptr<const BattleModeClientData>> battles,
                                            std::vector<std::shared_ptr<const BattleModeRulesetData>> rulesets);
    // One record of "BattleData" or "BattleRulesetData" by its "$type".
    static std::shared_ptr<const BattleModeClientData> ReadBattle(const Json& json, const std::string& where);
    static std::shared_ptr<const BattleModeRulesetData> ReadRuleset(const Json& json, const std::string& where);

private:
    std::string _tutorialAnalyticBattleInfo;
    float _reviveAreaPercentPerSecond = 0.0f;
    float _reviveAreaMultipleUserMultiplier = 0.0f;
    std::vector<std::shared_ptr<const BattleModeRulesetData>> _rulesetDatas;
    std::vector<std::shared_ptr<const BattleModeClientData>> _battleDatas;
};

} // namespace sf
