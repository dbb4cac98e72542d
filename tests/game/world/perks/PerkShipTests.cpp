// Perks on real ships in the "LandJorosRest" arena: stat perks stacking, the health fill, respawns, the
// spiked hull and the bots' pick node.

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/screens/battle/BattleArenaWorld.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/WorldUnitUserSpawnPoint.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/WorldPerkFireWispUnitAttachment.h"
#include "game/world/perks/WorldPerks.h"
#include "game/world/perks/WorldUnitBaseAINodeSelectPerk.h"
#include "game/world/units/WorldUnitAttackTriggerCollision.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Runs perks on ships spawned in a loaded battle arena and measures what they change. A test makes
// users, spawns their ships, finds a ship by its user's id and picks perks through the user's
// battle data; the effect is then read from the ship's own stat calculators, health or triggers.
// The order is fixed: the arena is loaded and started before the controller is used, and a ship
// must be spawned before ShipOf can find it. Perks belong to the user and not to the ship, which
// is why they can return on a new ship after a respawn.
class PerkShipTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes the test framework skip the test body, so the tests can use the
    // controller and the perk definitions without checking them again.
    void SetUp() override
    {
        battle = std::make_unique<BattleArenaWorld>(7);
        battle->LoadArena();
        battle->world().RunPendingStarts();
        controller = battle->unitController();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(PerkDefs::instance(), nullptr);
    }
    void TearDown() override { battle.reset(); }

    // A user on the Caravel, whose hull starts with "PerkStartSwiftSails".
    std::shared_ptr<BattleUserData> MakeUser(const std::string& id)
    {
        // The id serves as both the user's and the loadout's name. Users in one test need
        // different ids, because ShipOf matches ships by it.
        auto user = std::make_shared<BattleUserData>(
            id, UnitLoadout(
                    id, UnitLoadoutComponents("UnitUserHullCaravel", "UnitUserWeaponCannon", "UnitUserCaptainBosun")));
        user->SetBattleWorld(&battle->world(), "player");
        return user;
    }
    // Every user to its spawn point; a sunk user comes back after one second.
    void Spawn(const std::vector<std::shared_ptr<BattleUserData>>& users)
    {
        // All the users are turned into ships of the same "player" side, so two users spawned
        // together are friends. The two frames at the end let the ships come into being before a
        // test asks for them.
        std::vector<WorldUnitUserData> ships;
        for (const auto& user : users)
            ships.push_back(user->ToWorldUnitUserData("player"));
        controller->ApplyUserDataToUserSpawnPoints(
            ships, WorldUnitUserSpawnRules{"PerkTest", eUserRespawnType::Countdown, 1.0f, 10.0f, 1.0f});
        battle->Frames(2);
    }
    // Searches the controller's current list, so the answer holds only while that ship lives.
    // After a respawn the user has another ship object and this must be called again. Null means
    // the user has no ship at the moment.
    WorldUnitUser* ShipOf(const BattleUserData& user) const
    {
        for (WorldUnitUser* ship : controller->userUnits())
            if (ship->userData().userId == user.userId())
                return ship;
        return nullptr;
    }
    // Throws on an unknown id so that the failure names it; a fatal assertion cannot be used in a
    // function that returns a value. The reference outlives the local pointer because the perk
    // definitions hold the perk too.
    static const PerkData& Perk(const std::string& id)
    {
        std::shared_ptr<const PerkData> perk = PerkDefs::instance()->GetPerkData(id);
        if (perk == nullptr)
            throw std::runtime_error("no perk " + id);
        return *perk;
    }
    // The pick is granted before the perk is taken, the same order as when a player earns a pick
    // and taps an entry. The new perk lands at the end of the user's active perks, where the tests
    // fetch it with back().
    static void Pick(BattleUserData& user, const std::string& id)
    {
        user.IncrementPerkSelectableCount();
        user.TryAddActivePerk(Perk(id), true);
    }
    // The value with the perks' modifiers worked in; BaseSpeed reads the same stat without them.
    static float Speed(WorldUnitUser& ship)
    {
        return ship.base()->movement()->movementStatCalculator().speedValue().calculatedValue();
    }
    static float BaseSpeed(WorldUnitUser& ship)
    {
        return ship.base()->movement()->movementStatCalculator().speedValue().value();
    }
    // Reads the first projectile trigger under the weapon as a sample for the weapon. With no
    // trigger it gives 0, and two such zeros would compare equal, so callers first check that the
    // damage is above zero.
    static float ProjectileDamage(WorldUnitUser& ship)
    {
        std::vector<WorldUnitAttackTriggerProjectile*> triggers;
        ship.weapon()->gameObject().GetComponentsInChildren(triggers, true);
        return triggers.empty() ? 0.0f : triggers[0]->attackStatCalculator().damageOpponentValue().calculatedValue();
    }

    std::unique_ptr<BattleArenaWorld> battle;
    // Borrowed from the battle, which owns it; not to be used once the battle is reset.
    ScreenWorldUnitController* controller = nullptr;
};

