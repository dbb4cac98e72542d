/*
 * Checks battle definitions from reading to reporting. Definitions are read from JSON, either
 * small ones made here or the game's own content, and a server's battle list is then joined to
 * them to decide the kind of each battle. Further tests turn bot and player data into the ship
 * data the world uses, and follow a finished battle to its analytics event. Malformed input is
 * expected to throw instead of being skipped or repaired.
 */
#include "engine/assets/AssetCatalog.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattlePlunderData.h"
#include "tests/game/LogCapture.h"
#include "tests/game/world/battle/BattleArenaFixture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

// Three plunder battles, A to C, and one plain battle, plus a plunder ruleset. The tests rely on
// this mix to show that the kind of a battle comes from its definition.
std::shared_ptr<BattleDefs> Defs()
{
    auto plunder = [](const char* id)
    {
        return BattleDefs::ReadBattle(Json{{"$type", "BattleModePlunderClientData"},
                                           {"_id", id},
                                           {"_arenaArtSceneAssetId", "Art"},
                                           {"_arenaContentSceneAssetId", "Content"},
                                           {"_userCount", 3},
                                           {"_endCondition", Json::array({"AllUsersKilled"})}},
                                      id);
    };
    // Without a "$type" the definition is read as a plain battle, not a plunder one.
    auto plain = BattleDefs::ReadBattle(Json{{"_id", "Plain"},
                                             {"_arenaArtSceneAssetId", "Art"},
                                             {"_arenaContentSceneAssetId", "Content"},
                                             {"_battleType", "Raid"}},
                                        "Plain");
    return BattleDefs::Make({plunder("A"), plunder("B"), plunder("C"), plain},
                            {BattleDefs::ReadRuleset(Json{{"$type", "BattleModeRulesetPlunderData"}}, "ruleset")});
}

// The list holds key and battle pairs, so it is searched in order. An id that is not listed gives
// null.
std::shared_ptr<const BattleModeServerData> Find(const BattleSelectServerData& list, const std::string& id)
{
    for (const auto& [key, battle] : list.availableBattles)
        if (key == id)
            return battle;
    return nullptr;
}

TEST(BattleSelectServerDataTest, TheBattleListJoinsTheDefinitionsAndStartsTheirWorldScreens)
{
    // The land key is spelled "LandId" for C and "landId" for Plain, and the list must load with
    // both.
    const auto list = BattleSelectServerData::Read(Json::parse(R"({
        "BattlesCompleteCount": 4,
        "lands": {"LandJorosRest": {"reputationlock": 2}},
        "availableBattles": {
            "C": {"LandId": "LandJorosRest", "starScoreRequirements": [100, 250, 500]},
            "Plain": {"landId": "LandJorosRest"}}})"),
                                                   *Defs());
    const auto c = Find(list, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clientBattleType, eBattleType::Plunder);
    EXPECT_NE(Find(list, "Plain")->clientBattleType, eBattleType::Plunder);

    EXPECT_EQ(CreateWorldScreenInitialiseData(Find(list, "Plain"), {}), nullptr)
        << "a plain battle starts no world screen";
    auto user = std::make_shared<BattleUserData>("player", UnitLoadout("Player", {}));
    const auto initialise = CreateWorldScreenInitialiseData(c, {user});
    ASSERT_NE(dynamic_cast<ScreenWorldPlunderInitialiseData*>(initialise.get()), nullptr);
    // Compares addresses: the battle data must hold the very user object passed in, not a copy.
    // The next check asks the same of the server data.
    EXPECT_EQ(initialise->battleData()->playerUserData("player"), user.get());
    EXPECT_EQ(initialise->battleData()->serverBattleData(), c);
}

TEST(BattleSelectServerDataTest, AnIdWithoutADefinitionOfItsKindFailsTheWholeList)
{
    EXPECT_EQ(Defs()->GetBattleType("Unknown"), std::nullopt);
    // The star key alone makes the second entry fail, even though its list is empty: the test
    // above reads Plain without that key and succeeds.
    const char* bad[] = {
        R"({"availableBattles": {"Unknown": {"landId": "L"}}})",                            // no definition
        R"({"availableBattles": {"Plain": {"landId": "L", "starScoreRequirements": []}}})", // plunder of a plain one
    };
    for (const char* json : bad)
        EXPECT_ANY_THROW(BattleSelectServerData::Read(Json::parse(json), *Defs())) << json;
}

