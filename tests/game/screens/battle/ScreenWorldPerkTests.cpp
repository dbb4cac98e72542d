// The player's perks in a running battle: the selector offered and closed by the status, the active list,
// the picked-perks objective, autopilot and respawns, all through the real world screen.

#include "engine/ui/PointerEvents.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/arena/ScreenWorldObjectivePickedPerks.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/ScreenWorldUIActivePerks.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"
#include "game/world/perks/WorldUnitBaseAINodeSelectPerk.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitUser.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using S = eScreenWorldStatus;
using Direction = eScreenElementTransitionDirection;

// Adds perk definitions to the battle fixture. The world's service is handed raw pointers, so the
// shared pointers held here must outlive every use of that service. Each test opens its own screen
// and stores it in the screen field before calling the helpers below, since they go through it
// unchecked.
class ScreenWorldPerkTest : public testing::ScreenWorldTest
{
protected:
    ScreenWorldPerkTest()
    {
        allPerks = PerkDefs::Load();
        // The service has to be set before UseBattle below, because a battle made without the perk
        // definitions would leave the caravel without its starting perk.
        world.SetService(allPerks.get());
        // Made again now that the perks are known, so the caravel's starting perk is held.
        UseBattle(testing::kBattleId, {40, 90, 140}, {testing::TestUser(testing::kPlayerId, "Player")});
    }
    // Clears the service while both definition sets still exist: this body runs before the members
    // are destroyed, so the world is never left holding a pointer to freed definitions.
    ~ScreenWorldPerkTest() override { world.SetService<const PerkDefs>(nullptr); }

    // Only these perks can be offered, so a test knows what is left to pick.
    void OfferOnly(const std::vector<std::string>& ids)
    {
        // Call this before the screen is opened, as the tests here do. The perk objects are taken
        // from the full set and shared, not copied, so a perk offered here is the same object that
        // allPerks returns.
        std::vector<std::shared_ptr<const PerkData>> perks;
        for (const std::string& id : ids)
            perks.push_back(allPerks->GetPerkData(id));
        // Stored in the member first, because the service gets only the raw pointer and a local
        // would be gone when this method returns.
        offered = PerkDefs::Make(std::move(perks));
        world.SetService<const PerkDefs>(offered.get());
    }
    // Only for battles that include the player: playerUserData() is null otherwise, as the last
    // test checks.
    BattleUserData& Player() { return *screen->playerUserData(); }
    ScreenWorldUIPerkSelector& Selector() { return *screen->uiPerkSelector(); }
    // Looks at the direction the transition is heading, not at whether it has finished, so tests
    // can check it right after a pick is owed or spent without running frames.
    bool SelectorShows() { return Selector().transition()->currentDirection() == Direction::In; }
    bool Has(S flag) const { return HasAllFlags(screen->worldStatus(), flag); }
    // The offered perks' ids in display order.
    std::vector<std::string> Offered()
    {
        std::vector<std::string> ids;
        for (ScreenWorldUIPerkSelectorEntry* entry : Selector().entries())
            ids.push_back(entry->perkData()->id());
        return ids;
    }
    // A real tap on entry i, as the pointer system delivers it.
    std::string Tap(std::size_t i)
    {
        ScreenWorldUIPerkSelectorEntry* entry = Selector().entries().at(i);
        // Copied before the click, because a tap that leaves another pick owed refills the entries
        // with new perks and the entry would then report a different id.
        const std::string id = entry->perkData()->id();
        PointerEventData tap;
        entry->OnPointerClick(tap);
        return id;
    }

    std::shared_ptr<const PerkDefs> allPerks;
    // The narrowed set from OfferOnly; stays null in tests that offer the full content.
    std::shared_ptr<const PerkDefs> offered;
    ScreenWorldPlunder* screen = nullptr;
};

