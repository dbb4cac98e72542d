// The results screen after a plunder battle, with the server controller on the fake SDK: what it sends,
// what it shows, what it leaves for the hub and the top bar, and what a failed completion leaves behind.

#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIText.h"
#include "game/screens/battle/ScreenBattleResultsRewardCell.h"
#include "game/screens/battle/ScreenBattleResultsRewardList.h"
#include "game/screens/battle/ScreenBattleResultsSpewData.h"
#include "game/screens/battle/ScreenBattleResultsUIMvpTab.h"
#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"
#include "game/screens/battle/ScreenBattleResultsUIUserList.h"
#include "game/screens/battle/UIStarScoreBar.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/shared/ScreenSharedUITopBarCurrencyGold.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBar.h"
#include "game/server/FakeServerSdk.h"
#include "game/server/ServerController.h"
#include "game/world/units/UnitUIRenderer.h"
#include "game/world/units/UnitUserDisplay.h"
#include "tests/game/BackendContent.h"
#include "tests/game/LogCapture.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using Answer = FakeServerSdk::Answer;

// Records the stars the results screen hands on to the hub.
class SpewRecorder final : public IScreenBattleResultsSpewReceiver
{
public:
    void SetStarSpewData(ScreenBattleResultsStarSpewData data) override { stars = std::move(data); }
    // Stays empty until the results screen hands stars over, which is how the tests tell "nothing
    // sent" from "sent with no stars".
    std::optional<ScreenBattleResultsStarSpewData> stars;
};