TEST(BattleDefsTest, TheGameContentDefinesEveryBattleWithAPlunderRuleset)
{
    // Reads the real content from disk, so a broken definition there fails this test as well.
    const auto defs = BattleDefs::Load(AssetCatalog(AssetCatalog::FindDefaultRoot()));
    const auto onboarding = defs->GetBattleInfo<BattleModePlunderClientData>("BattlePlunderJorosRestOnboarding2Info");
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(onboarding->userCount(), 3);
    EXPECT_EQ(onboarding->worldScreenType(), BattleModePlunderClientData::kWorldPlunderScreenType);
    EXPECT_NE(defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder), nullptr);
    // Looking up an unknown id gives null, whereas a server list that names one throws.
    EXPECT_EQ(defs->GetBattleInfo<BattleModeClientData>("NoSuchBattle"), nullptr);
    EXPECT_GT(defs->reviveAreaPercentPerSecond(), 0.0f);
}

TEST(BattleDefsTest, EveryKeyOfADefinitionIsKnownAndMisspellingsNameTheirPlace)
{
    // A valid definition that each case below damages in one place. It is read first to prove that
    // the later errors come from the damage.
    const Json good{{"$type", "BattleModePlunderClientData"},
                    {"_id", "A"},
                    {"_arenaArtSceneAssetId", "Art"},
                    {"_arenaContentSceneAssetId", "Content"},
                    {"_forcedBotLoadoutComponents", Json::array({Json{{"_hull", "HullSloop"}}})},
                    {"_endCondition", Json::array({"AllUsersKilled"})}};
    const auto read =
        std::dynamic_pointer_cast<const BattleModePlunderClientData>(BattleDefs::ReadBattle(good, "a.json"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetForcedBotUnitLoadoutForIndex(0)->_hull, "HullSloop");
    EXPECT_EQ(read->endCondition(), eBattlePlunderEndCondition::AllUsersKilled);

    struct Case
    {
        const char* path;
        Json value;
        const char* expected;
    };
    // The messages point at different places. An unknown key is reported with the path of the
    // object holding it, and no path at the top level, while a bad value is reported with its own
    // path. A number out of range names only its key.
    const std::vector<Case> cases{
        {"/_userCont", 2, "a.json: unknown key \"_userCont\" (did you mean \"_userCount\"?)"},
        {"/_forcedBotLoadoutComponents/0/_hul", "HullSloop",
         "a.json: /_forcedBotLoadoutComponents/0: unknown key \"_hul\" (did you mean \"_hull\"?)"},
        {"/_respawnType", "Sometimes", "a.json: /_respawnType: unknown value \"Sometimes\""},
        {"/_userCount", "three", "a.json: /_userCount: expected an integer, found a string"},
        {"/_userCount", 0, "a.json: \"_userCount\" must be at least 1"},
        {"/_endCondition/1", "AllStars", "a.json: /_endCondition/1: unknown end condition flag \"AllStars\""},
    };
    for (const Case& c : cases)
    {
        Json json = good;
        // A JSON pointer creates what is not there yet. "/_userCont" adds a new key, "/_userCount"
        // adds the optional key with a bad value, and "/_endCondition/1" extends the one-element
        // array, leaving its valid first flag in place.
        json[Json::json_pointer(c.path)] = c.value;
        try
        {
            BattleDefs::ReadBattle(json, "a.json");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "accepted " << json.dump();
        }
        catch (const ContentError& error)
        {
            EXPECT_STREQ(error.what(), c.expected);
        }
    }

    // Leaving out a required key is an error just as an unknown key is.
    Json missing = good;
    missing.erase("_arenaArtSceneAssetId");
    EXPECT_THROW(BattleDefs::ReadBattle(missing, "a.json"), ContentError);
    // An empty score table is refused, although a ruleset with no "_itemScore" at all is accepted
    // in Defs().
    EXPECT_THROW(BattleDefs::ReadRuleset(
                     Json{{"$type", "BattleModeRulesetPlunderData"}, {"_itemScore", Json::object()}}, "r.json"),
                 ContentError);
}

} // namespace
TEST(BattleUserDataTest, ABotBuildsTheShipOfItsPartsAtTheirLevels)
{
    BotUserData bot;
    bot.userId = "bot-guid";
    bot.loadoutName = "Grey Gull";
    // Levels arrive as text in the part's custom data: "4" becomes 4, while unreadable text and a
    // missing entry both become 1. Each part is read by itself, so the bad weapon level leaves the
    // hull at 4.
    bot.hull = {"HullSloop", {{UserDefs::kCustomDataLevelKey, "4"}}};
    bot.weapon = {"WeaponCannon", {{UserDefs::kCustomDataLevelKey, "not a number"}}};
    bot.captain = {"CaptainBosun", {}};

    const auto user = BattleUserData::CreateFromBot(bot);
    // The argument is the local player's id. "bot-guid" differs from "player", so this ship is not
    // local; the last check passes a user whose id matches and gets a local one.
    const WorldUnitUserData ship = user->ToWorldUnitUserData("player");
    EXPECT_EQ(ship.userId, "bot-guid");
    EXPECT_FALSE(ship.isLocalPlayer);
    EXPECT_EQ(ship.GetWorldControlType(), eWorldUnitControlType::AI);
    EXPECT_EQ(ship.loadout.name, "Grey Gull");
    EXPECT_EQ(ship.loadout.components.hullId(), "HullSloop");
    EXPECT_EQ(ship.hullLevel, 4);
    EXPECT_EQ(ship.weaponLevel, 1) << "an unreadable level falls back to 1";
    EXPECT_EQ(ship.captainLevel, 1) << "a missing level falls back to 1";

    EXPECT_TRUE(BattleUserData("player", UnitLoadout("Me", {})).ToWorldUnitUserData("player").isLocalPlayer);
}

} // namespace sf

