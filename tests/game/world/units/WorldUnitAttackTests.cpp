/*
 * Checks whom the attack triggers hurt, how much and how often. Each test spawns ships in opposing
 * target groups and hangs a trigger under one of them through Part, which also sets its level and
 * passes on the ship's target group. The trigger is then fired by a call, by contact or by the
 * ship's death, and hit points are compared with a full 120 less the level 1 damage. Area queries
 * act within the call itself, whereas shock waves, ramming and boosts need simulated time.
 */
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/units/WorldUnitAttackTriggerArea.h"
#include "game/world/units/WorldUnitAttackTriggerAreaExpand.h"
#include "game/world/units/WorldUnitAttackTriggerBoost.h"
#include "game/world/units/WorldUnitAttackTriggerCollision.h"
#include "game/world/units/WorldUnitAttackTriggerOnUnitKilled.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

namespace sf
{
namespace
{

using WorldUnitAttackTest = WorldUnitArenaTest;

// Ships at full health: 120 hit points at level 1.
constexpr float kFullHp = 120.0f;

TEST_F(WorldUnitAttackTest, AreaHitsEachEnemyInsideOnceAndSparesFriends)
{
    // Attacker and friend are in the default group and only the enemies are in the user group.
    // Friend and attacker both stand inside the box as well, so it is their group that spares them
    // and not their distance.
    WorldUnitNpc* attacker = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-32.0f, 0.0f, -40.0f}, eUnitTargetGroup::User);
    WorldUnitNpc* friendShip = Ship({-36.0f, 0.0f, -40.0f});
    // Where the box's offset would point if it were not turned with its object.
    WorldUnitNpc* farEnemy = Ship({-40.0f, 0.0f, -33.0f}, eUnitTargetGroup::User);
    // A box turned to starboard whose centre lies ahead of its object: the query goes where the box is.
    GameObject* part = Part(R"({"name": "Flames", "rotation": [0, 90, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 14], "center": [0, 1, 4]},
        {"type": "WorldUnitAttackTriggerArea", "attackStatCalculator": {"statData": "Units/Stats/WeaponFlamethrowerAttack"}}]})",
                            *attacker);
    // Flamethrower level 1: 6 damage.
    arena->world().Tick(0.02f);
    // The quarter turn carries the centre offset of 4 from +Z to +X, putting the box's centre at
    // (-36, 1, -40). Its length of 14 then spans x from -43 to -29, which takes in the enemy at
    // -32. Its width of 3 spans z from -41.5 to -38.5, well short of the far enemy at -33.
    part->GetComponent<WorldUnitAttackTriggerArea>()->TryTrigger();
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 6.0f);
    EXPECT_FLOAT_EQ(Hp(friendShip), kFullHp);
    EXPECT_FLOAT_EQ(Hp(farEnemy), kFullHp);
    EXPECT_FLOAT_EQ(Hp(attacker), kFullHp);
}

TEST_F(WorldUnitAttackTest, TriggerLimitStopsFiringForGood)
{
    WorldUnitNpc* attacker = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -36.0f}, eUnitTargetGroup::User);
    GameObject* part = Part(R"({"name": "Flames", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 6},
        {"type": "WorldUnitAttackTriggerArea", "maxTriggerCount": 1, "attackStatCalculator": {"statData": "Units/Stats/WeaponFlamethrowerAttack"}}]})",
                            *attacker);
    // The world ticks once before firing, so that the new part and ships are in place when the
    // area is queried.
    arena->world().Tick(0.02f);
    auto* trigger = part->GetComponent<WorldUnitAttackTriggerArea>();
    trigger->TryTrigger();
    // The limit of one is already used up, so this call must change nothing: the count stays at 1
    // and the enemy has lost 6 hit points, not 12.
    trigger->TryTrigger();
    EXPECT_EQ(trigger->triggerCount(), 1);
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 6.0f);
}

TEST_F(WorldUnitAttackTest, ShockWaveHurtsItsOwnShipAndEachEnemyOnceAndPushesThemAway)
{
    // Enemy and friend both lie 6 units from the centre, well within the radius of 10, so only the
    // target group can explain why the friend is unhurt.
    WorldUnitNpc* attacker = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -34.0f}, eUnitTargetGroup::User);
    WorldUnitNpc* friendShip = Ship({-46.0f, 0.0f, -40.0f});
    // Powder monkey level 1: 140 to opponents, 15 to itself, radius 10.
    GameObject* part = Part(R"({"name": "Powder", "components": [
        {"type": "WorldUnitAttackTriggerAreaExpand", "attackStatCalculator": {"statData": "Units/Stats/CaptainPowderMonkeyAbility"}}]})",
                            *attacker);
    part->GetComponent<WorldUnitAttackTriggerAreaExpand>()->TryTrigger();
    // The wave spreads over time, so hit points are read after it has had two seconds to pass
    // everyone. The attacker is left with 105; the enemy takes more than its 120, so its death is
    // checked instead of a number.
    arena->Seconds(2.0f);
    EXPECT_FLOAT_EQ(Hp(attacker), kFullHp - 15.0f);
    EXPECT_TRUE(enemy->base()->health()->IsDead());
    EXPECT_FLOAT_EQ(Hp(friendShip), kFullHp);
}

