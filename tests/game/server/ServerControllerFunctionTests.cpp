/*
 * Checks the ServerController calls that run functions on the server, with a scripted SDK in place
 * of a real one. A test sets the JSON answer for a function, finishes the call, and then looks at
 * the traces it left: parameters sent, cached data, analytics reports and popups. Many calls start
 * follow-up refreshes, so the answers to those have to be scripted before the call is run. The
 * cases also pin the order of events and refreshes, and which failures throw, which show a popup
 * and which do neither.
 */
#include "engine/core/GameObject.h"
#include "game/content/Guid.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

using Answer = FakeServerSdk::Answer;
using namespace std::chrono_literals;

// Logged in as a new player; reports and popups of the login are cleared.
class FunctionTest : public ServerFixture
{
protected:
    // The clock is installed before the login so that the login already runs at `now`. Clearing
    // comes last, because tests count reports, popups and calls from zero and the login's own
    // would be counted in.
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Reads the member at every call, so a test moves the client's time just by adding to
        // `now`.
        UtcClock::SetNowForTesting([this] { return now; });
        LogIn();
        reports.clear();
        popups.clear();
        sdk->ClearCalls();
    }
    // The clock function captures this fixture and has to be taken out before the fixture is
    // destroyed.
    void TearDown() override
    {
        UtcClock::SetNowForTesting({});
        ServerFixture::TearDown();
    }

    // Builds the answer of a function that grants rewards. `actual` is the text of a JSON array;
    // the requested list stays empty, since the tests look at what was granted.
    static Json Rewards(const char* actual)
    {
        return Json{{"requestedRewards", Json::array()}, {"actualRewards", Json::parse(actual)}};
    }
    // Puts slots into the cache by way of a real refresh, so they pass through the client's own
    // parsing. The scripted answer stays in place afterwards: a test whose later refresh should
    // bring other slots has to set a new one. Reports are cleared, but the recorded calls are not.
    void SetSlots(const char* slots)
    {
        sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json::parse(slots)));
        Finish(server->RefreshUserStarSystem());
        reports.clear();
    }

    // An arbitrary fixed start, 24 * 365 * 56 = 490,560 hours after the clock's epoch, so expected
    // times can be written as `now` plus a duration.
    UtcClock::TimePoint now = UtcClock::TimePoint(std::chrono::hours(24 * 365 * 56));
};

