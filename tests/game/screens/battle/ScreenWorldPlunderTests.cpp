/*
 * Plays plunder battles and compares the battle's own records with what the star bar, user panel,
 * countdown and results screen show. A test picks a battle, star requirements and users with
 * UseBattle, opens the screen, sets it Playing, then collects items or sinks ships directly
 * instead of steering them together. Battles with special rules must be added before UseBattle
 * names them. Scores can be checked at once, while a sinking needs a frame and the results screen
 * needs the controller to settle. Tests that run a table of cases close every screen after each
 * case, because all cases share one controller and world.
 */
#include "engine/platform/AppEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserCell.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserPanel.h"
#include "game/screens/battle/ScreenWorldUICountdownTimer.h"
#include "game/screens/battle/UIStarScoreBar.h"
#include "game/screens/battle/UIStarScoreBarMarker.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"
#include "tests/game/LogCapture.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Taken from the content and filled with three users here. The star table below relies on
// CollectedAllStars being among its end conditions.
constexpr const char* kThreeUserBattle = "BattlePlunderJorosRestOnboarding2Info";

// The plunder rules on the real arena: items are collected through the item controller, ships sunk
// through their health, and the battle ends into the results screen.
class ScreenWorldPlunderTest : public testing::ScreenWorldTest
{
protected:
    // A battle of the content's arena with the given rules (a definition the content does not have).
    void AddTestBattle(const std::string& id, int userCount, const char* respawnType, Json endCondition,
                       int countdownTimer)
    {
        // The end condition is an array of names, and only the conditions listed can end the
        // battle. A countdown timer of 0 means the battle has no countdown.
        const Json json = {{"$type", "BattleModePlunderClientData"},
                           {"_id", id},
                           {"_arenaArtSceneAssetId", "World/Arenas/LandJorosRest/Art"},
                           {"_arenaContentSceneAssetId", "World/Arenas/LandJorosRest/Content"},
                           {"_userCount", userCount},
                           {"_respawnType", respawnType},
                           {"_respawnCountdown", 5},
                           {"_endCondition", std::move(endCondition)},
                           {"_countdownTimer", countdownTimer}};
        // A copy of the current list, so several calls in a row add up: each new set still holds
        // the battles added before it.
        auto battles = defs->battleDatas();
        battles.push_back(BattleDefs::ReadBattle(json, id));
        defs = BattleDefs::Make(battles, defs->rulesetDatas());
        // The old definitions were replaced in the line above, so the world has to be pointed at
        // the new set.
        world.SetService(defs.get());
    }
    static std::vector<std::shared_ptr<BattleUserData>> Users(int count)
    {
        // The player always comes first, followed by bot1, bot2 and so on: a count of 3 gives
        // player, bot1, bot2. The panel test relies on this order.
        std::vector<std::shared_ptr<BattleUserData>> users{testing::TestUser(testing::kPlayerId, "Player")};
        for (int i = 1; i < count; ++i)
            users.push_back(testing::TestUser("bot" + std::to_string(i), "Bot " + std::to_string(i)));
        return users;
    }
    ScreenWorldPlunder* OpenPlaying()
    {
        ScreenWorldPlunder* screen = OpenQuiet();
        // A null screen is passed on, so callers must assert on the result before using it.
        if (screen != nullptr)
            screen->AddWorldStatus(eScreenWorldStatus::Playing);
        return screen;
    }
    WorldUnitUser* Ship(ScreenWorld& screen, const std::string& userId) const
    {
        // Finds the ship by its user's id and gives null when no unit has it. Tests that
        // dereference the result directly count on that user having a ship at that moment.
        for (WorldUnitUser* user : screen.unitController()->userUnits())
            if (user->userData().userId == userId)
                return user;
        return nullptr;
    }
    // The item lands on the sea and the ship picks it up at once.
    void Collect(ScreenWorld& screen, WorldUnitUser& ship, const char* itemId)
    {
        // Hands the item straight to the controller, so no frames or collisions are needed and the
        // score is up to date on return. The same asset serves every item; the worth follows the
        // id: 60 for ItemTreasureChest, 25 for ItemGoldPile, 10 for ItemGoldCoin.
        ScreenWorldItemController& items = *screen.itemController();
        WorldItem* item = items.CreateItem(ItemInfo{itemId, AssetKey{"World/Arenas/Items/GoldPile"}},
                                           ship.transform().position(), glm::quat(1, 0, 0, 0));
        // A failed assertion leaves only this helper, not the test that called it, so the checks
        // that follow there still run.
        ASSERT_NE(item, nullptr);
        items.CollectItem(ship, *item);
    }
    // The owed picks of each user, in the order of the battle's user data.
    static std::vector<int> Picks(const BattlePlunderData& data)
    {
        std::vector<int> picks;
        for (const auto& user : data.userDatas())
            picks.push_back(user->perkSelectableCount());
        return picks;
    }
    // Between the cases of a table: every screen goes, top first.
    void CloseAll()
    {
        // A copy, because the controller's own list changes as screens close.
        std::vector<ScreenBase*> screens = controller->screens();
        for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        {
            controller->QueueDeactivation(**it);
            // Each screen finishes closing before the next one is queued.
            Settle();
        }
    }
    ScreenBattleResults* Results() const
    {
        // Null while no results screen is in the hierarchy.
        return controller->GetScreenFromHierarchy<ScreenBattleResults>(eScreenType::BattleResults);
    }
};

