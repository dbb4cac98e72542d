/*
 * Runs the login of a ServerController against a fake SDK and checks what it leaves behind: cached
 * data, recorded calls, popups, analytics reports, log lines and restart requests. LogIn() drives
 * the login task to its end and rethrows, so a refused login reaches the test as an exception.
 * Tests change the fake's stocked answers before they log in. Those that go on to a good login on
 * the same controller first replace the failing answer or clear the failure.
 */
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

using Answer = FakeServerSdk::Answer;

class LoginTest : public ServerFixture
{
};

TEST_F(LoginTest, FillsEveryCachePartWithTitleDataBeforeTheInventory)
{
    LogIn();
    const ServerCachedData& cache = server->cachedData();
    EXPECT_NE(cache.chestInfo(), nullptr);
    EXPECT_NE(cache.currenciesInfo(), nullptr);
    EXPECT_NE(cache.reputationRoadInfo(), nullptr);
    EXPECT_NE(cache.unlockTagsInfo(), nullptr);
    EXPECT_NE(cache.starSystemInfo(), nullptr);
    EXPECT_NE(cache.unitLoadouts(), nullptr);
    EXPECT_NE(cache.userReputationRoad(), nullptr);
    EXPECT_NE(cache.userStarSystemData(), nullptr);
    EXPECT_NE(cache.battleSelectData(), nullptr);
    EXPECT_NE(cache.FindCatalogItem("UnitUserHullVikingLongship"), nullptr);
    // The inventory is stocked with 200 under the code GD, so finding it as CurrencyGold needs the
    // currency title data in the cache.
    EXPECT_EQ(cache.GetCurrencyAmount("CurrencyGold"), 200) << "balances matched through the cached currencies";
    // Only the hull is stocked with tokens, 12 against 0 for the weapon and the captain, which
    // fits a count of one.
    EXPECT_EQ(cache.GetAllUnitLevelUpCount(""), 1);
    ASSERT_TRUE(server->currentPlayer());
    EXPECT_EQ(server->currentPlayer()->playerId, "player-1");

    const auto& calls = sdk->calls();
    // Nine is the sum of the login, the start-up config read, the other title data read, the
    // catalog, the inventory and the four functions below. It is an assert because the next lines
    // index into the list.
    ASSERT_GE(calls.size(), 9u);
    EXPECT_EQ(calls[0].name, IServerSdk::kLoginRequestName);
    EXPECT_EQ(calls[0].parameters["customId"], kCustomId);
    EXPECT_EQ(calls[0].parameters["createAccount"], true);
    EXPECT_EQ(calls[1].parameters["keys"], Json::array({"StartUpConfig"}));
    // Call 1 reads StartUpConfig under the same request name as the later title data read, so
    // title data is only matched from index 2 on. A name that was not called gives calls.size(),
    // so a missing title data or catalog read fails the comparisons below.
    auto indexOf = [&](const std::string& name)
    {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name && (name != IServerSdk::kTitleDataRequestName || i > 1))
                return i;
        return calls.size();
    };
    EXPECT_LT(indexOf(IServerSdk::kTitleDataRequestName), indexOf(IServerSdk::kInventoryRequestName));
    EXPECT_LT(indexOf(IServerSdk::kCatalogRequestName), indexOf(IServerSdk::kInventoryRequestName));
    for (const char* function : {"GetUnitLoadouts", "GetUserReputationData", "GetUserStarSystem", "GetUserBattles"})
    {
        const auto made = sdk->CallsOf(function);
        // Exactly one call for each function, so none is repeated within a login; made[0] depends
        // on this assert.
        ASSERT_EQ(made.size(), 1u) << function;
        EXPECT_EQ(made[0].parameters, Json({{"playerId", "player-1"}})) << function;
        EXPECT_EQ(made[0].entityToken, "token-1");
        EXPECT_TRUE(made[0].generatePlayStreamEvent);
        EXPECT_TRUE(made[0].requestId.empty()) << "reads need no request id";
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(CountReports("Unit Component Acquired"), 0) << "the first fill reports nothing";
}

