/*
 * Turns the backend's battle list into typed objects and answers lookups on it by land and battle
 * id. Read works in two passes: it first builds the lands and battles from the JSON, choosing the
 * plunder kind by a property, then gives each battle its id and joins it to its client definition
 * and ruleset. The list is returned only after the last join, so an error in either pass leaves
 * the caller with no half-built list. Later lookups hand out the same shared battle objects that
 * the list holds.
 */
#include "game/world/battle/BattleSelectServerData.h"

#include "engine/core/DebugEx.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/battle/BattleData.h"

#include <algorithm>
#include <cctype>

namespace sf
{

namespace
{

// The sizes are compared first because std::equal reads b for the full length of a. The casts are
// needed because std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Property names match case-insensitively, as the server's serializer writes them.
const Json* Property(const Json& object, const std::string& name)
{
    // A non-object, a missing name and a JSON null all give a null pointer, so callers treat the
    // three alike. If two keys differ only in case, the first one found decides.
    if (!object.is_object())
        return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameName(it.key(), name))
            return it->is_null() ? nullptr : &it.value();
    return nullptr;
}

// An absent or null property leaves out untouched, so the default set by the caller stays. A value
// that cannot be converted is rethrown as ContentError, which adds its place in the list to the
// message.
template <typename T> void ReadProperty(const Json& object, const std::string& name, T& out, const std::string& where)
{
    if (const Json* value = Property(object, name))
    {
        try
        {
            out = value->get<T>();
        }
        catch (const Json::exception& e)
        {
            throw ContentError(where + ": \"" + name + "\": " + e.what());
        }
    }
}

} // namespace

void BattleModeServerData::SetClientBattle(const BattleDefs& defs)
{
    _clientBattleData = defs.GetBattleInfo<BattleModeClientData>(battleId);
    if (!_clientBattleData)
        throw ContentError("the battle \"" + battleId + "\" has no battle definition");
    // May stay null: a plain battle is accepted without a ruleset for its type.
    _rulesetData = defs.GetRulesetInfo<BattleModeRulesetData>(_clientBattleData->battleType());
}

std::shared_ptr<ScreenWorldInitialiseData>
BattleModeServerData::GetWorldScreenInitialiseData(std::vector<std::shared_ptr<BattleUserData>>) const
{
    return nullptr;
}

void BattleModePlunderServerData::SetClientBattle(const BattleDefs& defs)
{
    // The base call refuses an unknown id, so the typed lookup below finds a definition. If that
    // definition is not a plunder one, the lookup throws BattleDefinitionTypeError.
    BattleModeServerData::SetClientBattle(defs);
    _plunderClient = defs.GetBattleInfo<BattleModePlunderClientData>(battleId);
    _plunderRuleset = defs.GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder);
    if (!_plunderRuleset)
        throw ContentError("the plunder battle \"" + battleId + "\" has no plunder ruleset");
}

std::shared_ptr<ScreenWorldInitialiseData>
BattleModePlunderServerData::GetWorldScreenInitialiseData(std::vector<std::shared_ptr<BattleUserData>> userDatas) const
{
    return std::make_shared<ScreenWorldPlunderInitialiseData>(
        std::make_shared<BattleData>(shared_from_this(), std::move(userDatas)));
}

// A star counts once its requirement is reached, not just passed. With requirements 100, 250 and
// 500, a score of 250 stops at 500, index 2, and gives 2 stars; 99 gives 0 and 500 gives 3. This
// relies on the ascending order.
int BattleModePlunderServerData::GetStarCountForScore(int score) const
{
    for (std::size_t i = 0; i < starScoreRequirements.size(); ++i)
        if (starScoreRequirements[i] > score)
            return static_cast<int>(i);
    return static_cast<int>(starScoreRequirements.size());
}

int BattleModePlunderServerData::GetBiggestStarScoreRequirement() const
{
    // The last entry is the biggest only because the list is ascending; back() must not be called
    // on an empty vector.
    return starScoreRequirements.empty() ? 0 : starScoreRequirements.back();
}