TEST_F(PerkShipTest, AHealthPerkOnADamagedShipFillsItToTheNewMaximum)
{
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* ship = ShipOf(*user);
    ASSERT_NE(ship, nullptr);
    WorldUnitBaseHealth& health = *ship->base()->health();
    const float maxBefore = health.maxHp();
    // With a maximum of 100 this leaves 40. The perk then raises the maximum to 125 and the health
    // must be 125 as well, not 65 (the gain added on top) nor 50 (the old share kept).
    health.ApplyHealth(-maxBefore * 0.6f);
    ASSERT_LT(health.hp(), maxBefore);

    Pick(*user, "PerkIronHull"); // +25 %
    EXPECT_FLOAT_EQ(health.maxHp(), maxBefore * 1.25f);
    EXPECT_FLOAT_EQ(health.hp(), health.maxHp());
}

TEST_F(PerkShipTest, EachStatPerkChangesItsOwnStatAndDestroyGivesItBack)
{
    // One row for each stat a perk touches; a perk that changes two stats has two rows. The stat
    // text serves only the failure messages, while read fetches the value that is compared.
    struct Case
    {
        const char* perkId;
        const char* stat;
        std::function<float(WorldUnitUser&)> read;
        float factor;
    };
    const std::vector<Case> cases = {
        {"PerkRapidFire", "rate of fire", [](WorldUnitUser& s) { return s.weapon()->rateOfFire().calculatedValue(); },
         0.85f},
        {"PerkRapidFire", "reload rate",
         [](WorldUnitUser& s) { return s.weapon()->reloader()->reloadRate().calculatedValue(); }, 0.85f},
        {"PerkStartQuickReload", "reload rate",
         [](WorldUnitUser& s) { return s.weapon()->reloader()->reloadRate().calculatedValue(); }, 0.75f},
        {"PerkSeasonedCaptain", "recharge rate",
         [](WorldUnitUser& s) { return s.captain()->rechargeRate().calculatedValue(); }, 0.8f},
        {"PerkHeavyShot", "weapon damage", [](WorldUnitUser& s) { return ProjectileDamage(s); }, 1.2f},
        {"PerkSwiftSails", "acceleration",
         [](WorldUnitUser& s)
         { return s.base()->movement()->movementStatCalculator().accelerationValue().calculatedValue(); },
         1.15f},
    };
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* ship = ShipOf(*user);
    ASSERT_NE(ship, nullptr);
    // The row functions follow these pointers unchecked, so a ship without a reloader or captain
    // has to stop the test here.
    ASSERT_NE(ship->weapon()->reloader(), nullptr);
    ASSERT_NE(ship->captain(), nullptr);
    // A row picks its perk, checks the change, then destroys the perk and checks that the old
    // value is back. The clean-up matters to the next row: a "PerkRapidFire" left in place would
    // make the second one read 0.85 * 0.85 = 0.7225 of the plain reload rate.
    for (const Case& c : cases)
    {
        const float before = c.read(*ship);
        ASSERT_GT(before, 0.0f) << c.perkId << " " << c.stat;
        Pick(*user, c.perkId);
        // The tolerance scales with the stat, since the rows cover values of different sizes: a
        // damage of 2 must become 2.4, give or take 0.0002.
        EXPECT_NEAR(c.read(*ship), before * c.factor, 1e-4f * before) << c.perkId << " " << c.stat;
        user->activePerks().back()->Destroy();
        EXPECT_FLOAT_EQ(c.read(*ship), before) << c.perkId << " " << c.stat;
    }
}

