/*
 * Reads battle definitions and rulesets from the catalog into records that are handed out as
 * const, and answers lookups by id or type. Load reads each labelled file through ReadBattle or
 * ReadRuleset, which pick the record's class from "$type" and let it read its fields, then checks
 * that the records fit together. Bad content throws ContentError with the file named, so a caller
 * gets a complete set or none. MarkBattleStart stands apart and only notifies world services.
 */
#include "game/world/battle/BattleDefs.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/World.h"
#include "game/world/battle/BattleAnalytics.h"

namespace sf
{

namespace
{

// A key that is absent or null leaves `out` untouched, so the member's initial value serves as the
// default, unless `required` is set. A value of the wrong type is rethrown as ContentError, which
// adds the file and key to the JSON library's message.
template <typename T>
void ReadField(const Json& json, const char* key, T& out, const std::string& where, bool required = false)
{
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
    {
        if (required)
            throw ContentError(where + ": \"" + key + "\" is missing");
        return;
    }
    try
    {
        out = it->template get<T>();
    }
    catch (const Json::exception& e)
    {
        throw ContentError(where + ": \"" + key + "\": " + e.what());
    }
}

// Accepts a whole number or one of the listed names, matched exactly, case included. A number is
// cast without being compared with the list. Unlike ReadField, an explicit null is not taken as
// absent: it is neither number nor name and throws.
template <typename E>
void ReadEnum(const Json& json, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names,
              const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return;
    if (it->is_number_integer())
    {
        out = static_cast<E>(it->get<int>());
        return;
    }
    if (it->is_string())
        for (const auto& [name, value] : names)
            if (*it == name)
                return void(out = value);
    throw ContentError(where + ": \"" + key + "\" has an unknown value " + it->dump());
}

} // namespace

// Null past the end means that no loadout is forced for that bot. The pointer refers into this
// record, so it must not be kept longer than the definition.
const BattleModeForcedLoadoutClientData* BattleModeClientData::GetForcedBotUnitLoadoutForIndex(std::size_t index) const
{
    return index < _forcedBotLoadoutComponents.size() ? &_forcedBotLoadoutComponents[index] : nullptr;
}

// Meant for a freshly made record, as ReadBattle uses it: the forced loadouts are appended, so a
// second call would add them again.
void BattleModeClientData::Read(const Json& json, const std::string& where)
{
    ReadField(json, "_id", _id, where, true);
    if (_id.empty())
        throw ContentError(where + ": \"_id\" is empty");
    ReadField(json, "_arenaArtSceneAssetId", _arenaArtSceneAssetId, where, true);
    ReadField(json, "_arenaContentSceneAssetId", _arenaContentSceneAssetId, where, true);
    ReadField(json, "_userCount", _userCount, where);
    // Tested after reading, so it covers the default as well as the file's value. The arena check
    // counts on at least one user.
    if (_userCount < 1)
        throw ContentError(where + ": \"_userCount\" must be at least 1");
    ReadField(json, "_respawnCountdown", _respawnCountdown, where);
    ReadField(json, "_worldScreenType", _worldScreenType, where);
    ReadEnum(json, "_respawnType", _respawnType,
             {{"None", eUserRespawnType::None},
              {"Countdown", eUserRespawnType::Countdown},
              {"UnitRevive", eUserRespawnType::UnitRevive}},
             where);
    ReadEnum(json, "_battleType", _battleType,
             {{"None", eBattleType::None}, {"Plunder", eBattleType::Plunder}, {"Raid", eBattleType::Raid}}, where);
    // The array's order is the index GetForcedBotUnitLoadoutForIndex takes. A part left out keeps
    // its initial value, but the entry still fills its place, so later indexes do not shift.
    // Errors name the element, such as _forcedBotLoadoutComponents[2].
    if (auto it = json.find("_forcedBotLoadoutComponents"); it != json.end() && !it->is_null())
    {
        if (!it->is_array())
            throw ContentError(where + ": \"_forcedBotLoadoutComponents\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const std::string at = where + ": _forcedBotLoadoutComponents[" + std::to_string(i) + "]";
            BattleModeForcedLoadoutClientData loadout;
            ReadField((*it)[i], "_hull", loadout._hull, at);
            ReadField((*it)[i], "_weapon", loadout._weapon, at);
            ReadField((*it)[i], "_captain", loadout._captain, at);
            _forcedBotLoadoutComponents.push_back(std::move(loadout));
        }
    }
}

bool BattleModePlunderClientData::IsEndConditionCountdown() const
{
    // Tests one bit, so it also holds when the countdown is combined with other conditions, such
    // as all stars collected.
    return (static_cast<int>(_endCondition) & static_cast<int>(eBattlePlunderEndCondition::CountdownTimerExpired)) != 0;
}

void BattleModePlunderClientData::Read(const Json& json, const std::string& where)
{
    BattleModeClientData::Read(json, where);
    ReadField(json, "_countdownTimer", _countdownTimer, where);
    // Flags: a number, or a list of names.
    if (auto it = json.find("_endCondition"); it != json.end())
    {
        // Starts from 0, not from the member's default: an empty list means no end condition,
        // while an absent key keeps the default. Names are combined with OR, so order and repeats
        // do not matter. A misspelt name throws, since ignoring it would quietly drop a way for
        // the battle to end.
        int flags = 0;
        if (it->is_number_integer())
            flags = it->get<int>();
        else if (it->is_array())
            for (const Json& name : *it)
            {
                if (name == "CollectedAllStars")
                    flags |= static_cast<int>(eBattlePlunderEndCondition::CollectedAllStars);
                else if (name == "CountdownTimerExpired")
                    flags |= static_cast<int>(eBattlePlunderEndCondition::CountdownTimerExpired);
                else if (name == "AllUsersKilled")
                    flags |= static_cast<int>(eBattlePlunderEndCondition::AllUsersKilled);
                else
                    throw ContentError(where + ": \"_endCondition\" has an unknown flag " + name.dump());
            }
        else
            throw ContentError(where + ": \"_endCondition\" must be a number or a list of flag names");
        _endCondition = static_cast<eBattlePlunderEndCondition>(flags);
    }
}

void BattleModeRulesetData::Read(const Json& json, const std::string& where)
{
    ReadEnum(json, "_battleType", _battleType,
             {{"None", eBattleType::None}, {"Plunder", eBattleType::Plunder}, {"Raid", eBattleType::Raid}}, where);
}

// Both tables become lists of pairs in the order the JSON gives them, and lookups walk them from
// the front. An absent table is left empty, but an entry with the wrong kind of value throws and
// is named by its key.
void BattleModeRulesetPlunderData::Read(const Json& json, const std::string& where)
{
    BattleModeRulesetData::Read(json, where);
    // Authored as ordered objects: id -> value.
    if (auto it = json.find("_npcItemDropTables"); it != json.end())
        for (auto entry = it->begin(); entry != it->end(); ++entry)
        {
            if (!entry.value().is_string())
                throw ContentError(where + ": _npcItemDropTables." + entry.key() + " must be a drop table id");
            _npcItemDropTables.emplace_back(entry.key(), entry.value().get<std::string>());
        }
    if (auto it = json.find("_itemScoreValues"); it != json.end())
        for (auto entry = it->begin(); entry != it->end(); ++entry)
        {
            if (!entry.value().is_number_integer())
                throw ContentError(where + ": _itemScoreValues." + entry.key() + " must be a whole number");
            _itemScoreValues.emplace_back(entry.key(), entry.value().get<int>());
        }
}

// An NPC without a row gives nullopt, which differs from a row whose table id is an empty string.
std::optional<std::string> BattleModeRulesetPlunderData::GetDropTable(const std::string& npcInfoId) const
{
    for (const auto& [npc, table] : _npcItemDropTables)
        if (npc == npcInfoId)
            return table;
    return std::nullopt;
}

// An item without a row is worth 0, the same answer as an item listed with 0.
int BattleModeRulesetPlunderData::GetScoreCountForItem(const std::string& itemInfoId) const
{
    for (const auto& [item, score] : _itemScoreValues)
        if (item == itemInfoId)
            return score;
    return 0;
}

// A file without "$type" is read as the plain kind, so its plunder-only fields would not be read.
// An unknown kind throws and does not fall back to the plain one.
std::shared_ptr<const BattleModeClientData> BattleDefs::ReadBattle(const Json& json, const std::string& where)
{
    const std::string type = json.value("$type", "BattleModeClientData");
    std::shared_ptr<BattleModeClientData> battle;
    if (type == "BattleModePlunderClientData")
        battle = std::make_shared<BattleModePlunderClientData>();
    else if (type == "BattleModeClientData")
        battle = std::make_shared<BattleModeClientData>();
    else
        throw ContentError(where + ": unknown battle definition kind \"" + type + "\"");
    battle->Read(json, where);
    return battle;
}

// Chooses the class as ReadBattle does. It matters to Load, which looks for a
// BattleModeRulesetPlunderData when there are plunder battles, so a plain ruleset does not stand
// in for one.
std::shared_ptr<const BattleModeRulesetData> BattleDefs::ReadRuleset(const Json& json, const std::string& where)
{
    const std::string type = json.value("$type", "BattleModeRulesetData");
    std::shared_ptr<BattleModeRulesetData> ruleset;
    if (type == "BattleModeRulesetPlunderData")
        ruleset = std::make_shared<BattleModeRulesetPlunderData>();
    else if (type == "BattleModeRulesetData")
        ruleset = std::make_shared<BattleModeRulesetData>();
    else
        throw ContentError(where + ": unknown ruleset kind \"" + type + "\"");
    ruleset->Read(json, where);
    return ruleset;
}

// Joins ready records without checking them: duplicate ids and missing rulesets are caught only in
// Load. The tutorial battle and the revive figures keep their initial values.
std::shared_ptr<BattleDefs> BattleDefs::Make(std::vector<std::shared_ptr<const BattleModeClientData>> battles,
                                             std::vector<std::shared_ptr<const BattleModeRulesetData>> rulesets)
{
    auto defs = std::make_shared<BattleDefs>();
    defs->_battleDatas = std::move(battles);
    defs->_rulesetDatas = std::move(rulesets);
    return defs;
}

// Stops at the first fault it meets. Battles and rulesets are read before the catalog-wide
// settings, because those are checked against them.
std::shared_ptr<const BattleDefs> BattleDefs::Load(const AssetCatalog& catalog)
{
    const AssetEntry* entry = catalog.Find(kKey);
    if (entry == nullptr)
        throw ContentError(std::string("no asset has the key \"") + kKey + "\"");
    const std::string defsFile = catalog.PathOf(*entry).string();
    const Json json = ReadJsonFile(catalog.PathOf(*entry));

    std::vector<std::shared_ptr<const BattleModeClientData>> battles;
    for (const AssetEntry* battle : catalog.WithLabel(kBattleDataLabel))
    {
        const std::string where = catalog.PathOf(*battle).string();
        auto record = ReadBattle(ReadJsonFile(catalog.PathOf(*battle)), where);
        // Lookup by id returns the first match, so a second battle with the same id would be
        // hidden by whichever file came first. Refusing it keeps the result independent of the
        // catalog's order.
        for (const auto& other : battles)
            if (other->id() == record->id())
                throw ContentError(where + ": a second battle definition has the id \"" + record->id() + "\"");
        battles.push_back(std::move(record));
    }
    std::vector<std::shared_ptr<const BattleModeRulesetData>> rulesets;
    for (const AssetEntry* ruleset : catalog.WithLabel(kBattleRulesetDataLabel))
        rulesets.push_back(ReadRuleset(ReadJsonFile(catalog.PathOf(*ruleset)), catalog.PathOf(*ruleset).string()));

    // Built before the remaining fields are read, because the checks below use its own lookups.
    auto defs = Make(std::move(battles), std::move(rulesets));
    ReadField(json, "_tutorialAnalyticBattleInfo", defs->_tutorialAnalyticBattleInfo, defsFile);
    ReadField(json, "_reviveAreaPercentPerSecond", defs->_reviveAreaPercentPerSecond, defsFile, true);
    ReadField(json, "_reviveAreaMultipleUserMultiplier", defs->_reviveAreaMultipleUserMultiplier, defsFile, true);
    // The tutorial battle is optional and an empty id means none, but an id that is given must
    // exist. The two revive figures above have no such way out and must be in the file.
    if (!defs->_tutorialAnalyticBattleInfo.empty() &&
        !defs->GetBattleInfo<BattleModeClientData>(defs->_tutorialAnalyticBattleInfo))
        throw ContentError(defsFile + ": \"_tutorialAnalyticBattleInfo\" names no battle (\"" +
                           defs->_tutorialAnalyticBattleInfo + "\")");
    // Asked only on account of plunder battles, so a catalog without them loads with no plunder
    // ruleset. The plunder loot check relies on this.
    for (const auto& battle : defs->_battleDatas)
        if (battle->battleType() == eBattleType::Plunder &&
            !defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder))
            throw ContentError(defsFile +
                               ": plunder battles need a BattleModeRulesetPlunderData ruleset, and there is none");
    return defs;
}

// An unknown id gives nullopt, which callers can tell from a known battle whose type is None.
std::optional<eBattleType> BattleDefs::GetBattleType(const std::string& battleId) const
{
    for (const auto& battle : _battleDatas)
        if (battle->id() == battleId)
            return battle->battleType();
    return std::nullopt;
}

// The tracker is reset before the start event goes out. The two services are independent: a world
// without a tracker still sends the event, and one without analytics still resets the tracker.
void BattleDefs::MarkBattleStart(World& world, const std::string& battleId)
{
    if (IBattleFrameRateTracker* tracker = world.service<IBattleFrameRateTracker>())
        tracker->Reset();
    SendBattleAnalyticsEvent(world, kBattleStartEvent, Json{{"Battle Id", battleId}});
}

} // namespace sf
