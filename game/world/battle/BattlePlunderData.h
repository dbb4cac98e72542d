#pragma once
// The running record of one plunder battle: each user's score and deaths, the team score, the ranking by
// score and the end condition. The plunder screen writes it; the results screen reads it for the battle's
// completion call.

#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "protocol/BattleCompletion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class BattlePlunderUserScoreData
{
public:
    explicit BattlePlunderUserScoreData(std::shared_ptr<BattleUserData> userData) : _userData(std::move(userData)) {}

    BattleUserData& userData() const { return *_userData; }
    int score() const { return _score; }
    int deaths() const { return _deaths; }
    void IncrementScore(int amount) { _score += amount; }
    void IncrementDeaths(int amount) { _deaths += amount; }

private:
    std::shared_ptr<BattleUserData> _userData;
    int _score = 0;
    int _deaths = 0;
};

class BattlePlunderData final : public BattleData
{
public:
    // One record per user, in `userDatas` order, each at score 0 and no deaths.
    BattlePlunderData(std::shared_ptr<const BattleModePlunderServerData> serverBattleData,
                      std::vector<std::shared_ptr<BattleUserData>> userDatas);

    const BattleModePlunderServerData& plunderServerData() const { return *_serverBattleData; }
    // Highest score first.
    const std::vector<BattlePlunderUserScoreData>& orderedUserScoreDatas() const { return _orderedUserScoreDatas; }
    int teamScore() const { return _teamScore; }
    eBattlePlunderEndCondition endCondition() const { return _endCondition; }

    const BattlePlunderUserScoreData* GetScoreDataForUser(const std::string& userId) const;
    // 1-based rank; 0 for a record not in this battle.
    int GetScorePositionForData(const BattlePlunderUserScoreData& scoreData) const;
    // Adds to the user's and the team's score and re-ranks; a user without a record changes nothing. The
    // ranking is stable, so tied users keep their order and two runs of one battle agree.
    void AddScoreForUser(const std::string& userId, int amount);
    // Adds `amount` deaths (the name is the server's).
    void SetDeathsForUser(const std::string& userId, int amount);
    void SetEndCondition(eBattlePlunderEndCondition endCondition) { _endCondition = endCondition; }
    std::string GetEndConditionTitle() const override;

    // What the battle's completion call and its analytics take, for the player with `localUserId`; nothing
    // when that user has no record (a save reset mid-battle by the debug tools).
    std::optional<protocol::BattleCompletion> GetCompleteData(const std::string& localUserId) const;

private:
    BattlePlunderUserScoreData* FindScoreData(const std::string& userId);

    std::shared_ptr<const BattleModePlunderServerData> _serverBattleData;
    std::vector<BattlePlunderUserScoreData> _orderedUserScoreDatas;
    int _teamScore = 0;
    eBattlePlunderEndCondition _endCondition = eBattlePlunderEndCondition::None;
};

// The plunder screen's: its battle data is always a BattlePlunderData.
class ScreenWorldPlunderInitialiseData final : public ScreenWorldInitialiseData
{
public:
    explicit ScreenWorldPlunderInitialiseData(std::shared_ptr<BattlePlunderData> battleData)
        : ScreenWorldInitialiseData(battleData), _plunderBattleData(std::move(battleData))
    {
    }
    const std::shared_ptr<BattlePlunderData>& plunderBattleData() const { return _plunderBattleData; }

private:
    std::shared_ptr<BattlePlunderData> _plunderBattleData;
};

} // namespace sf