TEST_F(PerkShipTest, PiercingMarksTheWeaponsProjectilesAndDestroyClearsTheMarks)
{
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* ship = ShipOf(*user);
    ASSERT_NE(ship, nullptr);
    std::vector<WorldUnitAttackTriggerProjectile*> triggers;
    ship->weapon()->gameObject().GetComponentsInChildren(triggers, true);
    // With no projectile triggers the loops below would pass without checking a thing. The
    // pointers are collected once, before the perk, so the test shows that existing projectiles
    // are marked and cleared in place.
    ASSERT_GE(triggers.size(), 1u);
    for (auto* trigger : triggers)
        ASSERT_FALSE(trigger->isPiercing());
    Pick(*user, "PerkPiercingShot");
    for (auto* trigger : triggers)
        EXPECT_TRUE(trigger->isPiercing());
    user->activePerks().back()->Destroy();
    for (auto* trigger : triggers)
        EXPECT_FALSE(trigger->isPiercing());
}

// Copies multiply, they do not add. With a base speed of 10 the hull's starting perk gives 11, two
// picks give 11 * 1.15 * 1.15 = 14.5475 where adding the bonuses would give 14.3, one pick gives
// 12.65 and none gives 11 again.
TEST_F(PerkShipTest, TwoCopiesOfAStatPerkStackAndComeOffOneAtATime)
{
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* ship = ShipOf(*user);
    ASSERT_NE(ship, nullptr);
    const float started = Speed(*ship); // with the hull's starting perk
    EXPECT_FLOAT_EQ(started, BaseSpeed(*ship) * 1.10f);

    Pick(*user, "PerkSwiftSails");
    Pick(*user, "PerkSwiftSails");
    EXPECT_EQ(user->GetActivePerkCountForId("PerkSwiftSails"), 2);
    EXPECT_NEAR(Speed(*ship), started * 1.15f * 1.15f, 1e-3f) << "the second copy counts";

    // Index 0 is the hull's starting perk, 1 and 2 are the two picks. The second removal still
    // uses index 2, so the test relies on a destroyed perk not shifting those behind it at once.
    user->activePerks()[1]->Destroy();
    EXPECT_NEAR(Speed(*ship), started * 1.15f, 1e-3f) << "removing one copy leaves the other";
    user->activePerks()[2]->Destroy();
    EXPECT_FLOAT_EQ(Speed(*ship), started);
}

