/*
 * Keeps each user's score, deaths and rank in one plunder battle and turns them into the
 * completion record. The score records live in one vector that AddScoreForUser re-sorts, so a rank
 * is a record's position in it. The end condition picks the results title and goes into
 * GetCompleteData, which takes the figures as they stand at the call.
 */
#include "game/world/battle/BattlePlunderData.h"

#include "game/content/TextDefs.h"

#include <algorithm>

namespace sf
{

// The base is initialised before _serverBattleData, so it is given the pointer before the move
// empties it. The users are moved in the body for the same reason.
BattlePlunderData::BattlePlunderData(std::shared_ptr<const BattleModePlunderServerData> serverBattleData,
                                     std::vector<std::shared_ptr<BattleUserData>> userDatas)
    : BattleData(serverBattleData, userDatas), _serverBattleData(std::move(serverBattleData))
{
    _orderedUserScoreDatas.reserve(userDatas.size());
    for (auto& user : userDatas)
        _orderedUserScoreDatas.emplace_back(std::move(user));
}

const BattlePlunderUserScoreData* BattlePlunderData::GetScoreDataForUser(const std::string& userId) const
{
    // The pointer names a slot in the vector, not a user: once AddScoreForUser re-sorts, that slot
    // may hold another user's record.
    for (const auto& data : _orderedUserScoreDatas)
        if (data.userData().userId() == userId)
            return &data;
    return nullptr;
}

BattlePlunderUserScoreData* BattlePlunderData::FindScoreData(const std::string& userId)
{
    return const_cast<BattlePlunderUserScoreData*>(GetScoreDataForUser(userId));
}

int BattlePlunderData::GetScorePositionForData(const BattlePlunderUserScoreData& scoreData) const
{
    // Compares the addresses of the user data, not of the records, so a copied record still finds
    // its rank.
    for (std::size_t i = 0; i < _orderedUserScoreDatas.size(); ++i)
        if (&_orderedUserScoreDatas[i].userData() == &scoreData.userData())
            return static_cast<int>(i) + 1;
    return 0;
}

void BattlePlunderData::AddScoreForUser(const std::string& userId, int amount)
{
    BattlePlunderUserScoreData* data = FindScoreData(userId);
    if (data == nullptr)
        return;
    data->IncrementScore(amount);
    _teamScore += amount;
    // From A 5, B 5, C 0, adding 5 to C keeps A, B, C, while adding 6 gives C, A, B. Do not use
    // data after this, as records may have moved.
    std::stable_sort(_orderedUserScoreDatas.begin(), _orderedUserScoreDatas.end(),
                     [](const auto& a, const auto& b) { return a.score() > b.score(); });
}

void BattlePlunderData::SetDeathsForUser(const std::string& userId, int amount)
{
    if (BattlePlunderUserScoreData* data = FindScoreData(userId))
        data->IncrementDeaths(amount);
}

std::string BattlePlunderData::GetEndConditionTitle() const
{
    const char* subId = nullptr;
    switch (_endCondition)
    {
    case eBattlePlunderEndCondition::CollectedAllStars:
        subId = "BannerTitleCollectedAllStars";
        break;
    case eBattlePlunderEndCondition::CountdownTimerExpired:
        subId = "BannerTitleCountdownTimerExpired";
        break;
    case eBattlePlunderEndCondition::AllUsersKilled:
        subId = "BannerTitleAllUsersKilled";
        break;
    default:
        // None or a combination of flags has no title.
        return {};
    }
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenBattleResults, subId).value_or(std::string{});
}

std::optional<protocol::BattleCompletion> BattlePlunderData::GetCompleteData(const std::string& localUserId) const
{
    const BattlePlunderUserScoreData* player = GetScoreDataForUser(localUserId);
    if (player == nullptr)
        return std::nullopt;
    protocol::BattleCompletion data;
    data.battleId = _serverBattleData->battleId;
    data.endCondition = static_cast<int>(_endCondition);
    data.numberOfUsers = static_cast<int>(userDatas().size());
    data.teamScore = _teamScore;
    data.playerScore = player->score();
    data.playerPosition = GetScorePositionForData(*player);
    data.playerDeaths = player->deaths();
    data.playerPerksSelectedCount = player->userData().perkActiveSelectedCount();
    return data;
}

} // namespace sf