// Runs one refresh against a table of answers. What decides is whether the error code is present
// and not null, not what it says: an empty code is a failure, a null code is a success, and the
// key is recognised in another letter case too.
TEST_F(FunctionTest, FailuresOfAFunctionAreExceptionsWithTheirAnalytics)
{
    struct Case
    {
        const char* name;
        Answer answer;
        // Matched as a part of the exception's text, so a case may give just the telling piece.
        const char* message; // empty: success
        // Without a value, the report must not carry a custom code property at all; an empty
        // string means that the property is there and empty.
        std::optional<std::string> customCode;
    };
    const std::vector<Case> cases = {
        {"a custom error", Answer::CustomError("X", "Y"), "Execute request failed. CustomErrorCode: X, ErrorMsg: Y",
         "X"},
        {"an empty custom error code still fails", Answer::Result(Json{{"CustomErrorCode", ""}}),
         "Execute request failed. CustomErrorCode: , ErrorMsg: ", ""},
        {"the code in another case", Answer::Result(Json{{"customerrorcode", "Z"}}), "CustomErrorCode: Z", "Z"},
        {"an SDK failure", Answer::Error(500, "boom"), "Execute request failed. HttpCode: 500, ErrorMsg: boom",
         std::nullopt},
        {"no value at all", Answer::NoValue(), "returned no value", std::nullopt},
        {"a null code is a success", Answer::Result(Json{{"CustomErrorCode", nullptr}, {"activeLoadoutKey", "1"}}), "",
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reports.clear();
        sdk->SetFunctionAnswer("GetUnitLoadouts", c.answer);
        // Compares the first character, because the message is a plain C string and comparing
        // pointers would say nothing about its text.
        if (*c.message == '\0')
        {
            EXPECT_NO_THROW(Finish(server->RefreshUnitLoadouts()));
            EXPECT_EQ(CountReports("Server Call Error"), 0);
            continue;
        }
        try
        {
            Finish(server->RefreshUnitLoadouts());
            // Reached when the call did not throw. ADD_FAILURE records that and goes on, so the
            // remaining cases still run.
            ADD_FAILURE() << "no failure";
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        const ServerAnalyticsReport* report = LastReport("Server Call Error");
        // The SDK failure has no custom code but must be reported all the same, so it is picked
        // out by its name; renaming that row would silently drop its checks. The row with no value
        // at all checks the exception alone.
        if (c.customCode || std::string(c.name) == "an SDK failure")
        {
            ASSERT_NE(report, nullptr);
            EXPECT_EQ(report->properties["Call Type"], "Function");
            EXPECT_EQ(report->properties["Call Name"], "GetUnitLoadouts");
            // Both sides must agree: a custom error carries the property, an SDK failure such as
            // the 500 does not.
            EXPECT_EQ(report->properties.contains("Function Custom Error Code"), c.customCode.has_value());
            if (c.customCode)
            {
                EXPECT_EQ(report->properties["Function Custom Error Code"], *c.customCode);
            }
        }
    }
    // Popups are not cleared between the cases, so this covers the whole table: a failed loadout
    // refresh reaches the caller as an exception and shows the player nothing.
    EXPECT_TRUE(popups.empty());
}

// The same rename is sent twice with equal arguments, so the request ids must differ by themselves
// and cannot be derived from the parameters.
TEST_F(FunctionTest, ChangingFunctionsCarryAFreshRequestId)
{
    sdk->SetFunctionAnswer("SetUnitLoadoutName", Answer::Result(StarterLoadouts()));
    Finish(server->SetUnitLoadoutName("1", "Nora"));
    Finish(server->SetUnitLoadoutName("1", "Nora"));
    const auto calls = sdk->CallsOf("SetUnitLoadoutName");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(Guid::IsGuidText(calls[0].requestId));
    EXPECT_NE(calls[0].requestId, calls[1].requestId);
    // An exact comparison: the player id is added by the client, and the request id travels beside
    // the parameters, not inside them.
    EXPECT_EQ(calls[0].parameters, Json({{"playerId", "player-1"}, {"unitLoadoutKey", "1"}, {"name", "Nora"}}));
}

// The inventory on the SDK is already at level 2 when the call starts, while the cache still holds
// what the login read. That gap is what lets the test tell the time before the refresh from the
// time after it.
TEST_F(FunctionTest, LevelUpReportsThePreCallLevelPlusOneThenRefreshesTheInventory)
{
    sdk->SetFunctionAnswer("LevelUpUnitComponent", Answer::Result(Json{{"level", 2}}));
    sdk->inventory.items[0].customData = {{"level", "2"}, {"tokens", "2"}};
    std::vector<std::string> raised;
    auto connection = server->unitComponentLeveledUpEvent().Subscribe(
        [&](const std::string& id)
        {
            raised.push_back(id);
            // Checked inside the handler, at the moment of the event. A check after the call would
            // pass even if the event came before the refresh.
            EXPECT_EQ(server->cachedData().GetInventoryItem<ServerItemInstanceUnitUserHull>(id)->level(), 2)
                << "raised after the refresh";
        });
    Finish(server->LevelUpUnitComponent("UnitUserHullVikingLongship"));
    EXPECT_EQ(sdk->CallsOf("LevelUpUnitComponent")[0].parameters,
              Json({{"playerId", "player-1"}, {"unitComponentId", "UnitUserHullVikingLongship"}}));
    const ServerAnalyticsReport* report = LastReport("Unit Component Level Up");
    ASSERT_NE(report, nullptr);
    // The cached level 1 plus one gives 2. Counting from the refreshed cache, which holds 2, would
    // report 3.
    EXPECT_EQ(report->properties, Json({{"Unit Component Id", "UnitUserHullVikingLongship"}, {"Level", 2}}));
    EXPECT_EQ(raised, std::vector<std::string>{"UnitUserHullVikingLongship"});
    EXPECT_TRUE(popups.empty());
}

// The answer is an empty object and the cache has no such item, so the reported 2 can come from
// neither: a missing component counts as level 1, and 1 + 1 = 2. The gap is logged as a warning
// that names the component, and the call still succeeds.
TEST_F(FunctionTest, LevelUpOfAComponentTheCacheLacksCountsFromLevelOne)
{
    sdk->SetFunctionAnswer("LevelUpUnitComponent", Answer::Result(Json::object()));
    LogCapture log;
    Finish(server->LevelUpUnitComponent("UnitUserHullJunk"));
    EXPECT_EQ(LastReport("Unit Component Level Up")->properties["Level"], 2);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "UnitUserHullJunk"));
    EXPECT_TRUE(popups.empty());
}