namespace sf
{
namespace
{
// A constant rate lets the event be compared exactly; 58.5 has an exact binary form, so no
// tolerance is needed.
struct FixedFrameRate final : IBattleFrameRateTracker
{
    void Reset() override {}
    float rate() const override { return 58.5f; }
};
} // namespace

TEST(BattleDefsTest, ACompletedBattleReportsItsEndAndTheTutorialItsAttribution)
{
    // Uses the real content because the battle ids below, including the tutorial's, come from it.
    const auto defs = BattleDefs::Load(AssetCatalog(AssetCatalog::FindDefaultRoot()));
    World world;
    CapturedAnalytics analytics;
    FixedFrameRate frameRate;
    world.SetService<IBattleAnalytics>(&analytics);
    world.SetService<IBattleFrameRateTracker>(&frameRate);

    // The two 4s give the outcome and the user count. Then come position 2, 1 star, team score
    // 1500, player score 400, 3 deaths and 2 perks, in the order of the event's fields. The final
    // 5 is not in the event: it goes to a user property.
    defs->MarkBattleComplete(world, "BattlePlunderJorosRest1Info", 4, 4, 2, 1, 1500, 400, 3, 2, 5);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "Battle End");
    EXPECT_EQ(analytics.events[0].second, (Json{{"Battle Id", "BattlePlunderJorosRest1Info"},
                                                {"Battle Outcome", "CountdownTimerExpired"},
                                                {"User Count", 4},
                                                {"Player Leaderboard Position", 2},
                                                {"Stars Earned", 1},
                                                {"Team Score", 1500},
                                                {"Player Score", 400},
                                                {"Player Deaths", 3},
                                                {"Battle Perk Selected Count", 2},
                                                {"FPS Count", 58.5f}}))
        << "in the order the dashboards read them";
    // Indexing a map inserts 0 for a missing name, so a property that was never sent shows up as 0
    // against 5.
    EXPECT_EQ(analytics.userProperties["Battle Complete Count"], 5) << "the count from before the battle";
    EXPECT_EQ(analytics.tutorialsCompleted, 0);

    // The tutorial battle is named by the definitions themselves, so the test follows the content
    // if that id changes. Only this call raises the counter; the battle above left it at 0.
    defs->MarkBattleComplete(world, defs->tutorialAnalyticBattleInfo(), 2, 1, 1, 3, 150, 150, 0, 2, 0);
    EXPECT_EQ(analytics.tutorialsCompleted, 1);
    // The locals are destroyed in reverse order, the capture and tracker before the world, so the
    // world's pointers to them are cleared first.
    world.SetService<IBattleAnalytics>(nullptr);
    world.SetService<IBattleFrameRateTracker>(nullptr);
}

} // namespace sf