TEST_F(LoginTest, TheClientVersionCheck)
{
    struct Case
    {
        const char* name;
        int version;
        const char* platform;
        std::optional<std::string> config; // nothing: the key is absent
        bool passes;
    };
    // A platform missing from the version map passes, as version 50 on iPhone shows, while a
    // config with no map at all is refused. Versions of 0 and below pass before the config
    // matters, even when it is empty.
    const std::vector<Case> cases = {
        {"a listed version", 49, "Android", R"({"supportedClientVersions": {"Android": [48, 49]}})", true},
        {"an unlisted version", 50, "Android", R"({"supportedClientVersions": {"Android": [48, 49]}})", false},
        {"a platform without an entry", 50, "iPhone", R"({"supportedClientVersions": {"Android": [48, 49]}})", true},
        {"no version skips the check", 0, "Android", R"({"supportedClientVersions": {"Android": [49]}})", true},
        {"a negative version skips the check", -1, "Android", R"({})", true},
        {"a config without versions", 49, "Android", R"({})", false},
        {"no config at all", 49, "Android", std::nullopt, false},
        {"a config that is not JSON", 49, "Android", "{", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so popups and calls are emptied first. Otherwise the single
        // popup and the zero catalog reads expected below would include those of earlier rows.
        popups.clear();
        sdk->ClearCalls();
        server->SetClientIdentity(c.version, c.platform);
        if (c.config)
            sdk->titleData.data["StartUpConfig"] = *c.config;
        else
            sdk->titleData.data.erase("StartUpConfig");
        if (c.passes)
        {
            EXPECT_NO_THROW(LogIn());
            EXPECT_TRUE(popups.empty());
            continue;
        }
        EXPECT_ANY_THROW(LogIn());
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].titleTextId, "ClientNotSupportedTitle");
        EXPECT_TRUE(popups[0].buttonTextIds.empty());
        ASSERT_TRUE(popups[0].callback) << "closing it restarts";
        EXPECT_EQ(sdk->CallCount(IServerSdk::kCatalogRequestName), 0) << "nothing is refreshed";
    }
}

TEST_F(LoginTest, AStartUpConfigThatCannotBeReadShowsTheClientNotSupportedPopup)
{
    // The start-up config is the first title data read of a login, so this failure ends the login
    // at the version check.
    sdk->FailOperation(IServerSdk::kTitleDataRequestName, 0, "could not reach the game server");
    EXPECT_ANY_THROW(LogIn());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ClientNotSupportedTitle");
    EXPECT_EQ(CountReports("Server Call Error"), 0) << "the start-up config read sends no analytics";
}

TEST_F(LoginTest, AFailedSdkLoginReportsATitleDataCallAndShowsTheLoginPopup)
{
    sdk->FailOperation(IServerSdk::kLoginRequestName, 0, "could not reach the game server (Connection)");
    EXPECT_THROW(LogIn(), ServerSdkError);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ServerLoginFailedTitle");
    EXPECT_EQ(popups[0].buttonTextIds, std::vector<std::string>{"ServerLoginFailedButton"});
    const ServerAnalyticsReport* error = LastReport("Server Call Error");
    ASSERT_NE(error, nullptr);
    // The whole property object is compared, so an added property, such as the error text, would
    // fail here too.
    EXPECT_EQ(error->properties, Json({{"Call Type", "TitleData"}, {"Call Name", "CustomIdLoginRequest"}}));
    EXPECT_FALSE(server->currentPlayer());
}

TEST_F(LoginTest, AFailedGroupWaitsForEveryMemberThenFailsTheLogin)
{
    // Only this one answer fails, so a null reputation part next to filled neighbours shows that
    // the failure did not cut the others short.
    sdk->SetFunctionAnswer("GetUserReputationData", Answer::Error(500, "the game server had a problem"));
    EXPECT_ANY_THROW(LogIn());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ServerLoginFailedTitle");
    // The other members of the group still ran and filled their parts.
    EXPECT_NE(server->cachedData().battleSelectData(), nullptr);
    EXPECT_NE(server->cachedData().userStarSystemData(), nullptr);
    EXPECT_NE(server->cachedData().unitLoadouts(), nullptr);
    EXPECT_EQ(server->cachedData().GetCurrencyAmount("CurrencyGold"), 200);
    EXPECT_EQ(server->cachedData().userReputationRoad(), nullptr);

    // The next login replaces the player and refreshes everything again.
    sdk->SetFunctionAnswer("GetUserReputationData",
                           Answer::Result(Json{{"currentXp", 0}, {"currentLevel", 1}, {"claimedLevels", {1}}}));
    // A different id tells a replaced player from one kept from the failed login.
    sdk->loginResult.playerId = "player-2";
    LogIn();
    EXPECT_EQ(server->currentPlayer()->playerId, "player-2");
    EXPECT_NE(server->cachedData().userReputationRoad(), nullptr);
}