// The level-up and the refresh behind it can fail separately, and the player sees the same popup
// for both. The wait ends without an exception, so a caller has to rely on the event, which is not
// raised, to know whether the level-up went through.
TEST_F(FunctionTest, LevelUpFailuresShowTheirPopupAndEndTheWaitNormally)
{
    struct Case
    {
        const char* name;
        bool functionFails;
        bool refreshFails;
    };
    for (const Case& c : {Case{"the function fails", true, false}, Case{"the refresh after it fails", false, true}})
    {
        SCOPED_TRACE(c.name);
        popups.clear();
        sdk->SetFunctionAnswer("LevelUpUnitComponent", c.functionFails ? Answer::CustomError("InsufficientGold", "")
                                                                       : Answer::Result(Json::object()));
        // Set after the login, so it hits the refresh that follows the level-up and not the
        // login's own inventory request.
        if (c.refreshFails)
            sdk->FailOperation(IServerSdk::kInventoryRequestName, 500, "down");
        bool raised = false;
        auto connection = server->unitComponentLeveledUpEvent().Subscribe([&](const std::string&) { raised = true; });
        EXPECT_NO_THROW(Finish(server->LevelUpUnitComponent("UnitUserHullVikingLongship")));
        EXPECT_FALSE(raised);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].titleTextId, "ServerUnitComponentLevelUpFailedTitle");
        EXPECT_FALSE(popups[0].callback) << "closing it only closes it";
        // The failure stays set until it is cleared, so it is lifted before the loop moves on.
        sdk->ClearOperationFailure(IServerSdk::kInventoryRequestName);
    }
}