class ScreenBattleResultsTest : public testing::ScreenWorldTest
{
protected:
    // Scripts the fake SDK first and logs in last, since the login fills the cache from these
    // answers. They are the figures from before the battle: 200 gold, 20 XP at level 2, one chest
    // slot with 1 star and 2 completed battles.
    ScreenBattleResultsTest()
    {
        server = world.CreateObject("Server")->AddComponent<ServerController>();
        world.SetService(server);
        auto fake = std::make_unique<FakeServerSdk>(server->mainThreadQueue());
        // The raw pointer is taken before ownership moves to the server on the next line; the
        // tests use it to change answers and count calls.
        sdk = fake.get();
        server->UseSdk(std::move(fake));
        // The login uses the same id as the player in PlayAndEnd, so the results screen can find
        // the local user's record among the battle's users.
        server->SetCustomIdSource([] { return std::string(testing::kPlayerId); });
        server->SetClientIdentity(0, "Android");
        testing::StockTitleData(*sdk);
        sdk->inventory.virtualCurrencies = {{"GD", 200}};
        sdk->SetFunctionAnswer("GetUnitLoadouts", Answer::Result(Json::parse(R"({"activeLoadoutKey": "1",
            "loadouts": {"1": {"name": "Captain", "components": {"hull": "UnitUserHullCaravel",
            "weapon": "UnitUserWeaponCannon", "captain": "UnitUserCaptainBosun"}}}})")));
        sdk->SetFunctionAnswer("GetUserReputationData",
                               Answer::Result(Json{{"currentXp", 20}, {"currentLevel", 2}, {"claimedLevels", {1, 2}}}));
        sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json::parse(R"({"slots": [
            {"chestId": "ChestStarter", "stars": 1}]})")));
        sdk->SetFunctionAnswer("GetUserBattles", Answer::Result(Json::parse(R"({"battlesCompleteCount": 2,
            "lands": {"LandJorosRest": {"reputationLock": 1}}, "availableBattles": {}})")));
        LogIn();
        world.SetService<IScreenBattleResultsSpewReceiver>(&spew);
        // Connected after the login, so the list holds only popups requested from here on.
        popupConnection = server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup)
                                                                  { popups.push_back(popup); });
    }
    // The recorder is a member of this class and is destroyed before the base's world, so the
    // world must let go of its pointer first.
    ~ScreenBattleResultsTest() override { world.SetService<IScreenBattleResultsSpewReceiver>(nullptr); }

    // Steps the login by hand: each round resumes the task and, if it is not done, drains the
    // queue that the fake SDK was given. The 100 rounds keep a stuck login from hanging the run.
    // It is a separate void function because ASSERT_TRUE cannot be used in a constructor, and a
    // failure leaves only this function.
    void LogIn()
    {
        Task<> login = server->Login();
        for (int i = 0; i < 100 && login.Resume() != eTaskStatus::Done; ++i)
            server->mainThreadQueue().Drain();
        ASSERT_TRUE(server->currentPlayer().has_value());
    }

    // The server's answer after the battle: these rewards, and the refreshed star system, reputation and gold.
    void AnswerCompleteBattle(const std::string& actualRewards)
    {
        // The rewards are spliced in as text, so the argument has to be a whole JSON array, with
        // "[]" for none.
        sdk->SetFunctionAnswer("CompleteBattle",
                               Answer::Result(Json::parse(R"({"rewardsResponse": {"requestedRewards": [],
                                   "actualRewards": )" + actualRewards +
                                                          R"(}, "battlesUpdateResponse": {
                                   "battlesCompleteCount": 3, "lands": {"LandJorosRest": {"reputationLock": 1}},
                                   "availableBattles": {}}})")));
        // Replaces the answer used at login: the first slot goes from 1 star to 3 and a second
        // slot appears. With the XP going from 20 to 55 and the gold from 200 to 250, every figure
        // differs before and after the battle, so a test can tell which one it was given.
        sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json::parse(R"({"slots": [
            {"chestId": "ChestStarter", "stars": 3}, {"chestId": "ChestStarter", "stars": 1}]})")));
        sdk->SetFunctionAnswer("GetUserReputationData",
                               Answer::Result(Json{{"currentXp", 55}, {"currentLevel", 2}, {"claimedLevels", {1, 2}}}));
        sdk->inventory.virtualCurrencies = {{"GD", 250}};
    }

    // Three users, the player second best; the battle ends with all stars collected.
    ScreenWorldPlunder* PlayAndEnd()
    {
        UseBattle(testing::kBattleId, {40, 90, 140},
                  {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Mad Morgan"),
                   testing::TestUser("bot2", "Grim Nell")});
        ScreenWorldPlunder* screen = OpenQuiet();
        if (screen == nullptr)
            return nullptr;
        BattlePlunderData& data = *screen->battleData();
        // The scores are added out of rank order, so the ranking has to sort them: bot2 with 1200,
        // bot1 with 90, the player with 60. Together they make 1350, above the highest star score
        // of 140.
        data.AddScoreForUser("bot1", 90);
        data.AddScoreForUser(testing::kPlayerId, 60);
        data.AddScoreForUser("bot2", 1200);
        // Ending the battle is what leads to the results screen; Settle() then runs until that
        // screen is in, so Results() can find it.
        screen->SetWorldEndedStatus(eBattlePlunderEndCondition::CollectedAllStars);
        Settle();
        return screen;
    }
    ScreenBattleResults* Results() const
    {
        return controller->GetScreenFromHierarchy<ScreenBattleResults>(eScreenType::BattleResults);
    }
    // Until the continue button is in, or the frames run out.
    void UntilShown(ScreenBattleResults& results)
    {
        bool shown = false;
        ScopedConnection connection = results.resultsShownEvent().Subscribe([&shown] { shown = true; });
        for (int i = 0; i < 400 && !shown; ++i)
            Frames(1);
    }
    // A missing label turns into a text that matches no expected value, so the comparison fails
    // instead of reading through null.
    static std::string Text(const UIText* text) { return text != nullptr ? text->text() : "<none>"; }

    ServerController* server = nullptr;
    FakeServerSdk* sdk = nullptr;
    SpewRecorder spew;
    std::vector<ServerPopupRequest> popups;
    // Declared after the popup list, so it is destroyed first and its handler cannot reach a list
    // that is gone.
    ScopedConnection popupConnection;
};