TEST_F(PerkShipTest, AShipAfterARespawnGetsEveryPerkAgainAndTheWispsOrbitIt)
{
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* first = ShipOf(*user);
    ASSERT_NE(first, nullptr);
    Pick(*user, "PerkHeavyShot");
    Pick(*user, "PerkFireWisps");
    // Measured after the picks and before the ship sinks. The speed here already carries the
    // starting perk, so an equal speed on the new ship shows that this perk was applied again and
    // not twice.
    const float damage = ProjectileDamage(*first);
    const float speed = Speed(*first);
    ASSERT_GT(damage, 0.0f);

    // A raw pointer cannot tell whether its object still exists, while this reference turns empty
    // when the ship is destroyed. That is the proof that the ship found after the wait is a new
    // one.
    Ref<WorldUnitUser> firstRef(first);
    first->base()->health()->Kill();
    battle->Seconds(3.0f); // the countdown, then the spawn effect
    WorldUnitUser* second = ShipOf(*user);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(firstRef) << "the sunk ship is gone";

    EXPECT_FLOAT_EQ(Speed(*second), speed) << "the starting perk is applied again";
    EXPECT_FLOAT_EQ(ProjectileDamage(*second), damage);
    std::vector<WorldPerkFireWispUnitAttachment*> rings;
    // The perk stays with the user through the respawn, so its ring must be built anew under the
    // new ship, and once: a second ring would mean the perk was applied twice.
    second->gameObject().GetComponentsInChildren(rings, true);
    ASSERT_EQ(rings.size(), 1u) << "one ring on the new ship";
    const glm::quat before = rings[0]->transform().localRotation();
    battle->Frames(10);
    // The inverse of the old rotation times the new one is the turn made in between, so its angle
    // does not depend on how the ring stood at the start.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * rings[0]->transform().localRotation()));
    EXPECT_GT(turned, 1.0f) << "the ring turns";
    // A wisp still tied to the sunk ship would not know the new ship as its own.
    for (const auto& wisp : rings[0]->attackTriggerCollisions())
        EXPECT_EQ(wisp->ownTarget(), second->base()->target()) << "the wisps act for the new ship";
}

TEST_F(PerkShipTest, TheSpikedHullHurtsWhatItRamsButNeverItsOwnShipOrAFriend)
{
    auto player = MakeUser("player");
    auto ally = MakeUser("ally");
    Spawn({player, ally});
    WorldUnitUser* ship = ShipOf(*player);
    WorldUnitUser* friendShip = ShipOf(*ally);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(friendShip, nullptr);
    Pick(*player, "PerkSpikedHull");
    // The cast is to a reference, so a perk of another type throws here instead of giving a null
    // that would be used later.
    auto& spiked = dynamic_cast<WorldPerkSpikedHull&>(*player->activePerks().back());
    ASSERT_NE(spiked.attackTrigger(), nullptr);

    auto npcInfo = std::make_shared<UnitNpcInfo>(
        Json{{"id", "TestNpc"}, {"rateOfFire", 100.0}, {"worldTemplateReference", "World/Units/TestShipRed"}}
            .get<UnitNpcInfo>());
    // Just astern of the ship, clear of its ram at the bow, so only the spikes can hurt it.
    const glm::vec3 astern = ship->position() - ship->rotation() * glm::vec3(0.0f, 0.0f, 4.0f);
    WorldUnitNpc* npc = controller->CreateNpc(npcInfo, eUnitTargetGroup::Default, 1, astern, ship->rotation());
    ASSERT_NE(npc, nullptr);
    // The hull's own ram strikes too; the spikes' hits are the ones of their own damage.
    const float spikes = spiked.attackTrigger()->attackStatCalculator().damageOpponentValue().calculatedValue();
    int spikeHits = 0;
    // Damage arrives as a negative change, so with spikes of 20 the hit to count is exactly -20
    // and a ram of another strength is passed over. The counter is declared before the
    // subscription that writes to it, and the subscription has to be held while the frames run.
    auto hits = npc->base()->health()->hpChangedEvent().Subscribe([&](float, float, float change)
                                                                  { spikeHits += change == -spikes ? 1 : 0; });
    battle->Frames(6);
    EXPECT_EQ(spikeHits, 1) << "the ship's contact reached the spikes, once";

    // Read after the enemy's frames, so that whatever happened in them does not enter the
    // comparison.
    const float ownBefore = ship->base()->health()->hp();
    const float friendBefore = friendShip->base()->health()->hp();
    for (WorldUnitUser* other : {ship, friendShip})
    {
        // Hands the trigger a contact with each ship's own rigidbody directly, so neither ship has
        // to be steered into the spikes. The trigger must work out from the body alone that the
        // target is its own ship or a friend.
        Collision contact;
        contact.otherRigidbody = other->base()->movement()->rigidbody();
        spiked.attackTrigger()->CollisionEnterHandler(contact);
    }
    EXPECT_FLOAT_EQ(ship->base()->health()->hp(), ownBefore);
    EXPECT_FLOAT_EQ(friendShip->base()->health()->hp(), friendBefore);
}