// The edits run in sequence on one cache, and each JSON answer is built from the one before. A
// failed edit must therefore leave the result of the last successful one standing, which is what
// the repeated checks after the errors look for.
TEST_F(FunctionTest, LoadoutEditsReplaceTheCachedLoadoutsAndFailQuietlyOrWithTheEquipPopup)
{
    // The server answers an edit with the complete loadouts, not just the changed part, and the
    // cache takes them over as a whole.
    Json renamed = StarterLoadouts();
    renamed["loadouts"]["1"]["name"] = "Nora";
    sdk->SetFunctionAnswer("SetUnitLoadoutName", Answer::Result(renamed));
    Finish(server->SetUnitLoadoutName("1", "Nora"));
    EXPECT_EQ(server->cachedData().unitLoadouts()->Find("1")->name, "Nora");
    EXPECT_EQ(LastReport("Unit Loadout Name Set")->properties, Json({{"Unit Loadout", "1"}, {"Name", "Nora"}}));

    sdk->SetFunctionAnswer("SetUnitLoadoutName", Answer::CustomError("InvalidName", ""));
    EXPECT_NO_THROW(Finish(server->SetUnitLoadoutName("1", "\x01")));
    EXPECT_TRUE(popups.empty()) << "a failed rename is only logged";
    EXPECT_EQ(server->cachedData().unitLoadouts()->Find("1")->name, "Nora");

    // Copied from the renamed state, so the new name survives when this answer replaces the cache.
    Json equipped = renamed;
    equipped["loadouts"]["1"]["components"]["weapon"] = "UnitUserWeaponFlamethrower";
    sdk->SetFunctionAnswer("SetUnitLoadoutComponent", Answer::Result(equipped));
    Finish(server->SetUnitLoadoutComponent("1", "UnitUserWeaponFlamethrower"));
    EXPECT_EQ(server->cachedData().unitLoadouts()->GetActive()->components.weaponId(), "UnitUserWeaponFlamethrower");
    EXPECT_EQ(
        sdk->CallsOf("SetUnitLoadoutComponent")[0].parameters,
        Json({{"playerId", "player-1"}, {"unitComponentId", "UnitUserWeaponFlamethrower"}, {"unitLoadoutKey", "1"}}));
    EXPECT_EQ(LastReport("Unit Loadout Component Equipped")->properties,
              Json({{"Unit Loadout", "1"}, {"Unit Component Id", "UnitUserWeaponFlamethrower"}}));

    // Unlike a failed rename, a failed equip is shown to the player, yet it does not throw either.
    // The popup has no callback, so closing it restarts nothing.
    sdk->SetFunctionAnswer("SetUnitLoadoutComponent", Answer::CustomError("ComponentNotOwned", ""));
    EXPECT_NO_THROW(Finish(server->SetUnitLoadoutComponent("1", "UnitUserWeaponMortar")));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ServerUnitLoadoutEquipFailedTitle");
    EXPECT_FALSE(popups[0].callback);
    EXPECT_EQ(server->cachedData().unitLoadouts()->GetActive()->components.weaponId(), "UnitUserWeaponFlamethrower");

    // The active loadout is answered but, as before, not cached.
    Json switched = equipped;
    switched["activeLoadoutKey"] = "2";
    // Loadout 2 is a copy of loadout 1 under another name, so the name alone proves which one the
    // call returned.
    switched["loadouts"]["2"] = equipped["loadouts"]["1"];
    switched["loadouts"]["2"]["name"] = "Spare";
    sdk->SetFunctionAnswer("SetActiveUnitLoadout", Answer::Result(switched));
    // The result is the loadout marked active in the answer. The cache keeps key 1, so a caller
    // that needs the new loadout must use the returned value.
    const auto active = Finish(server->SetActiveUnitLoadout("2"));
    ASSERT_TRUE(active);
    EXPECT_EQ(active->name, "Spare");
    EXPECT_EQ(server->cachedData().unitLoadouts()->activeLoadoutKey, "1");
}

