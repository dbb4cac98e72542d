/*
 * Exercises world items in the battle arena, from the moment a spawn point, a cutscene marker or a
 * dispenser creates them until they are collected or removed. The tests step simulated time and
 * read each item's state: Dropping while it arcs, Idle on the sea, Gathering while it moves to a
 * ship. The item count, the collected event and the depleted event show how an item left. The
 * controller, the items and the battle come from the arena fixture, and ships are placed before
 * the points are switched on, so an item finds its ship already in position.
 */
#include "engine/timeline/TimelineDirector.h"
#include "game/world/battle/TimelineItemSpawnReceiver.h"
#include "game/world/units/WorldItemDispenser.h"
#include "game/world/units/WorldUnitTypes.h"
#include "tests/game/world/battle/BattleArenaFixture.h"
#include "tests/support/LogCapture.h"

#include <span>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Replaces the world's pause service with a flag the test sets itself; it starts unpaused.
struct Pause final : IWorldGameplayPause
{
    bool IsGameplayPaused() const override { return paused; }
    bool paused = false;
};

class WorldItemTest : public BattleArenaTest
{
protected:
    // The player alone, moved to `position` on the sea.
    WorldUnitUser* Player(const glm::vec3& position)
    {
        // One user with respawn type None gives exactly one ship, which does not come back once it
        // is gone.
        controller->ApplyUserDataToUserSpawnPoints(Users(1), Rules(eUserRespawnType::None));
        WorldUnitUser* player = controller->playerUnit();
        player->base()->movement()->SetPosition(position);
        return player;
    }
    // The index is checked by at(), so an arena with fewer points throws here instead of reading
    // past the end.
    WorldItemSpawnPoint* Point(std::size_t index) { return items->itemSpawnPoints().at(index); }
};

TEST_F(WorldItemTest, APointPlacesItsItemIdleOrArcsItToItsOffset)
{
    ASSERT_EQ(items->itemSpawnPoints().size(), 5u);
    // No time passes between this call and the checks below, so activation has to place the items
    // within the call itself.
    items->SetSpawnPointsActive(items->itemSpawnPoints());
    EXPECT_EQ(items->itemCount(), 5);
    WorldItem* still = Point(0)->occupied();
    WorldItem* arcing = Point(4)->occupied();
    ASSERT_NE(still, nullptr);
    ASSERT_NE(arcing, nullptr);
    EXPECT_EQ(still->state(), eItemState::Idle);
    EXPECT_NEAR(glm::distance(still->transform().position(), Point(0)->transform().position()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(still->gatheringRange(), 15.0f) << "the point's range replaces the template's";
    EXPECT_EQ(arcing->state(), eItemState::Dropping);
    // Long enough for the arc to finish; the item must then rest 6 units along z from its point.
    battle->Seconds(1.6f);
    EXPECT_EQ(arcing->state(), eItemState::Idle);
    const glm::vec3 landing = Point(4)->transform().position() + glm::vec3(0, 0, 6);
    EXPECT_NEAR(glm::distance(arcing->transform().position(), landing), 0.0f, 0.3f);
    // The distance check above allows 0.3 units in any direction, so height is checked on its own
    // to prove the item lies on the sea and does not hover.
    EXPECT_FLOAT_EQ(arcing->transform().position().y, 0.0f);
}

TEST_F(WorldItemTest, ACutscenesItemSpawnMarkerSwitchesOnTheNamedPointOnly)
{
    testing::LogCapture log;
    GameObject* cutscene = battle->world().CreateObject("Cutscene", &items->gameObject());
    cutscene->AddComponent<TimelineItemSpawnReceiver>();
    auto* director = cutscene->AddComponent<TimelineDirector>();
    const std::string named = Point(0)->gameObject().name();
    // The first marker carries the real name of point 0, spliced into the JSON. The second names a
    // point that does not exist and must only log a warning. The third is another marker type that
    // must place nothing.
    director->SetTimeline(std::make_shared<const TimelineAsset>(
        TimelineAsset::FromJson(Json::parse(R"({"duration": 1, "tracks": [{"markers": [
            {"time": 0.2, "name": "TimelineItemSpawnMarker", "_itemSpawnPoint": ")" +
                                            named + R"("},
            {"time": 0.4, "name": "TimelineItemSpawnMarker", "_itemSpawnPoint": "NoSuchPoint"},
            {"time": 0.6, "name": "TimelineIdMarker", "_triggerId": "Finished"}]}]})"),
                                "Loot.json")));
    director->Play();
    // Runs past all three markers, at 0.2, 0.4 and 0.6 seconds, so a count of 1 afterwards covers
    // each of them.
    battle->Seconds(1.0f);
    EXPECT_NE(Point(0)->occupied(), nullptr) << "placed at the marker, with its spawn effect";
    EXPECT_EQ(items->itemCount(), 1) << "the other points and the other markers place nothing";
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "NoSuchPoint"));
}