TEST_F(ScreenWorldPlunderTest, StarsOwePicksToEveryUserButTheStarThatEndsTheBattle)
{
    // Only sinking everyone ends this battle, so reaching the last star leaves it running.
    AddTestBattle("TestBattleSinkOnly", 3, "UnitRevive", Json::array({"AllUsersKilled"}), 0);
    struct Case
    {
        const char* what;
        const char* battleId;
        std::vector<std::int32_t> requirements;
        int chests; // 60 each
        // Needs one entry per chest. Every user is expected to be owed the same number, although
        // only the player collects.
        std::vector<int> picksAfterEach;
        bool ended;
        // The score's share of the last requirement, held at 1 once that is passed.
        float fill;
        // Index of the highest star reached, or -1 for none.
        int lastMarkerIndex;
    };
    // In the first case the score passes 100 with the second chest (120) and 250 with the fifth
    // (300), so the picks go to 1 and 2 there. The ninth chest (540) reaches the last star, which
    // ends the battle and owes nothing. In the second case 60 passes both 10 and 20 at once, yet
    // owes one pick, and fills 60 / 500 = 0.12 of the bar.
    const Case cases[] = {
        {"100, 250, 500: a pick at 100 and 250, none at 500",
         kThreeUserBattle,
         {100, 250, 500},
         9,
         {0, 1, 1, 1, 2, 2, 2, 2, 2},
         true,
         1.0f,
         2},
        {"one item over two stars owes one pick", kThreeUserBattle, {10, 20, 500}, 1, {1}, false, 0.12f, 1},
        {"without CollectedAllStars the last star owes a pick too",
         "TestBattleSinkOnly",
         {100, 250},
         5,
         {0, 1, 1, 1, 2},
         false,
         1.0f,
         1},
        {"no requirements: no star, no end", kThreeUserBattle, {}, 3, {0, 0, 0}, false, 0.0f, -1},
        {"a zero requirement is met by any score and owes nothing", kThreeUserBattle, {0}, 1, {0}, true, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseBattle(c.battleId, c.requirements, Users(3));
        ScreenWorldPlunder* screen = OpenPlaying();
        ASSERT_NE(screen, nullptr);
        BattlePlunderData& data = *screen->battleData();
        std::vector<int> announced;
        // Lives for one case only, so each case counts its own announcements.
        ScopedConnection scores = screen->scoreChangedEvent().Subscribe([&](int team) { announced.push_back(team); });
        WorldUnitUser* player = Ship(*screen, testing::kPlayerId);
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < c.chests; ++i)
        {
            Collect(*screen, *player, "ItemTreasureChest");
            const std::vector<int> picks = Picks(data);
            // Compared after every chest and not just at the end, so a pick owed too early or too
            // late fails at the chest where it happens.
            EXPECT_EQ(picks, std::vector<int>(3, c.picksAfterEach[static_cast<std::size_t>(i)])) << "chest " << i + 1;
        }
        EXPECT_EQ(data.teamScore(), 60 * c.chests);
        // One announcement per item, even when a single item passes two stars.
        EXPECT_EQ(announced.size(), static_cast<std::size_t>(c.chests));
        EXPECT_EQ(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Ended), c.ended);
        EXPECT_EQ(data.endCondition(),
                  c.ended ? eBattlePlunderEndCondition::CollectedAllStars : eBattlePlunderEndCondition::None);
        UIStarScoreBar& bar = *screen->starScoreBar();
        EXPECT_EQ(bar.markers().size(), c.requirements.size());
        EXPECT_NEAR(bar.fillImage()->fillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(bar.lastMarkerIndex(), c.lastMarkerIndex);
        // The cast to int matters: compared as unsigned, an index of -1 would become a huge number
        // and every marker would be expected to be filled.
        for (std::size_t m = 0; m < bar.markers().size(); ++m)
            EXPECT_EQ(bar.markers()[m]->isFilled(), static_cast<int>(m) <= c.lastMarkerIndex) << "marker " << m;

        // Scoring after the end is not counted and cannot end the battle twice.
        Settle();
        if (c.ended)
        {
            EXPECT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Cached)) << "the results cover it";
            ASSERT_NE(Results(), nullptr);
            // The battle screen is only cached under the results, so its ship and data can still
            // be used.
            Collect(*screen, *player, "ItemTreasureChest");
            EXPECT_EQ(data.teamScore(), 60 * c.chests);
            EXPECT_EQ(announced.size(), static_cast<std::size_t>(c.chests));
            // Nothing waits in the queue, so the late chest has not asked for a second results
            // screen.
            EXPECT_EQ(controller->queuedCount(), 0u);
        }
        // Closes the battle, and the results if there are any, so that the next case starts with
        // an empty controller.
        CloseAll();
    }
}