// The call touches four parts of the cache. The battle list comes with the answer itself; stars,
// reputation and gold come from refreshes afterwards, which is why their new values are scripted
// here first.
TEST_F(FunctionTest, CompleteBattleSendsTheTeamScoreAndRefreshesWhatTheBattleChanged)
{
    sdk->SetFunctionAnswer("CompleteBattle", Answer::Result(Json::parse(R"({
        "rewardsResponse": {"requestedRewards": [], "actualRewards": [
            {"id": "", "type": "Star", "amount": 3, "newBalance": 3},
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 72, "newBalance": 272, "bonusApplied": true}]},
        "battlesUpdateResponse": {"battlesCompleteCount": 1, "availableBattles": {
            "BattlePlunderJorosRestOnboarding2Info": {"landId": "LandJorosRest", "starScoreRequirements": [200]}}}})")));
    sdk->SetFunctionAnswer("GetUserStarSystem",
                           Answer::Result(Json::parse(R"({"slots": [{"chestId": "ChestStarter", "stars": 3}]})")));
    sdk->SetFunctionAnswer("GetUserReputationData",
                           Answer::Result(Json{{"currentXp", 35}, {"currentLevel", 1}, {"claimedLevels", {1}}}));
    sdk->inventory.virtualCurrencies = {{"GD", 272}};
    std::vector<ServerBattleCompletion> completions;
    auto connection = server->battleMarkedCompleteEvent().Subscribe(
        [&](const ServerBattleCompletion& completion)
        {
            completions.push_back(completion);
            // The event comes before the new battle list is cached: the answer says 1, but a
            // subscriber still reads 0 and can compare with the state the battle was played in.
            EXPECT_EQ(server->cachedData().battleSelectData()->battlesCompleteCount, 0) << "the count from before";
        });

    // The values differ where it matters, so a mix-up would show: 140 in fourth place is sent as
    // the score, while the 90 next to it is not sent. The 3 is the number of players and the 1 in
    // sixth place the position.
    const protocol::BattleCompletion completion{"BattlePlunderJorosRestOnboarding1Info", 2, 3, 140, 90, 1, 4, 2};
    const auto rewards = Finish(server->CompleteBattle(completion));
    EXPECT_EQ(sdk->CallsOf("CompleteBattle")[0].parameters, Json({{"playerId", "player-1"},
                                                                  {"battleId", "BattlePlunderJorosRestOnboarding1Info"},
                                                                  {"score", 140},
                                                                  {"position", 1},
                                                                  {"numberOfPlayers", 3}}));
    ASSERT_EQ(completions.size(), 1u);
    // Taken from the amount of the Star entry among the granted rewards, not worked out from the
    // score.
    EXPECT_EQ(completions[0].starsEarned, 3);
    EXPECT_EQ(completions[0].completion, completion) << "all eight values reach the analytics, sent or not";
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->actualRewards.size(), 2u);
    const ServerCachedData& cache = server->cachedData();
    // These values were different or absent before the call, so each one shows that its own part
    // of the cache was updated.
    EXPECT_EQ(cache.battleSelectData()->battlesCompleteCount, 1);
    EXPECT_NE(cache.battleSelectData()->GetBattle("BattlePlunderJorosRestOnboarding2Info"), nullptr);
    EXPECT_EQ(cache.userStarSystemData()->slots.size(), 1u);
    EXPECT_EQ(cache.userReputationRoad()->currentXp(), 35);
    EXPECT_EQ(cache.GetCurrencyAmount("CurrencyGold"), 272);
    EXPECT_EQ(CountReports("Star Chest Earned"), 1);
}

// Both parts of the answer are optional. Without rewards the caller still gets an object, with an
// empty list, and without a battle list the cached one is kept instead of being emptied.
TEST_F(FunctionTest, CompleteBattleWithoutRewardsOrBattleListCountsNoStarsAndKeepsTheList)
{
    sdk->SetFunctionAnswer("CompleteBattle", Answer::Result(Json::object()));
    // Starts at a value no battle can yield, so the 0 below proves that the event was raised.
    int stars = -1;
    auto connection = server->battleMarkedCompleteEvent().Subscribe([&](const ServerBattleCompletion& completion)
                                                                    { stars = completion.starsEarned; });
    const auto rewards =
        Finish(server->CompleteBattle({"BattlePlunderJorosRestOnboarding1Info", 4, 1, 10, 10, 1, 0, 0}));
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->actualRewards.empty());
    EXPECT_EQ(stars, 0);
    EXPECT_NE(server->cachedData().battleSelectData()->GetBattle("BattlePlunderJorosRestOnboarding1Info"), nullptr);

    // Now there is a reward, but of another type. Its amount of 1 must not be taken for a star.
    sdk->SetFunctionAnswer("CompleteBattle", Answer::Result(Rewards(R"([{"type": "Token", "id": "A", "amount": 1,
        "newBalance": 1}])")));
    Finish(server->CompleteBattle({"BattlePlunderJorosRestOnboarding1Info", 4, 1, 10, 10, 1, 0, 0}));
    EXPECT_EQ(stars, 0) << "no star entry: 0 stars";
    EXPECT_TRUE(popups.empty());
}