std::shared_ptr<BattleSelectServerData> BattleSelectServerData::Read(const Json& json, const BattleDefs& defs)
{
    if (!json.is_object())
        throw ContentError("battle list: expected an object, found " + DescribeJsonType(json));
    auto list = std::make_shared<BattleSelectServerData>();
    ReadProperty(json, "battlesCompleteCount", list->battlesCompleteCount, "battle list");
    if (const Json* lands = Property(json, "lands"))
        for (auto it = lands->begin(); it != lands->end(); ++it)
        {
            BattleLandServerData land;
            // A land sent without a lock keeps 0, which leaves it open from reputation level 0.
            ReadProperty(it.value(), "reputationLock", land.reputationLock, "battle list: lands." + it.key());
            list->lands.emplace_back(it.key(), land);
        }
    if (const Json* battles = Property(json, "availableBattles"))
        for (auto it = battles->begin(); it != battles->end(); ++it)
        {
            const std::string where = "battle list: availableBattles." + it.key();
            const Json& entry = it.value();
            if (!entry.is_object())
                throw ContentError(where + ": expected an object, found " + DescribeJsonType(entry));
            std::shared_ptr<BattleModeServerData> battle;
            // The key's presence decides the kind, even when it holds null.
            bool plunder = false;
            // Property cannot answer this, since it gives the same result for an absent key and
            // for one holding null.
            for (auto field = entry.begin(); field != entry.end(); ++field)
                plunder |= SameName(field.key(), "starScoreRequirements");
            if (plunder)
            {
                auto typed = std::make_shared<BattleModePlunderServerData>();
                ReadProperty(entry, "starScoreRequirements", typed->starScoreRequirements, where);
                // Both null and an empty list end up here. The battle is still offered, and
                // GetStarCountForScore then gives 0 for any score.
                if (typed->starScoreRequirements.empty())
                    DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                                        where + ": no star score requirements; the battle gives no stars");
                battle = typed;
            }
            else
            {
                battle = std::make_shared<BattleModeServerData>();
            }
            ReadProperty(entry, "landId", battle->landId, where);
            // The JSON is copied unchecked in form; without it the field stays an empty array.
            if (const Json* rewards = Property(entry, "rewardsToDisplay"))
                battle->rewardsToDisplay = *rewards;
            list->availableBattles.emplace_back(it.key(), std::move(battle));
        }
    // After the whole read: the key is the id, then the join.
    for (auto& [key, battle] : list->availableBattles)
    {
        // The id has to be set before the join, because SetClientBattle looks the definition up by
        // battleId. The call is virtual, so a plunder battle also gets its typed definition and
        // ruleset here.
        battle->battleId = key;
        battle->SetClientBattle(defs);
    }
    return list;
}

const BattleLandServerData* BattleSelectServerData::GetLand(const std::string& landId) const
{
    for (const auto& [id, land] : lands)
        if (id == landId)
            return &land;
    return nullptr;
}

bool BattleSelectServerData::IsLandReputationLocked(const std::string& landId, int reputationLevel) const
{
    const BattleLandServerData* land = GetLand(landId);
    // The lock is the first level that opens the land: with a lock of 3, level 2 is locked and
    // level 3 is not.
    return land == nullptr || reputationLevel < land->reputationLock;
}

std::vector<std::pair<std::string, std::shared_ptr<BattleModeServerData>>>
BattleSelectServerData::GetBattlesForLand(const std::string& landId) const
{
    // The pairs are copies, but their pointers share the battles with availableBattles, so a
    // change made through the result shows in the list too.
    std::vector<std::pair<std::string, std::shared_ptr<BattleModeServerData>>> result;
    for (const auto& entry : availableBattles)
        if (entry.second->landId == landId)
            result.push_back(entry);
    return result;
}

std::shared_ptr<BattleModeServerData> BattleSelectServerData::GetBattle(const std::string& battleId) const
{
    for (const auto& [id, battle] : availableBattles)
        if (id == battleId)
            return battle;
    return nullptr;
}

std::shared_ptr<BattleModeServerData> BattleSelectServerData::GetBattleForLand(const std::string& landId) const
{
    auto battles = GetBattlesForLand(landId);
    if (battles.empty())
        return nullptr;
    // Writes to the shared battle, so the list's own entry is set as well, even though this method
    // is const.
    battles.front().second->battleId = battles.front().first;
    return battles.front().second;
}

} // namespace sf