TEST_F(ScreenBattleResultsTest, OnlyStarXpAndCurrencyRewardsGetACellInTheServersOrder)
{
    // Rewards with and without a cell alternate, so the check covers both the filter and the
    // order: of the five, gold, stars and XP remain, in that sequence.
    AnswerCompleteBattle(R"([
        {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 50, "newBalance": 250, "bonusApplied": true},
        {"id": "UnitUserHullCaravel", "type": "Token", "amount": 4, "newBalance": 16},
        {"id": "", "type": "Star", "amount": 2, "newBalance": 3},
        {"id": "ChestStarter", "type": "Chest", "amount": 1, "newBalance": 1},
        {"id": "ReputationXp", "type": "Xp", "amount": 35, "newBalance": 55}])");
    // Has to be in place before the battle ends, because the warnings for the skipped rewards come
    // while the results screen loads its cells.
    LogCapture log;
    ASSERT_NE(PlayAndEnd(), nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    UntilShown(*results);
    ASSERT_TRUE(results->isResultsDisplayed());
    EXPECT_EQ(results->givenRewards().size(), 5u) << "the screen keeps every reward granted";

    const std::vector<ScreenBattleResultsRewardCell*> cells = results->uiRewardList()->cells();
    // Stops the test on a wrong count, since the loop below uses the same index for the three
    // expected entries.
    ASSERT_EQ(cells.size(), 3u);
    struct Expected
    {
        const char* kind;
        const char* title;
        const char* count;
        // Empty for a kind of cell that has no MVP tab; otherwise whether the tab shows. Gold
        // expects true, matching the bonusApplied flag in its reward.
        std::optional<bool> mvp;
    };
    const Expected expected[] = {{"Currency", "Gold", "50", true},
                                 {"Star", "Stars", "2", std::nullopt},
                                 {"ReputationXp", "Reputation", "35", std::nullopt}};
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(expected[i].kind);
        EXPECT_EQ(cells[i]->typeName(), std::string("ScreenBattleResultsRewardCell") + expected[i].kind);
        EXPECT_EQ(Text(cells[i]->title()), expected[i].title);
        EXPECT_EQ(Text(cells[i]->count()), expected[i].count);
        auto* currency = dynamic_cast<ScreenBattleResultsRewardCellCurrency*>(cells[i]);
        EXPECT_EQ(currency != nullptr, expected[i].mvp.has_value()) << "only the currency cell has an MVP tab";
        if (currency != nullptr && currency->mvpTab() != nullptr)
        {
            EXPECT_EQ(currency->mvpTab()->isShown(), *expected[i].mvp);
        }
        ASSERT_NE(cells[i]->icon(), nullptr);
        EXPECT_FALSE(cells[i]->icon()->sprite().empty());
    }
    EXPECT_EQ(log.Warnings("no cell for a Token reward"), 1);
    EXPECT_EQ(log.Warnings("no cell for a Chest reward"), 1);

    // Reloading the list releases the cells it made before (their objects are gone: only the addresses are kept).
    std::vector<const GameObject*> cellObjects;
    // The addresses are collected before the reload, as the cells cannot be read after it. The
    // tracking check then uses them only as keys and does not look into the objects.
    for (ScreenBattleResultsRewardCell* cell : cells)
        cellObjects.push_back(&cell->gameObject());
    results->uiRewardList()->LoadCells({}, server->cachedData());
    Frames(1);
    EXPECT_TRUE(results->uiRewardList()->cells().empty());
    for (const GameObject* object : cellObjects)
        EXPECT_FALSE(AssetLoader::IsTrackedInstance(object));
}

TEST_F(ScreenBattleResultsTest, TheRankingFollowsTheScoresWithTheMvpOnTheBestOfSeveral)
{
    AnswerCompleteBattle("[]");
    ASSERT_NE(PlayAndEnd(), nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    // Read before the intro has played: the text follows from the end condition,
    // CollectedAllStars, and does not wait for the results.
    EXPECT_EQ(Text(results->titleBannerText()), "All Stars Plundered!");
    UntilShown(*results);
    const ScreenElementTransition* banner =
        results->titleBannerText()->gameObject().parent()->GetComponent<ScreenElementTransition>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->currentDirection(), eScreenElementTransitionDirection::In) << "the intro brings it in";

    const std::vector<ScreenBattleResultsUIUserCell*> cells = results->uiUserList()->userCells();
    // The list may hold spare cells beyond the users; at least four are needed because the fourth
    // is read below as an unused one.
    ASSERT_GE(cells.size(), 4u);
    const char* names[] = {"Grim Nell", "Mad Morgan", "Player"};
    const char* scores[] = {"1,200", "90", "60"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(cells[i]->isUserSet());
        EXPECT_EQ(Text(cells[i]->username()), names[i]);
        EXPECT_EQ(Text(cells[i]->score()), scores[i]);
        // Three users took part, and only the first cell, with 1200 points, may show the tab.
        EXPECT_EQ(cells[i]->mvpTab()->isShown(), i == 0);
        // Each cell turns its own rig: the hull's, the weapon mounted, drawn into the cell's texture.
        const UnitUIRenderer* rig = cells[i]->unitUIRenderer();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->unitUserDisplay(), nullptr);
        EXPECT_NE(rig->unitUserDisplay()->weapon(), nullptr);
        ASSERT_NE(rig->renderCamera(), nullptr);
        ASSERT_NE(rig->renderCamera()->targetTexture(), nullptr);
        // The icon has to show the very texture that this cell's camera draws into, or the rig
        // would turn unseen.
        EXPECT_EQ(cells[i]->unitIcon()->renderTexture(), rig->renderCamera()->targetTexture());
    }
    // With one shared texture, both cells would show whichever ship was drawn last.
    EXPECT_NE(cells[0]->unitUIRenderer()->renderCamera()->targetTexture(),
              cells[1]->unitUIRenderer()->renderCamera()->targetTexture());
    EXPECT_FALSE(cells[3]->isUserSet()) << "a fourth cell stays out";
    EXPECT_EQ(cells[3]->unitUIRenderer(), nullptr);
    // The player's 60 points put that user in the third cell, so this is the cell that takes the
    // player's own background.
    EXPECT_EQ(cells[2]->backgroundImage()->sprite(), "Screens/BattleResultsUI/UserCellPlayer");
    EXPECT_NE(cells[0]->backgroundImage()->sprite(), cells[2]->backgroundImage()->sprite());
    EXPECT_EQ(results->uiStarScoreBar()->markers().size(), 3u);
    // The stars need 40, 90 and 140, all below 1350, so the last marker reached is the third, at
    // index 2.
    EXPECT_EQ(results->uiStarScoreBar()->lastMarkerIndex(), 2) << "team score 1350 beats every star";

    EXPECT_TRUE(results->isInputEnabled());
    results->ContinueButtonPressedHandler();
    // No frame runs after the press, so the request for the hub is still waiting in the queue and
    // can be read there.
    EXPECT_TRUE(controller->IsScreenInQueueToActivate(eScreenType::Hub));
    EXPECT_FALSE(results->isInputEnabled()) << "a second press queues nothing more";
}