TEST_F(WorldItemTest, DispensedLootLandsThreeToFiveUnitsAwayAfterOneToOneAndAHalfSeconds)
{
    GameObject& ship = *battle->world().CreateObject("Ship", nullptr, battle->arena());
    // The ship sits at height 2 while loot must land at height 0, which is why the distances below
    // are measured from (10, 0, 10).
    ship.transform().SetPosition({10.0f, 2.0f, 10.0f});
    auto* dispenser = ship.AddComponent<WorldItemDispenser>();
    ItemDropTableInfo table;
    // Equal minimum and maximum take the chance out of the amount, so exactly 12 items are
    // expected.
    table.dropAmountMin = 12;
    table.dropAmountMax = 12;
    table.drops = {Point(0)->itemInfo()};
    items->CreateFromDispenser(*dispenser, table);
    ASSERT_EQ(items->itemCount(), 12);
    // Just under the shortest flight of 1 second, so no item may have landed. The further 0.6
    // makes 1.55 seconds, just over the longest flight of 1.5.
    battle->Seconds(0.95f);
    for (WorldItem* item : items->items())
        EXPECT_EQ(item->state(), eItemState::Dropping);
    battle->Seconds(0.6f);
    for (WorldItem* item : items->items())
    {
        EXPECT_EQ(item->state(), eItemState::Idle);
        glm::vec3 offset = item->transform().position() - glm::vec3(10.0f, 0.0f, 10.0f);
        EXPECT_FLOAT_EQ(item->transform().position().y, 0.0f);
        // Both positions have height 0, so this length is the horizontal distance; the 0.1 is
        // slack on the 3 to 5 unit ring.
        EXPECT_GE(glm::length(offset), 3.0f - 0.1f);
        EXPECT_LE(glm::length(offset), 5.0f + 0.1f);
    }
}

TEST_F(WorldItemTest, AnItemDriftsToANearbyUserShipAndTheCollectorScoresBeforeThePointDepletes)
{
    // At 10 units the ship is inside point 0's gathering range of 15, yet far enough away that the
    // item is still travelling after 0.2 seconds.
    WorldUnitUser* player = Player(Point(0)->transform().position() + glm::vec3(10.0f, 0.0f, 0.0f));
    battle->Frames(1);
    items->SetSpawnPointsActive(std::span(items->itemSpawnPoints()).subspan(0, 1));
    WorldItem* item = Point(0)->occupied();
    ASSERT_NE(item, nullptr);

    // Both callbacks write to this one list, so it records the order between two separate events.
    std::vector<std::string> order;
    auto collected = items->itemCollectedEvent().Subscribe(
        [&](WorldUnitUser& user, const ItemInfo& info)
        {
            order.push_back("collected " + info.id + (&user == player ? " by the player" : " by someone else") +
                            " with " + std::to_string(items->itemCount()) + " left");
        });
    auto depleted = Point(0)->depletedEvent().Subscribe(
        [&](WorldItemSpawnPoint& point)
        { order.push_back(std::string("depleted ") + std::string(ToText(point.status()))); });
    battle->Seconds(0.2f);
    EXPECT_EQ(item->state(), eItemState::Gathering);
    battle->Seconds(2.0f);
    // "0 left" shows that the item has left the count before the collected event is raised, and
    // "None" that the point has given up its item before it reports depletion.
    EXPECT_EQ(order, (std::vector<std::string>{"collected ItemGoldPile by the player with 0 left", "depleted None"}));
    EXPECT_EQ(items->itemCount(), 0);
}

TEST_F(WorldItemTest, AnItemTouchedWhilePausedIsRemovedUnscoredAndAnItemWhoseShipSinksIdlesAgain)
{
    Pause pause;
    pause.paused = true;
    battle->world().SetService<IWorldGameplayPause>(&pause);
    // Only 3 units away, so the item reaches the ship well within the 2 seconds below.
    Player(Point(0)->transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
    battle->Frames(1);
    items->SetSpawnPointsActive(std::span(items->itemSpawnPoints()).subspan(0, 1));
    int scored = 0;
    int depletedCount = 0;
    auto collected = items->itemCollectedEvent().Subscribe([&](WorldUnitUser&, const ItemInfo&) { ++scored; });
    auto depleted = Point(0)->depletedEvent().Subscribe([&](WorldItemSpawnPoint&) { ++depletedCount; });
    battle->Seconds(2.0f);
    EXPECT_EQ(scored, 0);
    // The point still depletes once although nobody scored, so a paused pickup uses the point up.
    EXPECT_EQ(depletedCount, 1);
    EXPECT_EQ(items->itemCount(), 0);
    // The second half needs gathering to run unpaused, and the local pause object ends before the
    // fixture's world does.
    battle->world().SetService<IWorldGameplayPause>(nullptr);

    // A second item chases the ship, which is then despawned.
    Point(1)->SetItemInfo(Point(0)->itemInfo());
    // At 12 units the item starts gathering but cannot arrive in the 0.1 seconds before the ship
    // is taken away.
    controller->playerUnit()->base()->movement()->SetPosition(Point(1)->transform().position() +
                                                              glm::vec3(12.0f, 0.0f, 0.0f));
    battle->Frames(1);
    items->SetSpawnPointsActive(std::span(items->itemSpawnPoints()).subspan(1, 1));
    WorldItem* item = Point(1)->occupied();
    battle->Seconds(0.1f);
    ASSERT_EQ(item->state(), eItemState::Gathering);
    // Takes the ship away in mid-chase. The item has to fall back to the sea first, so it passes
    // through Dropping before it is Idle again.
    controller->userSpawnPoints()[0]->SetInactive(true);
    battle->Seconds(0.1f);
    EXPECT_EQ(item->state(), eItemState::Dropping);
    battle->Seconds(1.6f);
    EXPECT_EQ(item->state(), eItemState::Idle);
    EXPECT_FLOAT_EQ(item->transform().position().y, 0.0f);
    // The item was never collected, so the point still owns it and has not depleted.
    EXPECT_EQ(Point(1)->status(), eSpawnStatus::Occupied);
}

} // namespace
} // namespace sf