// These three calls treat failure more strictly than the level-up does: the exception reaches the
// caller, and the popup's callback restarts the game, since the client can no longer be sure what
// the server has recorded.
TEST_F(FunctionTest, FailuresThatLoseProgressShowAPopupThatRestartsAndFailTheWait)
{
    struct Case
    {
        const char* function;
        std::function<void()> run;
        const char* popupTitle;
    };
    const std::vector<Case> cases = {
        {"CompleteBattle",
         [this] {
             Finish(server->CompleteBattle({"B", 2, 1, 1, 1, 1, 0, 0}));
         },
         "ServerBattleCompleteFailedTitle"},
        {"ClaimReputationLevel", [this] { Finish(server->ClaimReputationLevel(2)); },
         "ServerClaimReputationLevelRewardsFailedTitle"},
        {"ClaimStarSystemChest", [this] { Finish(server->ClaimStarSystemChest(0)); },
         "ServerStarSystemSlotChestOpenTitle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        // Popups and restarts pile up across the rounds, so both are reset to keep the counts of
        // one below exact.
        popups.clear();
        restarts = 0;
        sdk->SetFunctionAnswer(c.function, Answer::Error(503, "the game server is busy"));
        EXPECT_ANY_THROW(c.run());
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].titleTextId, c.popupTitle);
        EXPECT_TRUE(popups[0].buttonTextIds.empty());
        ASSERT_TRUE(popups[0].callback);
        // Calls the callback as the popup would on closing; the popup offers no buttons, so the
        // index is -1.
        popups[0].callback(-1);
        EXPECT_EQ(restarts, 1);
        // Brings back a logged-in player after the restart, so the next case starts as the first
        // one did.
        LogIn();
    }
    // A battle list the client cannot show fails the completion too, and the old list stays.
    popups.clear();
    // The function itself succeeds here; the failure comes from reading its answer. The old battle
    // is still found afterwards, so a list that cannot be read must not replace or empty the
    // cached one.
    sdk->SetFunctionAnswer(
        "CompleteBattle",
        Answer::Result(Json::parse(R"({"battlesUpdateResponse": {"availableBattles": {"BattleRaidX": {}}}})")));
    EXPECT_ANY_THROW(Finish(server->CompleteBattle({"B", 2, 1, 1, 1, 1, 0, 0})));
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_NE(server->cachedData().battleSelectData()->GetBattle("BattlePlunderJorosRestOnboarding1Info"), nullptr);
}

// Two refreshes follow the claim, one for the reputation and one for the inventory, and both are
// scripted to show the state after it. The returned results come from the claim's own answer.
TEST_F(FunctionTest, ClaimingAReputationLevelRefreshesAndReturnsTheGrantedResults)
{
    sdk->SetFunctionAnswer("ClaimReputationLevel", Answer::Result(Rewards(R"([
        {"id": "UnitUserWeaponFlamethrower", "type": "Token", "amount": 5, "newBalance": 5}])")));
    sdk->SetFunctionAnswer("GetUserReputationData",
                           Answer::Result(Json{{"currentXp", 5}, {"currentLevel", 2}, {"claimedLevels", {1, 2}}}));
    // Adds the weapon as the server would hold it after the claim, with the 5 tokens just granted.
    sdk->inventory.items.push_back({"UnitUserWeaponFlamethrower", "Weapon", {{"level", "1"}, {"tokens", "5"}}});
    const RewardResults results = Finish(server->ClaimReputationLevel(2));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->newBalance, 5);
    EXPECT_EQ(sdk->CallsOf("ClaimReputationLevel")[0].parameters, Json({{"playerId", "player-1"}, {"level", 2}}));
    EXPECT_EQ(LastReport("Reputation Level Reward Claimed")->properties, Json({{"Reputation Level", 2}}));
    EXPECT_TRUE(
        server->cachedData().userReputationRoad()->IsLevelClaimed(*server->cachedData().reputationRoadInfo(), 2));
    // SetUp cleared the login's reports, so these counts cover the claim alone: one new component
    // and one new level.
    EXPECT_EQ(CountReports("Unit Component Acquired"), 1);
    EXPECT_EQ(CountReports("Reputation Level"), 1);
}