TEST_F(ScreenBattleResultsTest, AnAnswerAfterTheIntroShowsTheResultsAtOnce)
{
    AnswerCompleteBattle("[]");
    // The server's answers wait in its queue while its component is off.
    server->SetEnabled(false);
    ASSERT_NE(PlayAndEnd(), nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    // Waits for the intro alone to end while the answer is held back. The results need both the
    // intro's end and the completed battle, so this order is the reverse of the usual one.
    for (int i = 0; i < 120 && !results->isIntroDirectorStopped(); ++i)
        Frames(1);
    ASSERT_TRUE(results->isIntroDirectorStopped());
    EXPECT_FALSE(results->isResultsDisplayed()) << "no results before the battle is complete";
    EXPECT_FALSE(results->isInputEnabled());
    server->SetEnabled(true);
    // A few frames for the held answers to be delivered. The loop stops on the frame that marks
    // the battle complete, so the checks below prove that the results appear without a further
    // wait.
    for (int i = 0; i < 10 && !results->isBattleMarkedComplete(); ++i)
        Frames(1);
    EXPECT_TRUE(results->isBattleMarkedComplete());
    EXPECT_TRUE(results->isResultsDisplayed());
    EXPECT_TRUE(results->isInputEnabled());
}

TEST_F(ScreenBattleResultsTest, TheSpewDataTakesTheCountersBeforeTheCallAndTheSlotsAfterIt)
{
    AnswerCompleteBattle(R"([{"id": "", "type": "Star", "amount": 3, "newBalance": 3},
        {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 50, "newBalance": 250}])");
    ASSERT_NE(PlayAndEnd(), nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    UntilShown(*results);
    const glm::vec2 origin = results->ui()->rectTransform()->position();

    // The top bar's counters start from before the battle, though the cache has the server's new figures.
    const auto& gold = ScreenSharedUITopBarCurrencyGold::spewData();
    ASSERT_TRUE(gold.has_value());
    // The counter can then run from 200 up to the 250 in the cache; taken after the refresh, both
    // would be 250 and nothing would move.
    EXPECT_EQ(gold->fromValue(), 200);
    EXPECT_EQ(server->cachedData().GetCurrencyAmount("CurrencyGold"), 250);
    EXPECT_EQ(gold->iconSpewOrigin(), origin);
    const auto& reputation = ScreenSharedUITopBarReputationBar::spewData();
    ASSERT_TRUE(reputation.has_value());
    // The 35 XP won lie between this 20 and the cache's 55, and the level stays at 2.
    EXPECT_EQ(reputation->fromXpValue(), 20);
    EXPECT_EQ(reputation->fromLevelValue(), 2);
    EXPECT_EQ(server->cachedData().userReputationRoad()->currentXp(), 55);

    ASSERT_TRUE(spew.stars.has_value());
    EXPECT_EQ(spew.stars->iconSpewOrigin, origin);
    const std::vector<UserStarSystemSlot>& start = spew.stars->startingSlotData;
    // The number of slots comes from after the call and the stars from before it: the cache held
    // one slot with 1 star and now holds two, so the start is 1 and 0.
    ASSERT_EQ(start.size(), 2u) << "one per slot of the refreshed cache";
    EXPECT_EQ(start[0].stars(), 1) << "the kept slot, from before the call";
    EXPECT_EQ(start[1].stars(), 0) << "a slot the battle opened starts empty";
    EXPECT_EQ(start[1].state(server->cachedData().starSystemInfo().get()), eStarSystemSlotState::Unacquired);
    EXPECT_EQ(server->cachedData().userStarSystemData()->slots[0].stars(), 3) << "the cache is the server's";
    EXPECT_EQ(server->cachedData().battleSelectData()->battlesCompleteCount, 3);
}

TEST_F(ScreenBattleResultsTest, AFailedCompletionShowsTheRestartPopupAndKeepsInputOff)
{
    // AnswerCompleteBattle is not called here, so the other answers keep their login figures.
    sdk->SetFunctionAnswer("CompleteBattle", Answer::Error(503, "unavailable"));
    ScreenWorldPlunder* screen = PlayAndEnd();
    ASSERT_NE(screen, nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    // A fixed wait, because the results are not expected to show; it also leaves time for a second
    // popup or a repeated call to turn up in the counts below.
    Frames(200);

    EXPECT_TRUE(results->isBattleCompletionFailed());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].titleTextId, "ServerBattleCompleteFailedTitle");
    ASSERT_TRUE(popups[0].callback) << "closing it restarts";
    EXPECT_FALSE(results->isInputEnabled());
    // Asks for input directly, to show that the failed state itself refuses it and not just that
    // no one has asked.
    results->EnableInput();
    EXPECT_FALSE(results->isInputEnabled()) << "nothing brings input back under the popup";
    EXPECT_FALSE(results->isResultsDisplayed());
    // The stars need the slots of the refreshed cache, so they are handed on only once the
    // completion has succeeded.
    EXPECT_FALSE(spew.stars.has_value());
    EXPECT_TRUE(ScreenSharedUITopBarCurrencyGold::spewData().has_value())
        << "prepared before the call, it stays pending; the top bar shows the same balance either way";
    EXPECT_EQ(sdk->CallCount("CompleteBattle"), 1);

    // Nothing is lost: the cache is as before, and the battle can still be completed.
    EXPECT_EQ(server->cachedData().battleSelectData()->battlesCompleteCount, 2);
    EXPECT_EQ(server->cachedData().userStarSystemData()->slots[0].stars(), 1);
    EXPECT_EQ(server->cachedData().GetCurrencyAmount("CurrencyGold"), 200);
    // The request data outlives the failed call, with the full team score: 90 + 60 + 1200 = 1350.
    ASSERT_TRUE(results->completeData().has_value());
    EXPECT_EQ(results->completeData()->teamScore, 1350);
}