TEST_F(ScreenWorldPerkTest, AnOwedPickShowsChoicesAPickOwedMeanwhileWaitsAndTheLastPickClosesTheSelector)
{
    // Four perks for three places: once one has been picked and is at its maximum, exactly three
    // are left, so the second offer is still full and must differ from the first.
    OfferOnly({"PerkPiercingShot", "PerkSpikedHull", "PerkFireWisps", "PerkStartTailwind"});
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->uiPerkSelector(), nullptr);
    ASSERT_FALSE(SelectorShows());

    Player().IncrementPerkSelectableCount();
    EXPECT_TRUE(Has(S::SelectPerk));
    EXPECT_TRUE(SelectorShows());
    const std::vector<std::string> first = Offered();
    EXPECT_EQ(first.size(), 3u);

    // Owed while the choices show: the same choices stay until the current pick.
    Player().IncrementPerkSelectableCount();
    // The second owed pick only raises the count. Reshuffling here would swap a perk under the
    // player's finger.
    EXPECT_EQ(Offered(), first);
    EXPECT_EQ(Player().perkSelectableCount(), 2);

    Frames(20);
    const std::string picked = Tap(0);
    EXPECT_EQ(Player().perkSelectableCount(), 1);
    EXPECT_TRUE(Has(S::SelectPerk)) << "one pick is still owed";
    EXPECT_TRUE(SelectorShows());
    const std::vector<std::string> fresh = Offered();
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), picked), 0)
        << "fresh choices, without the perk now at its maximum";
    EXPECT_EQ(Offered().size(), 3u);

    // Spends the second and last owed pick, so the count reaches 0 and the status flag and the
    // selector go together.
    Tap(1);
    EXPECT_EQ(Player().perkSelectableCount(), 0);
    EXPECT_FALSE(Has(S::SelectPerk));
    EXPECT_FALSE(SelectorShows());
    // The entries still exist after the selector starts to hide, so a click can still reach them.
    // The selected count must stay at the two real picks.
    Tap(0); // a late tap while it hides
    EXPECT_EQ(Player().perkActiveSelectedCount(), 2) << "a tap with no pick owed spends nothing";
}

TEST_F(ScreenWorldPerkTest, WhenNoPerkIsLeftToOfferTheSelectorClosesAndLaterPicksShowNothing)
{
    OfferOnly({"PerkPiercingShot", "PerkSpikedHull"});
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    // Three picks owed against two perks: the first tap leaves 2 owed and one perk, the second
    // leaves 1 owed and none, which is the state under test.
    for (int i = 0; i < 3; ++i)
        Player().IncrementPerkSelectableCount();
    EXPECT_EQ(Offered().size(), 2u);
    Tap(0);
    EXPECT_EQ(Offered().size(), 1u) << "only the perk below its maximum";
    Tap(0);
    EXPECT_EQ(Player().perkSelectableCount(), 1);
    EXPECT_FALSE(Has(S::SelectPerk)) << "a pick is owed but nothing can be offered";
    EXPECT_FALSE(SelectorShows());

    // Now two picks are owed, and the rise in the count must not reopen an empty selector.
    Player().IncrementPerkSelectableCount();
    EXPECT_FALSE(Has(S::SelectPerk));
    EXPECT_FALSE(SelectorShows());
}

