/*
 * Turns battle content from JSON into typed records and answers lookups on them by id or type.
 * Load sends the labelled documents through ReadBattle and ReadRuleset, which pick the record type
 * from "$type" and leave the filling to ReadAs and the DeclareFields lists. Make joins both lists
 * into one BattleDefs; Load then adds the battle-wide values and checks the references between
 * them. MarkBattleStart and MarkBattleComplete report to analytics and share the World's frame
 * rate tracker, so the start call has to come first for the rate to cover that battle.
 */
#include "game/world/battle/BattleDefs.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/EnumNames.h"
#include "engine/core/RecordFields.h"
#include "engine/core/World.h"
#include "game/world/battle/BattleAnalytics.h"

namespace sf
{

// By name in content; numbers are accepted too, as for every enum field.
bool EnumFromText(std::string_view text, eUserRespawnType& out)
{
    // Position stands for the value: "Countdown" at index 1 is eUserRespawnType::Countdown = 1.
    // EnumOfName is given no other mapping, so a new name has to go where its enumerator's number
    // puts it.
    static constexpr const char* kNames[] = {"None", "Countdown", "UnitRevive"};
    return EnumOfName(kNames, text, out);
}

bool EnumFromText(std::string_view text, eBattleType& out)
{
    static constexpr const char* kNames[] = {"None", "Plunder", "Raid"};
    return EnumOfName(kNames, text, out);
}

namespace
{

// Flags: a number, or a list of names.
eBattlePlunderEndCondition ReadEndCondition(const Json& value, LoadContext& ctx)
{
    // Listed names are combined with bitwise or: ["CollectedAllStars", "CountdownTimerExpired"]
    // gives 2 | 4 = 6. A repeated name sets the same bit again, and an empty list leaves 0, which
    // is None.
    int flags = 0;
    if (value.is_number_integer())
        flags = value.get<int>();
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            LoadContext::PathStep step(ctx, i);
            const Json& name = value[i];
            int flag = 0;
            // Names are compared with ToText's strings, so changing one there also changes what
            // content has to write.
            for (auto condition :
                 {eBattlePlunderEndCondition::CollectedAllStars, eBattlePlunderEndCondition::CountdownTimerExpired,
                  eBattlePlunderEndCondition::AllUsersKilled})
                if (name.is_string() && name.get_ref<const std::string&>() == ToText(condition))
                    flag = static_cast<int>(condition);
            // 0 can mean "no match" because none of the three candidates is 0. "None" is not a
            // candidate, so it is refused as a list element, and so is a non-string.
            if (flag == 0)
                ctx.Fail("unknown end condition flag " + name.dump());
            flags |= flag;
        }
    else
        ctx.Fail("expected a number or a list of flag names, found " + DescribeJsonType(value));
    return static_cast<eBattlePlunderEndCondition>(flags);
}

// TRecord has to be the concrete kind: the object made here decides which battleType() override
// runs and whether the casts in GetBattleInfo and GetRulesetInfo succeed.
template <typename TRecord> std::shared_ptr<TRecord> ReadAs(const Json& json, const std::string& where)
{
    auto record = std::make_shared<TRecord>();
    LoadContext ctx(where, nullptr);
    RecordFields<TRecord>::Of().Read(*record, json, ctx);
    return record;
}

} // namespace

void BattleModeForcedLoadoutClientData::DeclareFields(RecordFields<BattleModeForcedLoadoutClientData>& fields)
{
    fields.Optional("_hull", &BattleModeForcedLoadoutClientData::_hull)
        .Optional("_weapon", &BattleModeForcedLoadoutClientData::_weapon)
        .Optional("_captain", &BattleModeForcedLoadoutClientData::_captain);
}

const BattleModeForcedLoadoutClientData* BattleModeClientData::GetForcedBotUnitLoadoutForIndex(std::size_t index) const
{
    // Points into this definition's vector, so the result is good only while the definition lives.
    // With two loadouts, index 1 gives the second and index 2 gives null.
    return index < _forcedBotLoadoutComponents.size() ? &_forcedBotLoadoutComponents[index] : nullptr;
}

void BattleModeClientData::DeclareFields(RecordFields<BattleModeClientData>& fields)
{
    fields.Required("_id", &BattleModeClientData::_id)
        .Required("_arenaArtSceneAssetId", &BattleModeClientData::_arenaArtSceneAssetId)
        .Required("_arenaContentSceneAssetId", &BattleModeClientData::_arenaContentSceneAssetId)
        .Optional("_userCount", &BattleModeClientData::_userCount)
        .Optional("_respawnCountdown", &BattleModeClientData::_respawnCountdown)
        .Optional("_worldScreenType", &BattleModeClientData::_worldScreenType)
        .Optional("_respawnType", &BattleModeClientData::_respawnType)
        .Optional("_battleType", &BattleModeClientData::_battleType)
        .Optional("_forcedBotLoadoutComponents", &BattleModeClientData::_forcedBotLoadoutComponents)
        .Check(
            [](BattleModeClientData& battle, LoadContext& ctx)
            {
                // A key can be present and still hold an empty string, so this needs its own test;
                // battles are looked up and checked for duplicates by this id.
                if (battle._id.empty())
                    ctx.Fail("\"_id\" is empty");
                if (battle._userCount < 1)
                    ctx.Fail("\"_userCount\" must be at least 1");
            });
}