TEST_F(ScreenWorldPlunderTest, TheStarBarPlacesItsMarkersAlongTheHolderAndCountsTheTeamScore)
{
    UseBattle(kThreeUserBattle, {100, 250, 2000}, Users(3));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    UIStarScoreBar& bar = *screen->starScoreBar();
    ASSERT_EQ(bar.markers().size(), 3u);
    EXPECT_EQ(bar.scoreText()->text(), "Team Score 0");
    const float width = bar.markers()[0]->rectTransform()->parentRect()->size().x;
    // Each requirement divided by the last one: 100 / 2000, 250 / 2000 and 2000 / 2000.
    const float shares[] = {0.05f, 0.125f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(bar.markers()[i]->rectTransform()->anchoredPosition().x, width * shares[i], 1e-3f) << i;

    // A bot does the collecting, which shows that the bar counts the whole team and not just the
    // player.
    WorldUnitUser* bot = Ship(*screen, "bot2");
    ASSERT_NE(bot, nullptr);
    // Five piles of 25 make 125. The score fill is 125 / 2000 = 0.0625, while the other image
    // stops at the star of 100, at 0.05.
    for (int i = 0; i < 5; ++i)
        Collect(*screen, *bot, "ItemGoldPile");
    EXPECT_EQ(bar.scoreText()->text(), "Team Score 125");
    EXPECT_NEAR(bar.fillImage()->fillAmount(), 0.0625f, 1e-4f);
    EXPECT_NEAR(bar.fullImage()->fillAmount(), 0.05f, 1e-4f) << "up to the last star reached";
    // Forty more piles add 1000, giving 1,125, the first score here that needs a separator.
    for (int i = 0; i < 40; ++i)
        Collect(*screen, *bot, "ItemGoldPile");
    EXPECT_EQ(bar.scoreText()->text(), "Team Score 1,125") << "thousands separated";
}

TEST_F(ScreenWorldPlunderTest, ThePanelRanksTheUsersAndTiesKeepTheirOrder)
{
    // A requirement far above the 50 points scored here, so the battle does not end during the
    // test.
    UseBattle(kThreeUserBattle, {1000}, Users(3));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    ScreenWorldPlunderUIUserPanel& panel = *screen->uiUserPanel();
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "shown with more than one user";
    const auto order = [&]
    {
        std::vector<std::string> ids;
        for (ScreenWorldPlunderUIUserCell* cell : panel.cells())
            ids.push_back(cell->userId());
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"player", "bot1", "bot2"})) << "the users' order";
    const float height = panel.cellHeight();
    ASSERT_GT(height, 0.0f);
    EXPECT_NEAR(panel.rectTransform()->size().y, 3 * height + 24.0f, 1e-3f) << "cells plus the content's padding";

    // Both bots end at 25. bot1 stands before bot2 in the users' order, so finding bot2 on top
    // shows that a tie keeps the ranking already reached.
    Collect(*screen, *Ship(*screen, "bot2"), "ItemGoldPile");
    Collect(*screen, *Ship(*screen, "bot1"), "ItemGoldPile");
    EXPECT_EQ(order(), (std::vector<std::string>{"bot2", "bot1", "player"})) << "bot2 reached 25 first";
    EXPECT_EQ(panel.GetCell("bot1")->count()->text(), "25");
    // The order changes at once but the cells slide to their new places. 100 frames are 2 seconds,
    // enough for 600 units.
    Frames(100); // 300 units a second
    // Places run downwards from 0, so the third cell rests at minus two cell heights.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(panel.cells()[i]->rectTransform()->anchoredPosition().y, -height * static_cast<float>(i), 1e-3f);

    Kill(*Ship(*screen, "bot1"));
    Frames(1);
    // The sunk user keeps a cell, which is only marked as not alive.
    EXPECT_FALSE(panel.GetCell("bot1")->isAlive());
    EXPECT_EQ(screen->battleData()->GetScoreDataForUser("bot1")->deaths(), 1);
    EXPECT_EQ(screen->battleData()->GetScoreDataForUser(testing::kPlayerId)->deaths(), 0);
}