TEST_F(ScreenBattleResultsTest, APlayerWithoutARecordSendsNothingAndStillSeesTheRanking)
{
    AnswerCompleteBattle("[]");
    // An id that belongs to none of the three users in the battle, set before the battle is played
    // so that the results screen finds no record for it.
    ScreenWorld::SetLocalUserIdOverride(std::string("a-new-save-id"));
    LogCapture log;
    ASSERT_NE(PlayAndEnd(), nullptr);
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    UntilShown(*results);
    EXPECT_EQ(log.Errors("no record for the local user"), 1);
    EXPECT_EQ(sdk->CallCount("CompleteBattle"), 0);
    // With no call to make, no starting figures are kept for the top bar, unlike after a failed
    // call, where the gold stays pending.
    EXPECT_FALSE(ScreenSharedUITopBarCurrencyGold::spewData().has_value());
    EXPECT_FALSE(ScreenSharedUITopBarReputationBar::spewData().has_value());
    EXPECT_FALSE(spew.stars.has_value());
    // Nothing was sent, so there is no answer to wait for, and the screen goes on to the ranking
    // with an empty reward list.
    EXPECT_TRUE(results->isResultsDisplayed());
    EXPECT_TRUE(results->uiRewardList()->cells().empty());
    EXPECT_TRUE(results->isInputEnabled()) << "the player can go on to the hub";
}

} // namespace
} // namespace sf