bool BattleModePlunderClientData::IsEndConditionCountdown() const
{
    // Tests a single bit, so combinations count too: 6 & 4 is 4, hence true, while 10 & 4 is 0,
    // hence false. Comparing with == would miss the first.
    return (static_cast<int>(_endCondition) & static_cast<int>(eBattlePlunderEndCondition::CountdownTimerExpired)) != 0;
}

void BattleModePlunderClientData::DeclareFields(RecordFields<BattleModePlunderClientData>& fields)
{
    // The inherited fields include _battleType and _worldScreenType, but this class overrides both
    // getters with constants, so values given for them in a plunder record do not show through
    // those getters.
    fields.Inherits<BattleModeClientData>()
        .Optional("_countdownTimer", &BattleModePlunderClientData::_countdownTimer)
        .Optional("_endCondition", [](BattleModePlunderClientData& out, const Json& value, LoadContext& ctx)
                  { out._endCondition = ReadEndCondition(value, ctx); });
}

void BattleModeRulesetData::DeclareFields(RecordFields<BattleModeRulesetData>& fields)
{
    fields.Optional("_battleType", &BattleModeRulesetData::_battleType);
}

void BattleModeRulesetPlunderData::DeclareFields(RecordFields<BattleModeRulesetPlunderData>& fields)
{
    fields.Inherits<BattleModeRulesetData>()
        .Optional("_npcItemDropTables", &BattleModeRulesetPlunderData::_npcItemDropTables)
        .Optional("_itemScoreValues", &BattleModeRulesetPlunderData::_itemScoreValues);
}

void BattleDefs::DeclareFields(RecordFields<BattleDefs>& fields)
{
    // The tutorial entry is a battle id. Whether such a battle exists is checked in Load, where
    // the battle list is at hand.
    fields.Optional("_tutorialAnalyticBattleInfo", &BattleDefs::_tutorialAnalyticBattleInfo)
        .Required("_reviveAreaPercentPerSecond", &BattleDefs::_reviveAreaPercentPerSecond)
        .Required("_reviveAreaMultipleUserMultiplier", &BattleDefs::_reviveAreaMultipleUserMultiplier);
}

std::optional<std::string> BattleModeRulesetPlunderData::GetDropTable(const std::string& npcInfoId) const
{
    // A list of pairs, not a map: the first entry for an NPC wins.
    for (const auto& [npc, table] : _npcItemDropTables)
        if (npc == npcInfoId)
            return table;
    return std::nullopt;
}

int BattleModeRulesetPlunderData::GetScoreCountForItem(const std::string& itemInfoId) const
{
    for (const auto& [item, score] : _itemScoreValues)
        if (item == itemInfoId)
            return score;
    // Also what an entry worth 0 returns, so a caller cannot tell the two apart, unlike with
    // GetDropTable.
    return 0;
}

std::shared_ptr<const BattleModeClientData> BattleDefs::ReadBattle(const Json& json, const std::string& where)
{
    // A missing "$type" means a plain battle. json.value needs an object, so other JSON bypasses
    // it, matches neither kind and ends in the ContentError.
    const std::string type = json.is_object() ? json.value("$type", "BattleModeClientData") : "";
    if (type == "BattleModePlunderClientData")
        return ReadAs<BattleModePlunderClientData>(json, where);
    if (type == "BattleModeClientData")
        return ReadAs<BattleModeClientData>(json, where);
    throw ContentError(where + ": unknown battle definition kind \"" + type + "\"");
}

std::shared_ptr<const BattleModeRulesetData> BattleDefs::ReadRuleset(const Json& json, const std::string& where)
{
    // Same scheme as ReadBattle. A record without "$type" becomes a plain ruleset, which
    // GetRulesetInfo cannot return as BattleModeRulesetPlunderData even if its _battleType is
    // Plunder.
    const std::string type = json.is_object() ? json.value("$type", "BattleModeRulesetData") : "";
    if (type == "BattleModeRulesetPlunderData")
        return ReadAs<BattleModeRulesetPlunderData>(json, where);
    if (type == "BattleModeRulesetData")
        return ReadAs<BattleModeRulesetData>(json, where);
    throw ContentError(where + ": unknown ruleset kind \"" + type + "\"");
}