TEST_F(ScreenWorldPerkTest, TheFirstPickedPerkSetsActivePerkForGoodAndOnlyPickedPerksAreListed)
{
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUIActivePerks* list = screen->uiActivePerks();
    ASSERT_NE(list, nullptr);
    screen->AddWorldStatus(S::Playing);
    // This makes the zero below meaningful: the player does hold a perk, and the list leaves it
    // out because it was not picked.
    ASSERT_FALSE(Player().activePerks().empty()) << "the caravel starts with a perk";
    EXPECT_FALSE(Has(S::ActivePerk));
    EXPECT_EQ(list->displayingCount(), 0) << "starting perks are not listed";
    EXPECT_EQ(list->transition()->currentDirection(), Direction::Out);

    Player().IncrementPerkSelectableCount();
    Tap(0);
    EXPECT_TRUE(Has(S::ActivePerk));
    EXPECT_EQ(list->displayingCount(), 1);
    // The newest perk is at the back of activePerks, after the starting one, so this checks that
    // the listed perk is the pick.
    EXPECT_TRUE(list->IsDisplaying(*Player().activePerks().back()));
    EXPECT_EQ(list->transition()->currentDirection(), Direction::In);

    // Picks come and go; ActivePerk does not.
    Player().IncrementPerkSelectableCount();
    Tap(0);
    EXPECT_FALSE(Has(S::SelectPerk));
    EXPECT_TRUE(Has(S::ActivePerk));
    EXPECT_EQ(list->displayingCount(), 2);

    // Ended takes the place of Playing. The list slides out on that change even though ActivePerk
    // stays set.
    screen->SwapWorldStatus(S::Ended, S::Playing);
    EXPECT_TRUE(Has(S::ActivePerk));
    EXPECT_EQ(list->transition()->currentDirection(), Direction::Out) << "the list leaves with the battle's end";
}

TEST_F(ScreenWorldPerkTest, UnderAutopilotTheShipsTreeSpendsThePickAndTheSelectorStaysAway)
{
    auto player = testing::TestUser(testing::kPlayerId, "Player");
    // Set before the battle is made, so the player's ship is under autopilot from the start.
    player->SetAutopilot(true);
    UseBattle(testing::kBattleId, {40, 90, 140}, {player});
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    WorldUnitUser* ship = screen->unitController()->playerUnit();
    ASSERT_NE(ship, nullptr);
    auto* node = ship->gameObject().GetComponentInChildren<WorldUnitBaseAINodeSelectPerk>(true);
    ASSERT_NE(node, nullptr) << "the autopilot's tree has the perk node";

    // The caravel's starting perk is already in the list, so the test compares with this count and
    // not with zero.
    const std::size_t before = player->activePerks().size();
    player->IncrementPerkSelectableCount();
    EXPECT_FALSE(Has(S::SelectPerk));
    EXPECT_FALSE(SelectorShows());
    // Evaluated by hand, so the result does not depend on when the tree would next reach this
    // node.
    node->Evaluate();
    EXPECT_EQ(player->perkSelectableCount(), 0);
    EXPECT_EQ(player->activePerks().size(), before + 1);
    EXPECT_TRUE(Has(S::ActivePerk)) << "the tree's pick is listed like a tap";
    EXPECT_EQ(screen->uiActivePerks()->displayingCount(), 1);
    // No pick is owed any more, so a second evaluation must change nothing.
    node->Evaluate();
    EXPECT_EQ(player->activePerks().size(), before + 1) << "nothing is spent twice";
}

TEST_F(ScreenWorldPerkTest, APickOnTheSelectorCompletesThePickedPerksObjective)
{
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    // Two steps in a chain: the first holds the objective and, once it completes, activates the
    // group "next", whose only effect is to add Playing. Playing therefore shows from outside that
    // the objective was completed.
    const Json script{
        {"objects",
         Json::array({Json{{"id", "pick"},
                           {"name", "PickStep"},
                           {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"}},
                                                       Json{{"type", "ScreenWorldObjectiveCompleteActivator"},
                                                            {"_completeActivateGroups", {"next"}}},
                                                       Json{{"type", "ScreenWorldObjectivePickedPerks"}}})}},
                      Json{{"id", "next"},
                           {"name", "NextStep"},
                           {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"}},
                                                       Json{{"type", "ScreenWorldStatusActivator"},
                                                            {"_activateAddStatus", "Playing"}}})}}})}};
    const std::vector<GameObject*> made =
        documents.Instantiate(script, "PickedPerksScript.json", screen->gameObject().scene(), &screen->gameObject());
    // The objects were made outside a frame, so their pending starts are run here, before the
    // objective's selector is checked and its group activated.
    world.RunPendingStarts();
    auto& group = *made.at(0)->GetComponent<ScreenWorldActivatorGroup>();
    auto& objective = *made.at(0)->GetComponent<ScreenWorldObjectivePickedPerks>();
    EXPECT_EQ(objective.uiPerkSelector(), screen->uiPerkSelector()) << "the world screen's selector";
    group.Activate(group);
    // The screen opens without Playing; if it were already set, the checks below would prove
    // nothing.
    ASSERT_FALSE(Has(S::Playing));

    Player().IncrementPerkSelectableCount();
    EXPECT_FALSE(Has(S::Playing)) << "an offer alone is not a pick";
    Tap(0);
    EXPECT_TRUE(Has(S::Playing)) << "the pick completed the step and started the next";
}

