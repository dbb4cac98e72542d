/*
 * Reads the user's battle list from backend JSON and answers questions about its lands, battles
 * and star scores. Each battle entry becomes a plain or a plunder object, takes its map key as id
 * and is then joined to the client definition of that id. A failure in any entry throws out of the
 * read, so callers get a complete list or none. The lookups return pointers into the list, which
 * owns the battles through shared pointers.
 */
#include "game/progression/BattleSelectServerData.h"

#include <fmt/format.h>

namespace sf
{
namespace
{

// Shared by both battle kinds. The id read here is provisional, as Read overwrites it with the
// entry's key.
void ReadBattleFields(const Json& value, BattleModeServerData& out)
{
    ServerJson::Read(value, "battleId", out.battleId);
    ServerJson::Read(value, "landId", out.landId);
    ServerJson::Read(value, "rewardsToDisplay", out.rewardsToDisplay);
}

// A plunder entry is recognised by its "starScoreRequirements" key.
std::shared_ptr<BattleModeServerData> ReadBattle(const Json& value)
{
    ServerJson::ExpectObject(value);
    // The presence of the key decides, not its content: an empty requirement list still makes a
    // plunder battle.
    if (ServerJson::Find(value, "starScoreRequirements") != nullptr)
    {
        auto plunder = std::make_shared<BattleModePlunderServerData>();
        ReadBattleFields(value, *plunder);
        ServerJson::Read(value, "starScoreRequirements", plunder->starScoreRequirements);
        return plunder;
    }
    auto battle = std::make_shared<BattleModeServerData>();
    ReadBattleFields(value, *battle);
    return battle;
}

} // namespace

void ReadServerValue(const Json& value, BattleLandServerData& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "reputationLock", out.reputationLock);
}

void BattleModeServerData::SetClientBattle(const IBattleClientDefinitions& definitions)
{
    const std::optional<eBattleType> type = definitions.GetBattleType(battleId);
    // A definition of type None counts as missing. The throw comes before the assignment, so
    // clientBattleType keeps its earlier value on failure.
    if (!type || *type == eBattleType::None)
        throw ServerDataError(fmt::format("battle '{}' has no client battle definition", battleId));
    clientBattleType = *type;
}

void BattleModePlunderServerData::SetClientBattle(const IBattleClientDefinitions& definitions)
{
    // Must come first, because the check below looks at the type this call stores.
    BattleModeServerData::SetClientBattle(definitions);
    if (clientBattleType != eBattleType::Plunder)
        throw ServerDataError(
            fmt::format("battle '{}' has star score requirements but no plunder definition", battleId));
}

// Relies on ascending requirements; nothing here sorts them. With 100, 250 and 500, a score of 99
// gives 0, a score of 250 gives 2 because reaching a requirement earns its star, and 500 gives 3.
std::int32_t BattleModePlunderServerData::GetStarCountForScore(std::int32_t score) const
{
    for (std::size_t i = 0; i < starScoreRequirements.size(); ++i)
        if (starScoreRequirements[i] > score)
            return static_cast<std::int32_t>(i);
    return GetStarCount();
}

std::int32_t BattleModePlunderServerData::GetBiggestStarScoreRequirement() const
{
    // The last entry is the biggest only because the list ascends.
    return starScoreRequirements.empty() ? 0 : starScoreRequirements.back();
}

bool BattleSelectServerData::IsLandReputationLocked(const std::string& landId,
                                                    std::int32_t currentReputationLevel) const
{
    const BattleLandServerData* land = GetLand(landId);
    // Reaching the lock opens the land: with a lock of 5, level 4 is locked and level 5 is not.
    return land == nullptr || currentReputationLevel < land->reputationLock;
}

ServerMap<BattleModeServerDataPtr> BattleSelectServerData::GetBattlesForLand(const std::string& landId) const
{
    // A new map, but its entries share the battle objects with this list rather than copying them.
    ServerMap<BattleModeServerDataPtr> battles;
    for (const auto& [id, battle] : availableBattles)
        if (battle->landId == landId)
            battles.emplace_back(id, battle);
    return battles;
}

const BattleModeServerData* BattleSelectServerData::GetBattle(const std::string& battleId) const
{
    const BattleModeServerDataPtr* battle = FindInServerMap(availableBattles, battleId);
    return battle != nullptr ? battle->get() : nullptr;
}

const BattleModeServerData* BattleSelectServerData::GetBattleForLand(const std::string& landId) const
{
    for (const auto& [id, battle] : availableBattles)
        if (battle->landId == landId)
            return battle.get();
    return nullptr;
}

BattleSelectServerData BattleSelectServerData::Read(const Json& value, const IBattleClientDefinitions& definitions)
{
    ServerJson::ExpectObject(value);
    BattleSelectServerData out;
    ServerJson::Read(value, "battlesCompleteCount", out.battlesCompleteCount);
    ServerJson::Read(value, "lands", out.lands);
    if (const Json* battles = ServerJson::Find(value, "availableBattles"))
    {
        ServerJson::ExpectObject(*battles);
        for (const auto& [key, entry] : battles->items())
        {
            std::shared_ptr<BattleModeServerData> battle;
            try
            {
                battle = ReadBattle(entry);
                // Must precede SetClientBattle, which looks the definition up by battleId.
                battle->battleId = key;
                battle->SetClientBattle(definitions);
            }
            catch (const ServerDataError& error)
            {
                // Adds the entry's place to the message, as in "availableBattles.b1: battle 'b1'
                // has no client battle definition".
                throw ServerDataError(fmt::format("availableBattles.{}: {}", key, error.what()));
            }
            out.availableBattles.emplace_back(key, std::move(battle));
        }
    }
    return out;
}

} // namespace sf