// Follows two slots through locked, unlocking and ready. The server sends the time left in
// seconds, and the client turns it into a point in time when the answer arrives, so the state
// later changes with the clock and needs no new request.
TEST_F(FunctionTest, UnlockingASlotCachesTheSlotsAndSchedulesTheChestAtAnAbsoluteTime)
{
    SetSlots(R"({"slots": [{"chestId": "ChestStarter", "stars": 3}, {"chestId": "ChestWooden", "stars": 3}]})");
    sdk->SetFunctionAnswer("UnlockStarSystemSlot", Answer::Result(Json::parse(R"({"slots": [
        {"chestId": "ChestStarter", "stars": 3}, {"chestId": "ChestWooden", "stars": 3, "remainingUnlockTime": 900}]})")));
    std::vector<std::tuple<int, std::string, UtcClock::TimePoint>> scheduled;
    auto connection =
        server->chestUnlockScheduledEvent().Subscribe([&](int index, const std::string& chestId, UtcClock::TimePoint at)
                                                      { scheduled.emplace_back(index, chestId, at); });

    EXPECT_TRUE(Finish(server->TryUnlockStarSystemSlot(1)));
    EXPECT_EQ(LastReport("Star Chest Unlocking")->properties, Json({{"Chest Id", "ChestWooden"}}));
    const StarSystemInfo* info = server->cachedData().starSystemInfo().get();
    EXPECT_EQ(server->cachedData().userStarSystemData()->slots[1].state(info), eStarSystemSlotState::Unlocking);
    ASSERT_EQ(scheduled.size(), 1u);
    // 900 seconds left at `now` become `now` + 900 s. A plain duration would lose its meaning as
    // soon as time passed before the subscriber used it.
    EXPECT_EQ(scheduled[0], std::make_tuple(1, std::string("ChestWooden"), now + 900s));

    // Only one chest unlocks at a time: no call, the already-unlocking popup.
    sdk->ClearCalls();
    // Refused from the cached slots alone: slot 1 is still unlocking, so slot 0 has to wait. The
    // calls were cleared just before, so a count of 0 shows that nothing was sent.
    EXPECT_FALSE(Finish(server->TryUnlockStarSystemSlot(0)));
    EXPECT_EQ(sdk->CallCount("UnlockStarSystemSlot"), 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ServerStarSystemSlotAlreadyUnlockingTitle");

    // Exactly the full wait, which checks the boundary: the chest is ready at the moment itself,
    // not just after it.
    now += 900s;
    EXPECT_EQ(server->cachedData().userStarSystemData()->slots[1].state(info), eStarSystemSlotState::Ready);
    sdk->SetFunctionAnswer("UnlockStarSystemSlot", Answer::CustomError("SlotNotLocked", ""));
    // With slot 1 ready, nothing is unlocking any more and the request does go out. This time the
    // server refuses, which gives a different popup and again false, not an exception.
    EXPECT_FALSE(Finish(server->TryUnlockStarSystemSlot(0)));
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].titleTextId, "ServerStarSystemSlotChestUnlockTitle");
    EXPECT_THROW(Finish(server->UnlockStarSystemSlot(0)), ServerFunctionError) << "the plain call passes failures on";
    // Still the two popups from before: UnlockStarSystemSlot throws and leaves showing the failure
    // to its caller, while TryUnlockStarSystemSlot handles it itself.
    EXPECT_EQ(popups.size(), 2u);
}