TEST_F(ScreenWorldPlunderTest, ThePlayerAloneSinksAndTheResultsTakeTheEightCompletionValues)
{
    UseBattle(testing::kBattleId, {1000}, Users(1));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->uiUserPanel()->gameObject().activeSelf()) << "a player alone has no ranking to show";
    WorldUnitUser* player = Ship(*screen, testing::kPlayerId);
    ASSERT_NE(player, nullptr);
    Collect(*screen, *player, "ItemTreasureChest");
    // A chest of 60 and a coin of 10 give the 70 expected in the results.
    Collect(*screen, *player, "ItemGoldCoin");
    int quits = 0;
    // Subscribed before the ship sinks, so that no quit request is missed. The wait loop below
    // also uses this count to stop.
    ScopedConnection quit = AppEvents::quitRequestedEvent().Subscribe([&quits] { ++quits; });
    Kill(*player);
    Frames(1);
    EXPECT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Ended)) << "no ship afloat, respawn or not";
    Settle();
    ScreenBattleResults* results = Results();
    ASSERT_NE(results, nullptr);
    const protocol::BattleCompletion expected{
        testing::kBattleId, static_cast<int>(eBattlePlunderEndCondition::AllUsersKilled), 1, 70, 70, 1, 1, 0};
    ASSERT_TRUE(results->completeData().has_value());
    EXPECT_EQ(*results->completeData(), expected);
    // The same values are kept statically, so they can be read without the results screen at hand.
    ASSERT_TRUE(ScreenBattleResults::lastCompleteData().has_value());
    EXPECT_EQ(*ScreenBattleResults::lastCompleteData(), expected);
    EXPECT_EQ(controller->GetScreenFromHierarchy<ScreenWorldPlunder>(eScreenType::WorldPlunder), screen)
        << "cached under the results while their intro plays";

    // Stops at the first quit request, with 600 frames, or 12 seconds, as the limit.
    for (int i = 0; i < 600 && quits == 0; ++i)
        Frames(1);
    // The quit depends on this: without a starting screen the results have nowhere to go on to.
    ASSERT_EQ(controller->startingScreenType(), eScreenType::None);
    EXPECT_EQ(quits, 1) << "with no screen to go on to, the game ends once the results are up";
    EXPECT_TRUE(results->isResultsDisplayed());
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::WorldPlunder)) << "the intro's end closes the battle";
}

TEST_F(ScreenWorldPlunderTest, ResultsForASaveResetMidBattleReportTheMissingPlayer)
{
    UseBattle(testing::kBattleId, {1000}, Users(1));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    // Changed only after the battle was made with the old id, so no user in its data matches the
    // local user any more.
    ScreenWorld::SetLocalUserIdOverride(std::string("a-new-save-id"));
    // Starts capturing just before the end, so errors logged while opening the battle are not
    // counted.
    LogCapture log;
    // Ends the battle directly with a chosen condition, with no countdown to wait for.
    screen->SetWorldEndedStatus(eBattlePlunderEndCondition::CountdownTimerExpired);
    Settle();
    ASSERT_NE(Results(), nullptr);
    // The results screen still opens; it just has no completion values to show.
    EXPECT_FALSE(Results()->completeData().has_value());
    EXPECT_EQ(log.Errors("no record for the local user"), 1);
}