TEST_F(ScreenWorldPerkTest, ARespawnedPlayerShipHasThePickedPerkAgain)
{
    std::string countdownBattle;
    // Searches the content for a battle with this respawn type, so the test does not depend on one
    // battle's id.
    for (const auto& definition : defs->battleDatas())
        if (definition->respawnType() == eUserRespawnType::Countdown)
        {
            countdownBattle = definition->id();
            break;
        }
    ASSERT_FALSE(countdownBattle.empty()) << "some battle respawns on a countdown";
    // A second user keeps the battle going while the player's ship waits to respawn.
    UseBattle(countdownBattle, {100, 200, 300},
              {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Bot")});
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUnitController& units = *screen->unitController();
    WorldUnitUser* first = units.playerUnit();
    ASSERT_NE(first, nullptr);
    // Read before the pick, so it is the ship's maximum without the perk.
    const float baseMax = first->base()->health()->maxHp();

    Player().IncrementPerkSelectableCount();
    // Replaces the random offer with a single known perk, so entry 0 is certain. The pick must be
    // owed first, since a tap with none owed spends nothing.
    Selector().SetPerks({allPerks->GetPerkData("PerkIronHull")});
    Tap(0);
    EXPECT_FLOAT_EQ(first->base()->health()->maxHp(), baseMax * 1.25f);

    Kill(*first);
    ASSERT_TRUE(Has(S::Respawn));
    // Stops as soon as the respawn ends; the limit of 500 frames, 10 seconds at 50 frames a
    // second, keeps a respawn that never comes from hanging the test.
    for (int i = 0; i < 500 && Has(S::Respawn); ++i)
        Frames(1);
    ASSERT_FALSE(Has(S::Respawn)) << "the player came back";
    // The new ship may sit where the old one was in memory: check it is alive and whole instead.
    WorldUnitUser* second = units.playerUnit();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->base()->health()->hp(), second->base()->health()->maxHp());
    // Exactly one application: a base of 100 gives 125. Without the perk it would be 100, and
    // applied twice 156.25.
    EXPECT_FLOAT_EQ(second->base()->health()->maxHp(), baseMax * 1.25f) << "the picked perk, applied again";
    EXPECT_EQ(screen->uiActivePerks()->displayingCount(), 1) << "a respawn lists nothing twice";
}

TEST_F(ScreenWorldPerkTest, ABattleWithoutAPlayerOffersNothingAndDoesNotFail)
{
    auto bot = testing::TestUser("bot1", "Marlin");
    // The only user's id is not the local player's, so the screen has no player data and Player()
    // must not be called here.
    UseBattle(testing::kBattleId, {40, 90, 140}, {bot});
    screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->playerUserData(), nullptr);
    bot->IncrementPerkSelectableCount();
    EXPECT_FALSE(Has(S::SelectPerk));
    EXPECT_FALSE(Selector().TryDisplayNewPerks()) << "the selector has nobody to offer to";
    // Runs some updates too, since code that assumes a player could also fail in a later frame.
    Frames(10);
}

} // namespace
} // namespace sf