TEST_F(LoginTest, ABattleWithoutAClientDefinitionFailsTheListAndKeepsTheCachedOne)
{
    LogIn();
    // BattleRaidX does not begin with BattlePlunder, so the fixture's definitions give it no type.
    // The count of 5 differs from the 0 cached by the login, so a partly applied answer would
    // show.
    sdk->SetFunctionAnswer(
        "GetUserBattles",
        Answer::Result(Json::parse(R"({"battlesCompleteCount": 5, "availableBattles": {"BattleRaidX": {}}})")));
    LogCapture log;
    EXPECT_THROW(Finish(server->RefreshBattleData()), ServerDataError);
    EXPECT_EQ(server->cachedData().battleSelectData()->battlesCompleteCount, 0);
    EXPECT_TRUE(log.Contains(eLogEntryType::Exception, "BattleRaidX"));
    EXPECT_TRUE(popups.empty()) << "refreshes show no popup";
}

TEST_F(LoginTest, AnswersAreReadWhateverTheCaseOfTheirKeys)
{
    // The keys vary in case at each level, and "unknown" and "extra" are keys the reader has to
    // pass over without failing. The active key "2" must lead to the loadout named Second.
    sdk->SetFunctionAnswer("GetUnitLoadouts", Answer::Result(Json::parse(R"({"ActiveLoadoutKey": "2", "LOADOUTS": {
        "1": {"Name": "First", "Components": {"Hull": "UnitUserHullJunk"}},
        "2": {"name": "Second", "components": {"weapon": "UnitUserWeaponCannon", "extra": 1}}}, "unknown": true})")));
    LogIn();
    const auto& loadouts = *server->cachedData().unitLoadouts();
    ASSERT_NE(loadouts.GetActive(), nullptr);
    EXPECT_EQ(loadouts.GetActive()->name, "Second");
    EXPECT_EQ(loadouts.Find("1")->components.hullId(), "UnitUserHullJunk");
    EXPECT_EQ(loadouts.GetActive()->components.weaponId(), "UnitUserWeaponCannon");
}

TEST_F(LoginTest, NoTokenCustomIdOrTicketReachesTheLog)
{
    // Capturing starts before the first login, so the good login, the login that fails at the
    // inventory and the failed claim are all covered.
    LogCapture log;
    LogIn();
    sdk->FailOperation(IServerSdk::kInventoryRequestName, 401, "the session has expired");
    EXPECT_ANY_THROW(LogIn());
    sdk->SetFunctionAnswer("ClaimReputationLevel", Answer::CustomError("LevelNotReached", "level 5 is not reached"));
    EXPECT_ANY_THROW(Finish(server->ClaimReputationLevel(5)));
    // With an empty log the loop below would pass without checking a line.
    ASSERT_FALSE(log.entries.empty());
    for (const LogEntry& entry : log.entries)
        for (const char* secret : {kCustomId, "token-1", "ticket-1"})
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
}

TEST_F(LoginTest, TheRestartHandlerRestartsOnceUntilTheNextLogin)
{
    sdk->FailOperation(IServerSdk::kLoginRequestName, 0, "down");
    EXPECT_ANY_THROW(LogIn());
    ASSERT_EQ(popups.size(), 1u);
    // Three requests follow each other, two through the popup's callback and one straight to the
    // handler, and restarts must count just one. The button index, 0 or -1, makes no difference.
    popups[0].callback(0);
    popups[0].callback(0);
    server->GenericPopupErrorHandler(-1);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(server->isRestartPending());

    // A login that succeeds takes back the pending state, so the next request counts again and
    // restarts goes from 1 to 2.
    sdk->ClearOperationFailure(IServerSdk::kLoginRequestName);
    LogIn();
    EXPECT_FALSE(server->isRestartPending());
    server->GenericPopupErrorHandler(0);
    EXPECT_EQ(restarts, 2);
}

} // namespace
} // namespace sf::testing