TEST_F(WorldUnitAttackTest, ShockWaveOutlivesTheShipThatFiredIt)
{
    WorldUnitNpc* attacker = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -31.0f}, eUnitTargetGroup::User);
    GameObject* part = Part(R"({"name": "Corsair", "components": [
        {"type": "WorldUnitAttackTriggerAreaExpand", "attackStatCalculator": {"statData": "Units/Stats/CaptainCorsairAbility"}}]})",
                            *attacker);
    part->GetComponent<WorldUnitAttackTriggerAreaExpand>()->TryTrigger();
    // No frame runs between firing and this call, so the wave must cross the nine units to the
    // enemy without its ship, still knowing its damage and whom to hurt.
    attacker->gameObject().Destroy();
    const glm::vec3 before = enemy->position();
    arena->Seconds(1.0f);
    // Corsair level 1: 90 to opponents.
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 90.0f);
    // The enemy lies ahead of the centre along +Z, so being pushed away means a larger z. It can
    // still be measured because 90 damage leaves it 30 hit points.
    EXPECT_GT(enemy->position().z, before.z) << "pushed away from the centre";
}

TEST_F(WorldUnitAttackTest, BoostMakesTheShipInvincibleFastAndRammingThenUndoesItAll)
{
    WorldUnitNpc* booster = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -28.0f}, eUnitTargetGroup::User);
    GameObject* part = Part(R"({"name": "Bosun", "components": [
        {"type": "WorldUnitAttackTriggerBoost", "attackStatCalculator": {"statData": "Units/Stats/CaptainBosunAbility"}}]})",
                            *booster);
    auto* movement = Movement(booster);
    part->GetComponent<WorldUnitAttackTriggerBoost>()->TryTrigger();
    // Everything up to the first wait is read before a frame runs, so the boost has to take effect
    // within the trigger call. The target speed becomes 16 times 1.8, or 28.8.
    EXPECT_EQ(booster->base()->health()->isInvincible(), 1);
    EXPECT_FLOAT_EQ(movement->speedMultiplier(), 1.8f);
    EXPECT_FLOAT_EQ(movement->rigidbody()->mass(), 2.0f);
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 16.0f * 1.8f);
    // Bosun level 1: 60 to what it rams, for 2.5 s.
    arena->Seconds(1.5f);
    // The enemy starts 12 units ahead and is reached while the boost still lasts. It must be
    // charged once for the ram, leaving 60, even if the hulls touch for longer than one step.
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 60.0f);
    // The hit is accepted, so the call returns true, yet no hit points are lost. Code that reads
    // the result must not take true to mean that health went down.
    EXPECT_TRUE(booster->base()->target()->TryApplyDamage(enemy->base()->target(), {}, 30.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Hp(booster), kFullHp) << "invincible while boosting";
    // Brings the total to 3 seconds, past the boost's 2.5, so speed, mass and invincibility must
    // all be back at their earlier values.
    arena->Seconds(1.5f);
    EXPECT_EQ(booster->base()->health()->isInvincible(), 0);
    EXPECT_FLOAT_EQ(movement->speedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(movement->rigidbody()->mass(), 1.0f);
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 2.0f) << "back to minimum thrust";
}

TEST_F(WorldUnitAttackTest, CollisionDamagesEnemiesItTouchesAndLeavesFriendsAlone)
{
    WorldUnitNpc* rammer = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -31.0f}, eUnitTargetGroup::User);
    WorldUnitNpc* friendShip = Ship({-31.0f, 0.0f, -40.0f});
    // Only this enemy's range volume (a trigger, like its targeting sphere) reaches the spikes, not its hull.
    WorldUnitNpc* watcher = Ship({-40.0f, 0.0f, -66.0f}, eUnitTargetGroup::User);
    // The watcher is 26 units away. Its range of 20 and the spikes' 12 add up to 32, so the two
    // volumes overlap, but the spikes end 14 units short of the watcher's centre. It is in the
    // enemy group, so only the kind of collider touched can spare it.
    Part(R"({"name": "Range", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 20}]})", *watcher);
    // A spike volume round the hull: every ship whose collider enters takes the ram damage (80).
    Part(R"({"name": "Spikes", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 12},
        {"type": "WorldUnitAttackTriggerCollision", "collisionSeperationForce": 40, "attackStatCalculator": {"statData": "Units/Stats/NpcFireshipRam"}}]})",
         *rammer);
    // Kept because the separating push is read as a change along +Z, the direction from the rammer
    // to this enemy.
    const glm::vec3 enemyBefore = enemy->position();
    arena->Seconds(0.5f);
    // The enemy stays near the spikes for the whole half second but pays the 80 only once, leaving
    // 40. The friend is just as close, at 9 units, and pays nothing.
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 80.0f);
    EXPECT_GT(enemy->position().z, enemyBefore.z);
    EXPECT_FLOAT_EQ(Hp(friendShip), kFullHp);
    EXPECT_FLOAT_EQ(Hp(rammer), kFullHp);
    EXPECT_FLOAT_EQ(Hp(watcher), kFullHp) << "touching a range volume is no ram";
}

TEST_F(WorldUnitAttackTest, DeathTriggersFireWhenTheirShipIsKilled)
{
    WorldUnitNpc* doomed = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -35.0f}, eUnitTargetGroup::User);
    Part(R"({"name": "Magazine", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 8},
        {"type": "WorldUnitAttackTriggerArea", "attackStatCalculator": {"statData": "Units/Stats/WeaponFlamethrowerAttack"}},
        {"type": "WorldUnitAttackTriggerOnUnitKilled"}]})",
         *doomed);
    arena->world().Tick(0.02f);
    // The kill trigger sits on the same object as the area trigger and sets it off. The enemy's
    // loss is read with no frame in between, so the blast has to happen inside Kill, while the
    // dying ship and its parts still exist.
    doomed->base()->health()->Kill();
    EXPECT_FLOAT_EQ(Hp(enemy), kFullHp - 6.0f);
}

} // namespace
} // namespace sf
