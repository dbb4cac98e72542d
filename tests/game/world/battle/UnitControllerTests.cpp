/*
 * Follows ships through the unit controller and its spawn points: creation from user data or
 * activation, removal by kill or despawn, then respawn, revival or depletion. Callbacks note the
 * state at the moment an event fires, which shows whether the controller or the point acted first.
 * Where the spawn effect is used, its "RequestSpawn" mark creates the ship and "Finished" removes
 * the effect, so those tests step time to land before or after each mark. Many checks deliberately
 * run with no tick after the call, because the change must happen inside it.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/world/battle/BattleArenaFixture.h"

#include <string>
#include <vector>

namespace sf
{
namespace
{

using UnitControllerTest = BattleArenaTest;

TEST_F(UnitControllerTest, UsersBeyondTheSpawnPointsGetNoShipAndShipsTakeOnlyThePointsYaw)
{
    int created = 0;
    // Subscribed before the users are applied, because the ships are created during that call.
    auto connection = controller->userCreatedEvent().Subscribe([&](WorldUnitUser&) { ++created; });
    ASSERT_EQ(controller->userSpawnPoints().size(), 4u);
    // Pitch 20, yaw 10 and roll 5: only the 10 may reach the ship, or it would spawn tilted out of
    // the water.
    controller->userSpawnPoints()[1]->transform().SetRotation(math::FromEuler({20.0f, 10.0f, 5.0f}));
    // Five users for four points: users are matched to points in order, so "user4" is left without
    // a ship.
    controller->ApplyUserDataToUserSpawnPoints(Users(5), Rules(eUserRespawnType::Countdown));

    EXPECT_EQ(created, 4);
    EXPECT_EQ(controller->userUnitCount(), 4);
    ASSERT_NE(controller->playerUnit(), nullptr);
    EXPECT_EQ(controller->playerUnit()->userData().userId, "user0");
    for (std::size_t i = 0; i < 4; ++i)
    {
        WorldUnitUserSpawnPoint* point = controller->userSpawnPoints()[i];
        EXPECT_EQ(point->status(), eSpawnStatus::Occupied) << i;
        ASSERT_NE(point->occupied(), nullptr);
        EXPECT_EQ(point->occupied()->userData().userId, "user" + std::to_string(i));
    }
    WorldUnitUser* second = controller->userSpawnPoints()[1]->occupied();
    const glm::vec3 euler = math::ToEuler(second->gameObject().transform().rotation());
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    // Yaw is read from the direction the bow points in, independently of how the rotation splits
    // into Euler angles.
    EXPECT_NEAR(math::YawOf(second->gameObject().transform().rotation() * math::kForward), 10.0f, 1e-2f);
    EXPECT_EQ(CountEvents("User Unit Spawned"), 4);
}

TEST_F(UnitControllerTest, AKillReachesTheControllerBeforeTheSpawnPointAndTheUserReturnsWhereItSank)
{
    controller->ApplyUserDataToUserSpawnPoints(Users(2), Rules(eUserRespawnType::Countdown, 2.0f));
    battle->Frames(2);
    WorldUnitUserSpawnPoint* point = controller->userSpawnPoints()[0];
    WorldUnitUser* player = controller->playerUnit();
    ASSERT_NE(player, nullptr);
    const glm::vec3 deathPlace{12.0f, 0.0f, -20.0f};
    // The ship is moved and turned away from its spawn point, so returning to the old place or the
    // old heading would be noticed.
    player->base()->movement()->SetPosition(deathPlace);
    player->base()->movement()->SetRotation(math::FromEuler({0.0f, 75.0f, 0.0f}));

    // A snapshot taken inside the callback, since the point changes status as soon as it handles
    // the kill. The starting values differ from the expected ones, so a callback that never runs
    // fails the checks.
    struct Seen
    {
        int count = -1;
        bool playerCleared = false;
        eSpawnStatus pointStatus = eSpawnStatus::None;
        glm::vec3 shipPosition{0.0f};
    } seen;
    int removed = 0;
    auto killed = controller->userKilledEvent().Subscribe(
        [&](WorldUnitUser& unit)
        {
            seen.count = controller->userUnitCount();
            seen.playerCleared = controller->playerUnit() == nullptr;
            seen.pointStatus = point->status();
            seen.shipPosition = unit.position();
        });
    auto removedConnection = controller->userRemovedEvent().Subscribe([&](WorldUnitUser&) { ++removed; });
    Kill(*player);

    EXPECT_EQ(seen.count, 1) << "the killed ship is no longer counted";
    EXPECT_TRUE(seen.playerCleared);
    EXPECT_EQ(seen.pointStatus, eSpawnStatus::Occupied) << "the spawn point hears of the kill after the controller";
    EXPECT_EQ(removed, 1);
    // The released ship stays readable for the rest of the frame: the point moved to where it sank.
    EXPECT_NEAR(glm::distance(point->transform().position(), deathPlace), 0.0f, 0.5f);
    EXPECT_NEAR(math::YawOf(point->transform().rotation() * math::kForward), 75.0f, 1.0f);
    EXPECT_EQ(point->status(), eSpawnStatus::AwaitingSpawn);
    // Still the full 2 seconds, because no tick has passed since the kill.
    EXPECT_FLOAT_EQ(point->spawnCountdown(), 2.0f);
    EXPECT_EQ(CountEvents("User Unit Killed"), 1);

    // Stops 0.1 seconds short of the 2 second countdown; the next 0.2 carry it to 2.1 and into the
    // spawn effect.
    battle->Seconds(1.9f);
    EXPECT_EQ(point->status(), eSpawnStatus::AwaitingSpawn);
    battle->Seconds(0.2f);
    EXPECT_EQ(point->status(), eSpawnStatus::Spawning) << "the countdown starts the spawn effect";
    ASSERT_NE(point->spawnVfx(), nullptr);
    battle->Seconds(0.7f);
    ASSERT_EQ(point->status(), eSpawnStatus::Occupied) << "the effect's \"RequestSpawn\" mark creates the ship";
    // The respawned ship is a new unit, so it is fetched from the controller again and the old
    // pointer is not used.
    ASSERT_NE(controller->playerUnit(), nullptr);
    EXPECT_NEAR(glm::distance(controller->playerUnit()->position(), deathPlace), 0.0f, 1.0f);
    EXPECT_EQ(controller->userUnitCount(), 2);
    battle->Seconds(0.7f);
    EXPECT_EQ(point->spawnVfx(), nullptr) << "\"Finished\" removes the effect";
}

TEST_F(UnitControllerTest, RespawnTypeNoneLeavesTheUserDeadAndReviveWaitsForAnAlly)
{
    struct Case
    {
        eUserRespawnType type;
        eSpawnStatus afterKill;
        bool revived;
    };
    const Case cases[] = {
        {eUserRespawnType::None, eSpawnStatus::None, false},
        {eUserRespawnType::UnitRevive, eSpawnStatus::AwaitingSpawn, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Rebuilds the arena for each case, so the first case's statuses and recorded events
        // cannot count towards the second. Tearing down first keeps the calls paired with the ones
        // the test framework makes around the whole test.
        TearDown();
        SetUp();
        controller->ApplyUserDataToUserSpawnPoints(Users(2), Rules(c.type));
        battle->Frames(2);
        WorldUnitUserSpawnPoint* point = controller->userSpawnPoints()[1];
        WorldUnitUser* bot = point->occupied();
        ASSERT_NE(bot, nullptr);
        // Sink the bot beside the player, inside the revive area it leaves.
        const glm::vec3 player = controller->playerUnit()->position();
        bot->base()->movement()->SetPosition(player + glm::vec3(4.0f, 0.0f, 0.0f));
        battle->Frames(1);
        Kill(*bot);
        battle->Frames(1);
        EXPECT_EQ(point->status(), c.afterKill);
        EXPECT_EQ(point->reviveArea() != nullptr, c.type == eUserRespawnType::UnitRevive);
        EXPECT_EQ(controller->IsUserSpawnPointAwaitingSpawn(true), c.type == eUserRespawnType::UnitRevive);
        // The same wait serves both cases: long enough for the ally to complete a revival, and
        // long enough to show that type None brings nobody back.
        battle->Seconds(13.0f);
        EXPECT_EQ(point->occupied() != nullptr, c.revived);
        EXPECT_EQ(CountEvents("User Unit Revived"), c.revived ? 1 : 0);
        // With None only the player is left; with a revival the bot is counted again, making 2.
        EXPECT_EQ(controller->userUnitCount(), c.revived ? 2 : 1);
    }
}

TEST_F(UnitControllerTest, DespawningRemovesWithoutAKillAndTheClosestWaitingPointWinsTiesInOrder)
{
    // Even with a delay of 0 a killed user's point keeps waiting until the world ticks. Nothing
    // below ticks, so the waiting points can be inspected.
    controller->ApplyUserDataToUserSpawnPoints(Users(4), Rules(eUserRespawnType::Countdown, 0.0f));
    int removed = 0;
    int killed = 0;
    auto r = controller->userRemovedEvent().Subscribe([&](WorldUnitUser&) { ++removed; });
    auto k = controller->userKilledEvent().Subscribe([&](WorldUnitUser&) { ++killed; });
    // Switching the point off despawns its ship: the removed event fires, the killed event does
    // not.
    controller->userSpawnPoints()[3]->SetInactive(true);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(controller->userUnitCount(), 3);

    // No point is waiting yet: three hold ships, and the one switched off does not count as
    // waiting.
    EXPECT_EQ(controller->GetClosestUserSpawnPointAwaitingSpawn({0, 0, 0}), nullptr);
    // Points 1 and 2 wait at (-8, 0, -34) and (8, 0, -34): equally far from (0, 0, -34).
    for (std::size_t i : {2u, 1u})
    {
        // Point 2 loses its ship before point 1, so a tie settled by time of death would give a
        // different answer from one settled by list order.
        WorldUnitUser* unit = controller->userSpawnPoints()[i]->occupied();
        ASSERT_NE(unit, nullptr);
        Kill(*unit);
    }
    EXPECT_EQ(controller->GetClosestUserSpawnPointAwaitingSpawn({0, 0, -34}), controller->userSpawnPoints()[1]);
    // One unit to the right breaks the tie: point 2 is 7 units away and point 1 is 9.
    EXPECT_EQ(controller->GetClosestUserSpawnPointAwaitingSpawn({1, 0, -34}), controller->userSpawnPoints()[2]);
    EXPECT_TRUE(controller->IsUserSpawnPointAwaitingSpawn(true));
    // Two kills; the despawn of point 3 has not been added.
    EXPECT_EQ(killed, 2);
}

TEST_F(UnitControllerTest, AnNpcPointSpawnsOncePerActivationAndDepletesAfterTheControllerRemovedItsShip)
{
    ASSERT_FALSE(controller->npcSpawnPoints().empty());
    WorldUnitNpcSpawnPoint* point = controller->npcSpawnPoints()[0];
    point->SetUnitInfo(TestNpc());
    point->SetUnitLevelOffset(-2);
    // Point 1 serves as the reference without an offset, so the check does not depend on the
    // battle's actual level.
    EXPECT_EQ(controller->GetNpcLevel(*point), controller->GetNpcLevel(*controller->npcSpawnPoints()[1]) - 2);

    // With false the ship comes through the spawn effect and the status is Spawning first; with
    // true, as at the end of this test, the ship is there as soon as the call returns.
    point->SetActive(false);
    EXPECT_EQ(point->status(), eSpawnStatus::Spawning);
    battle->Seconds(0.7f);
    ASSERT_EQ(point->status(), eSpawnStatus::Occupied);
    EXPECT_EQ(controller->npcUnitCount(), 1);
    EXPECT_NEAR(glm::distance(point->occupied()->position(), point->transform().position()), 0.0f, 0.5f);

    std::vector<std::string> order;
    auto npcKilled = controller->npcKilledEvent().Subscribe(
        [&](WorldUnitNpc&) { order.push_back("controller:" + std::to_string(controller->npcUnitCount())); });
    auto depleted = point->depletedEvent().Subscribe(
        [&](WorldUnitNpcSpawnPoint& p)
        { order.push_back(std::string("depleted:") + std::string(ToText(p.status()))); });
    Kill(*point->occupied());
    // The controller has already dropped the ship from its count when it reports the kill, and
    // only then does the point report depletion, with its status already None.
    EXPECT_EQ(order, (std::vector<std::string>{"controller:0", "depleted:None"}));

    // Depletion does not switch the point off, so a repeated SetActive is no new activation. The
    // wait of 1 second exceeds the 0.7 in which the first ship appeared.
    point->SetActive(false);
    battle->Seconds(1.0f);
    EXPECT_EQ(point->status(), eSpawnStatus::None) << "still active: no second ship";
    // Going inactive first is what makes the next call count as a new activation.
    point->SetInactive(false);
    point->SetActive(true);
    EXPECT_EQ(point->status(), eSpawnStatus::Occupied) << "a new activation spawns again";
}

// What a hull's box overlaps that is neither sea nor the ship itself.
std::vector<std::string> SolidsUnder(PhysicsWorld& physics, WorldUnit& unit)
{
    // The unit must carry a box collider, as it is used without a null check.
    auto* hull = unit.gameObject().GetComponent<BoxCollider>();
    std::vector<std::string> names;
    // The layer mask leaves out the sea, and triggers are ignored. Colliders belonging to this
    // unit are skipped by their parent unit; land has no parent unit, so it is reported.
    for (Collider* other : physics.OverlapBox(hull->worldCenter(), hull->worldHalfExtents(), hull->worldRotation(),
                                              physics.layers().MaskOf({"Target", "Land"}), eQueryTriggers::Ignore))
        if (other->gameObject().GetComponentInParent<WorldUnit>() != &unit)
            names.push_back(other->gameObject().name());
    return names;
}

TEST_F(UnitControllerTest, AShipSpawnedOntoAnotherOrOntoLandMovesToTheNearestClearWater)
{
    controller->ApplyUserDataToUserSpawnPoints(Users(1), Rules(eUserRespawnType::Countdown));
    WorldUnitUser* player = controller->playerUnit();
    ASSERT_NE(player, nullptr);
    PhysicsWorld& physics = *battle->world().service<PhysicsWorld>();
    const glm::quat facing = math::FromEuler({0.0f, 30.0f, 0.0f});
    struct Case
    {
        const char* onto;
        glm::vec3 at;
    };
    // The northern island of this arena sits round (0, 45).
    for (const Case& c : {Case{"the player's ship", player->position()}, Case{"land", {0.0f, 0.0f, 45.0f}}})
    {
        // The ships stay in the world between cases, so the second is placed with the first still
        // afloat.
        WorldUnitNpc* npc = controller->CreateNpc(TestNpc(), eUnitTargetGroup::Default, 1, c.at, facing);
        ASSERT_NE(npc, nullptr) << c.onto;
        // Comparing name lists instead of a count makes a failure say what the hull overlaps.
        EXPECT_EQ(SolidsUnder(physics, *npc), std::vector<std::string>{}) << c.onto;
        const float moved = glm::distance(npc->position(), c.at);
        // Above 1 unit proves that the ship was really shifted, below 30 that it stayed near the
        // requested place; height may not change.
        EXPECT_GT(moved, 1.0f) << c.onto;
        EXPECT_LT(moved, 30.0f) << "near its point: " << c.onto;
        EXPECT_NEAR(npc->position().y, c.at.y, 1e-4f) << c.onto;
    }
    EXPECT_EQ(SolidsUnder(physics, *player), std::vector<std::string>{}) << "nothing came down on the player";
}

TEST_F(UnitControllerTest, AnEffectThatFinishesBeforeItsSpawnMarkStrandsThePoint)
{
    WorldUnitNpcSpawnPoint* point = controller->npcSpawnPoints()[1];
    point->SetUnitInfo(TestNpc());
    point->SetActive(false);
    ASSERT_NE(point->spawnVfx(), nullptr);
    // Calls the handler directly before any tick, so "Finished" arrives while "RequestSpawn" has
    // not yet been reached.
    point->spawnVfx()->GetComponent<WorldSpawnVfx>()->TimelineGenericCallbackHandler("Finished");
    battle->Seconds(2.0f);
    // Only the effect's mark would have created the ship, so the point stays in Spawning however
    // long the test waits.
    EXPECT_EQ(point->status(), eSpawnStatus::Spawning);
    EXPECT_EQ(point->occupied(), nullptr);
    EXPECT_EQ(controller->npcUnitCount(), 0);

    // Switching off while Spawning keeps the status; switching on again only marks it active.
    WorldUnitNpcSpawnPoint* other = controller->npcSpawnPoints()[2];
    other->SetUnitInfo(TestNpc());
    other->SetActive(false);
    // Removes the effect, and with it the mark that would create the ship. The status stays
    // Spawning, so the next activation starts no new effect.
    other->SetInactive(true);
    EXPECT_EQ(other->spawnVfx(), nullptr);
    other->SetActive(false);
    battle->Seconds(2.0f);
    EXPECT_EQ(other->status(), eSpawnStatus::Spawning);
    EXPECT_EQ(other->occupied(), nullptr);
}

} // namespace
} // namespace sf