TEST_F(ScreenWorldPlunderTest, AllUsersSunkEndsTheBattleThoughRespawnsArePending)
{
    // With two users and respawns on a countdown, a sunk ship would come back if the battle went
    // on.
    AddTestBattle("TestBattleCountdownRespawn", 2, "Countdown", Json::array({"AllUsersKilled"}), 0);
    UseBattle("TestBattleCountdownRespawn", {1000}, Users(2));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    Kill(*Ship(*screen, "bot1"));
    Frames(1);
    EXPECT_FALSE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Ended)) << "the player still sails";
    // Only one frame has passed since bot1 sank, so its respawn is still pending and no ship is
    // afloat once this one goes down.
    Kill(*Ship(*screen, testing::kPlayerId));
    Frames(1);
    EXPECT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Ended));
    EXPECT_FALSE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Playing)) << "Ended swaps Playing out";
    EXPECT_EQ(screen->battleData()->endCondition(), eBattlePlunderEndCondition::AllUsersKilled);
}

TEST_F(ScreenWorldPlunderTest, TheCountdownEndsTheBattleOnlyWhenArmedAndAZeroCountdownIsHidden)
{
    // The first two battles both count down from 3 and differ only in whether the expiry is listed
    // as an end condition. The third lists it but has a countdown of 0, so it must neither show
    // nor end.
    AddTestBattle("TestBattleCountdownArmed", 1, "Countdown", Json::array({"CountdownTimerExpired"}), 3);
    AddTestBattle("TestBattleCountdownNotArmed", 1, "Countdown", Json::array({"CollectedAllStars"}), 3);
    AddTestBattle("TestBattleNoCountdown", 1, "Countdown", Json::array({"CountdownTimerExpired"}), 0);
    struct Case
    {
        const char* battleId;
        bool shown;
        bool ended;
    };
    const Case cases[] = {
        {"TestBattleCountdownArmed", true, true},
        {"TestBattleCountdownNotArmed", true, false},
        {"TestBattleNoCountdown", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.battleId);
        UseBattle(c.battleId, {1000}, Users(1));
        ScreenWorldPlunder* screen = OpenPlaying();
        ASSERT_NE(screen, nullptr);
        ScreenWorldUICountdownTimer& countdown = *screen->countdownTimer();
        EXPECT_EQ(countdown.gameObject().activeSelf(), c.shown);
        int expired = 0;
        ScopedConnection counted = countdown.expiredEvent().Subscribe([&] { ++expired; });
        // One second more than the countdown of 3, which leaves time for a wrongly repeated expiry
        // to be counted.
        Frames(200); // 4 s
        EXPECT_EQ(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Ended), c.ended);
        EXPECT_EQ(expired, c.shown ? 1 : 0) << "once, and never for a hidden countdown";
        if (c.shown)
        {
            EXPECT_EQ(countdown.text()->text(), "0:00");
        }
        // The battle that is not armed reaches 0:00 and announces the expiry, yet keeps None as
        // its end condition and goes on.
        EXPECT_EQ(screen->battleData()->endCondition(),
                  c.ended ? eBattlePlunderEndCondition::CountdownTimerExpired : eBattlePlunderEndCondition::None);
        // Lets the results screen of an ended battle open first, so that CloseAll finds it and
        // closes it too.
        Settle();
        CloseAll();
    }
}

TEST_F(ScreenWorldPlunderTest, ASunkNpcDropsItsTablesLootFromItsDispenser)
{
    UseBattle(testing::kBattleId, {1000}, Users(1));
    ScreenWorldPlunder* screen = OpenPlaying();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUnitController& units = *screen->unitController();
    ASSERT_FALSE(units.npcSpawnPoints().empty());
    auto info = UnitNpcInfo::Load("Units/Npc/Sloop");
    ASSERT_NE(info, nullptr);
    // Placed by hand instead of waiting for a spawn point to produce one. In glm the quaternion's
    // w comes first, so (1, 0, 0, 0) means no rotation.
    WorldUnitNpc* npc = units.CreateNpc(info, eUnitTargetGroup::Default, 1, glm::vec3(0, 0, 40), glm::quat(1, 0, 0, 0));
    ASSERT_NE(npc, nullptr);
    // The arena may already hold items, so only the difference counts as loot.
    const int before = screen->itemController()->itemCount();
    Kill(*npc);
    Frames(1);
    const int dropped = screen->itemController()->itemCount() - before;
    // The number of items varies from run to run, so the test checks the range, with both 4 and 6
    // allowed.
    EXPECT_GE(dropped, 4) << "DropTableNpcGoldSmall spills 4 to 6 items";
    EXPECT_LE(dropped, 6);
}

} // namespace
} // namespace sf