// Takes the lists as they are; the checks for repeated ids and for the plunder ruleset are in
// Load. The battle-wide values keep their initialisers, and the result is not const so that Load
// can still fill them in.
std::shared_ptr<BattleDefs> BattleDefs::Make(std::vector<std::shared_ptr<const BattleModeClientData>> battles,
                                             std::vector<std::shared_ptr<const BattleModeRulesetData>> rulesets)
{
    auto defs = std::make_shared<BattleDefs>();
    defs->_battleDatas = std::move(battles);
    defs->_rulesetDatas = std::move(rulesets);
    return defs;
}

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
        // Lookups by id return the first match, so a second battle with the same id could not be
        // reached. The error names the later file.
        for (const auto& other : battles)
            if (other->id() == record->id())
                throw ContentError(where + ": a second battle definition has the id \"" + record->id() + "\"");
        battles.push_back(std::move(record));
    }
    // Rulesets have no id and a repeated type is not refused; GetRulesetInfo takes the first of a
    // type in the catalog's order.
    std::vector<std::shared_ptr<const BattleModeRulesetData>> rulesets;
    for (const AssetEntry* ruleset : catalog.WithLabel(kBattleRulesetDataLabel))
        rulesets.push_back(ReadRuleset(ReadJsonFile(catalog.PathOf(*ruleset)), catalog.PathOf(*ruleset).string()));

    // The lists go in first because the checks below search them through defs.
    auto defs = Make(std::move(battles), std::move(rulesets));
    LoadContext ctx(defsFile, nullptr);
    RecordFields<BattleDefs>::Of().Read(*defs, json, ctx);
    // Asking for the base type makes the cast in GetBattleInfo fit both battle kinds, so an
    // unknown id gives null here and not a BattleDefinitionTypeError. An empty id skips the test.
    if (!defs->_tutorialAnalyticBattleInfo.empty() &&
        !defs->GetBattleInfo<BattleModeClientData>(defs->_tutorialAnalyticBattleInfo))
        throw ContentError(defsFile + ": \"_tutorialAnalyticBattleInfo\" names no battle (\"" +
                           defs->_tutorialAnalyticBattleInfo + "\")");
    // battleType() is virtual, so a plain battle whose _battleType is Plunder needs the ruleset
    // just as a plunder record does. Content without plunder battles loads without one.
    for (const auto& battle : defs->_battleDatas)
        if (battle->battleType() == eBattleType::Plunder &&
            !defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder))
            throw ContentError(defsFile +
                               ": plunder battles need a BattleModeRulesetPlunderData ruleset, and there is none");
    return defs;
}

std::optional<eBattleType> BattleDefs::GetBattleType(const std::string& battleId) const
{
    for (const auto& battle : _battleDatas)
        if (battle->id() == battleId)
            return battle->battleType();
    // Differs from a known battle whose type is None.
    return std::nullopt;
}

void BattleDefs::MarkBattleStart(World& world, const std::string& battleId)
{
    // Starts the measurement that MarkBattleComplete later reads with rate(). The tracker is
    // optional, and the event below is sent without it too.
    if (IBattleFrameRateTracker* tracker = world.service<IBattleFrameRateTracker>())
        tracker->Reset();
    SendBattleAnalyticsEvent(world, kBattleStartEvent, Json{{"Battle Id", battleId}});
}

void BattleDefs::MarkBattleComplete(World& world, const std::string& battleId, int endCondition, int userCount,
                                    int playerLeaderboardPosition, int starsEarned, int teamScore, int playerScore,
                                    int playerDeaths, int playerPerksSelected, int battlesCompleteCount) const
{
    // Without an analytics service nothing is reported, the tutorial event included.
    auto* analytics = world.service<IBattleAnalytics>();
    if (analytics == nullptr)
        return;
    const IBattleFrameRateTracker* tracker = world.service<IBattleFrameRateTracker>();
    analytics->SetUserProperty("Battle Complete Count", battlesCompleteCount);
    // endCondition is the flag's number: 4 goes out as "CountdownTimerExpired", a combination such
    // as 6 as "None". Without a tracker the frame rate is sent as 0.
    analytics->SendEvent(kBattleEndEvent,
                         Json{{"Battle Id", battleId},
                              {"Battle Outcome", ToText(static_cast<eBattlePlunderEndCondition>(endCondition))},
                              {"User Count", userCount},
                              {"Player Leaderboard Position", playerLeaderboardPosition},
                              {"Stars Earned", starsEarned},
                              {"Team Score", teamScore},
                              {"Player Score", playerScore},
                              {"Player Deaths", playerDeaths},
                              {"Battle Perk Selected Count", playerPerksSelected},
                              {"FPS Count", tracker != nullptr ? tracker->rate() : 0.0f}});
    if (battleId == _tutorialAnalyticBattleInfo)
        analytics->SendTutorialCompleted();
}

const char* ToText(eBattlePlunderEndCondition condition)
{
    // With no default label, a compiler that warns about unhandled enumerators can point here when
    // one is added. A combination matches no case and reaches the last return.
    switch (condition)
    {
    case eBattlePlunderEndCondition::CollectedAllStars:
        return "CollectedAllStars";
    case eBattlePlunderEndCondition::CountdownTimerExpired:
        return "CountdownTimerExpired";
    case eBattlePlunderEndCondition::AllUsersKilled:
        return "AllUsersKilled";
    case eBattlePlunderEndCondition::None:
        break;
    }
    return "None";
}

} // namespace sf