// The index is looked up to name the chest, and with no slots cached both 5 and -1 miss. The
// request still succeeds and the report is still sent, with an empty chest id; just the notice is
// left out, as there is no chest to schedule.
TEST_F(FunctionTest, SlotIndicesOutsideTheSlotsWarnAndSkipTheNotice)
{
    SetSlots(R"({"slots": []})");
    sdk->SetFunctionAnswer("UnlockStarSystemSlot", Answer::Result(Json{{"slots", Json::array()}}));
    sdk->SetFunctionAnswer("ClaimStarSystemChest", Answer::Result(Rewards("[]")));
    int scheduled = 0;
    auto connection = server->chestUnlockScheduledEvent().Subscribe([&](int, const std::string&, UtcClock::TimePoint)
                                                                    { ++scheduled; });
    LogCapture log;
    EXPECT_NO_THROW(Finish(server->UnlockStarSystemSlot(5)));
    EXPECT_NO_THROW(Finish(server->ClaimStarSystemChest(-1)));
    EXPECT_EQ(scheduled, 0);
    EXPECT_EQ(LastReport("Star Chest Unlocking")->properties["Chest Id"], "");
    EXPECT_EQ(LastReport("Star Chest Opened")->properties["Chest Id"], "");
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "slot 5"));
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "slot -1"));
}

// The chest is gone from the slots once the refresh is done, so its id has to be read from the
// cache before that. The report naming ChestStarter proves that it was.
TEST_F(FunctionTest, ClaimingAChestReportsTheCachedChestAndRefreshesFirst)
{
    SetSlots(R"({"slots": [{"chestId": "ChestStarter", "stars": 3, "remainingUnlockTime": 0}]})");
    sdk->SetFunctionAnswer("ClaimStarSystemChest", Answer::Result(Rewards(R"([
        {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 30, "newBalance": 230}])")));
    // Replaces the answer that SetSlots left behind. From here on a refresh brings no slots, as
    // after a chest has been taken.
    sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json{{"slots", Json::array()}}));
    sdk->inventory.virtualCurrencies = {{"GD", 230}};
    const RewardResults results = Finish(server->ClaimStarSystemChest(0));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(LastReport("Star Chest Opened")->properties, Json({{"Chest Id", "ChestStarter"}}));
    EXPECT_TRUE(server->cachedData().userStarSystemData()->slots.empty());
    EXPECT_EQ(server->cachedData().GetCurrencyAmount("CurrencyGold"), 230);
    // SetSlots refreshed the star system and nothing else, so these two counts belong to the
    // claim.
    EXPECT_EQ(sdk->CallCount(IServerSdk::kInventoryRequestName), 1);
    EXPECT_EQ(sdk->CallCount("GetUserReputationData"), 1);
}

TEST_F(FunctionTest, DebugRewardsGoWithTheirKindByNameAndRefreshNothing)
{
    sdk->SetFunctionAnswer("DebugGiveUserRewards", Answer::Result(Rewards("[]")));
    auto gold = std::make_shared<Reward>();
    gold->id = "CurrencyGold";
    gold->type = eRewardType::VirtualCurrency;
    gold->amount = 500;
    const auto response = Finish(server->DebugGiveRewards({gold}));
    ASSERT_NE(response, nullptr);
    // The type goes out as the name VirtualCurrency, not as the number of the enum value, so
    // reordering the enum does not change what is sent.
    EXPECT_EQ(sdk->CallsOf("DebugGiveUserRewards")[0].parameters["rewards"],
              Json::parse(R"([{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 500}])"));
    // Counts every recorded call, not just this function's, and so rules out a refresh. After a
    // debug reward the cache stays as it was until something else refreshes it.
    EXPECT_EQ(sdk->calls().size(), 1u);
}

// Uses a second controller, because SetUp has already logged in the fixture's own. The two
// exception types tell the mistakes apart: a function without a player is a logic_error, a login
// without a connection a runtime_error.
TEST_F(FunctionTest, NoFunctionRunsBeforeALogin)
{
    ServerController* fresh = world.CreateObject("Fresh")->AddComponent<ServerController>();
    EXPECT_THROW(Finish(fresh->RefreshUnitLoadouts()), std::logic_error);
    EXPECT_FALSE(fresh->currentPlayer());
    EXPECT_THROW(Finish(fresh->Login()), std::runtime_error) << "no connection";
}

} // namespace
} // namespace sf::testing