TEST_F(PerkShipTest, FireWispsBurnAnEnemyBesideTheShip)
{
    auto user = MakeUser("player");
    Spawn({user});
    WorldUnitUser* ship = ShipOf(*user);
    ASSERT_NE(ship, nullptr);
    Pick(*user, "PerkFireWisps");
    auto& wisps = dynamic_cast<WorldPerkFireWisp&>(*user->activePerks().back());
    ASSERT_NE(wisps.attachment(), nullptr);
    ASSERT_FALSE(wisps.attachment()->attackTriggerCollisions().empty());
    // The wisps' damage after all modifiers, taken from the first one; it tells a burn from other
    // damage in the handler below.
    const float burn = wisps.attachment()
                           ->attackTriggerCollisions()[0]
                           ->attackStatCalculator()
                           .damageOpponentValue()
                           .calculatedValue();

    auto npcInfo = std::make_shared<UnitNpcInfo>(
        Json{{"id", "TestNpc"}, {"rateOfFire", 100.0}, {"worldTemplateReference", "World/Units/TestShipRed"}}
            .get<UnitNpcInfo>());
    // Abeam, clear of the hull and its ram, where the second wisp of the ring passes.
    const glm::vec3 abeam = ship->position() + ship->rotation() * glm::vec3(4.5f, 0.0f, -2.25f);
    WorldUnitNpc* npc = controller->CreateNpc(npcInfo, eUnitTargetGroup::Default, 1, abeam, ship->rotation());
    ASSERT_NE(npc, nullptr);
    int burns = 0;
    auto hits = npc->base()->health()->hpChangedEvent().Subscribe([&](float, float, float change)
                                                                  { burns += change == -burn ? 1 : 0; });
    battle->Frames(6);
    // At least one burn, not an exact number: the ring keeps turning during the frames, and how
    // often a wisp touches the enemy is not what is tested.
    EXPECT_GE(burns, 1);
}

TEST_F(PerkShipTest, TheBotNodeTakesThePerkLeftAndKeepsTheOtherPickOwed)
{
    auto bot = MakeUser("bot");
    Spawn({MakeUser("player"), bot});
    WorldUnitUser* ship = ShipOf(*bot);
    ASSERT_NE(ship, nullptr);
    const auto& perks = PerkDefs::instance()->perkDatas();
    // The one perk left below its maximum, and it may be held once: two owed picks can spend only one.
    const PerkData& left =
        **std::find_if(perks.begin(), perks.end(), [](const auto& p) { return p->activeMaxCount() == 1; });
    // Fills the other perks to their maximum, counting copies already held, such as the hull's
    // starting perk. These are added with false, so they do not count as selected and the final
    // count of 1 belongs to the node alone. The perk left out is recognised by its address.
    for (const auto& perk : perks)
        while (perk.get() != &left && bot->GetActivePerkCountForId(perk->id()) < perk->activeMaxCount())
            bot->TryAddActivePerk(*perk, false);
    bot->IncrementPerkSelectableCount();
    bot->IncrementPerkSelectableCount();

    // The node is given no link to the bot; its place under the ship's object is all that connects
    // them.
    auto* node =
        battle->world().CreateObject("SelectPerk", &ship->gameObject())->AddComponent<WorldUnitBaseAINodeSelectPerk>();
    EXPECT_EQ(node->Evaluate(), BehaviorTree::eNodeStatus::Success);
    // Of the two owed picks one buys the single copy, after which no perk is below its maximum, so
    // the count goes from 2 to 1 and no further.
    EXPECT_EQ(bot->GetActivePerkCountForId(left.id()), 1);
    EXPECT_EQ(bot->perkSelectableCount(), 1) << "the pick that cannot be spent stays owed";
    EXPECT_EQ(bot->perkActiveSelectedCount(), 1);
    EXPECT_EQ(node->Evaluate(), BehaviorTree::eNodeStatus::Success) << "nothing to spend is still Success";
}

} // namespace
} // namespace sf
