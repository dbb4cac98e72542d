/*
 * Fires real projectiles from barrels attached to ships and checks their flight, what they hit and
 * when they are removed, then checks the aiming formula on its own. A barrel part is built from
 * JSON, triggered once per shot, and its last projectile is followed through world steps of 0.02
 * seconds. A projectile may be destroyed during any step, so tests hold it through a Ref that
 * turns empty rather than through a bare pointer. The aiming cases need no arena and compare plain
 * numbers.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/units/TrajectoryMath.h"
#include "game/world/units/WorldUnitAttackProjectile.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sf
{
namespace
{

// Adds a configurable barrel and a way to record a shot's path to the arena fixture.
class WorldUnitProjectileTest : public WorldUnitArenaTest
{
protected:
    // A barrel on `ship`, `height` above the sea, raised by `pitch` degrees (negative is up).
    WorldUnitAttackTriggerProjectile* Barrel(WorldUnit& ship, float speed, const std::string& extra = "",
                                             float pitch = 0.0f, float height = 1.0f)
    {
        // Doubled braces are how fmt writes a single one. The extra text is pasted right after the
        // last field, so it must be empty or begin with a comma. Movement velocity is switched
        // off, which keeps the ship's own motion out of the shot's speed.
        GameObject* part = Part(fmt::format(R"({{"name": "Barrel", "position": [0, {}, 4], "rotation": [{}, 0, 0],
            "components": [{{"type": "WorldUnitAttackTriggerProjectile",
                "attackStatCalculator": {{"statData": "Units/Stats/WeaponCannonAttack"}}, "projectileSpeed": {},
                "useMovementVelocity": false{}}}]}})",
                                            height, pitch, speed, extra),
                                ship);
        return part->GetComponent<WorldUnitAttackTriggerProjectile>();
    }

    // Records the position after each step, so the first entry is one step past the launch and not
    // the muzzle itself. The path is shorter than the requested steps when the projectile is
    // removed, and the tests use its length to tell when that happened.
    std::vector<glm::vec3> Track(WorldUnitAttackProjectile* projectile, int steps)
    {
        std::vector<glm::vec3> path;
        Ref<WorldUnitAttackProjectile> live(projectile);
        for (int i = 0; i < steps && live; ++i)
        {
            // The step itself can remove the projectile, which is why the reference is tested
            // again before it is read.
            arena->world().Tick(0.02f);
            if (live)
                path.push_back(live->transform().position());
        }
        return path;
    }
};

TEST_F(WorldUnitProjectileTest, FlightRepeatsEachDisplacementAndBendsByGravityAfterItsDelay)
{
    WorldUnitNpc* ship = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 180.0f);
    // A delay of 0.1 seconds is five steps of 0.02, and the height of 5 keeps the shot above the
    // sea while its fall is measured.
    WorldUnitAttackTriggerProjectile* barrel =
        Barrel(*ship, 50.0f, R"(, "useGravity": true, "gravityDelay": 0.1)", 0.0f, 5.0f);
    barrel->TryTrigger();
    const std::vector<glm::vec3> path = Track(barrel->lastProjectile(), 12);
    // Must hold before the path is indexed below.
    ASSERT_GE(path.size(), 10u);
    const float g = arena->physics().gravity().y;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        const glm::vec3 step = path[i] - path[i - 1];
        EXPECT_NEAR(std::hypot(step.x, step.z), 1.0f, 1e-3f) << "50 units per second is 1 per step";
    }
    // Level flight for five steps, then the drop grows by g × 0.0004 every step.
    EXPECT_NEAR(path[3].y, path[0].y, 1e-4f);
    // Compares the drop of one step with the drop of the step before. Gravity adds g × 0.02 to the
    // speed per step, and that speed acts for another 0.02, hence 0.0004. Starting at 6, the first
    // comparison uses entries 4 to 6, which lie after the delay.
    for (std::size_t i = 6; i < path.size(); ++i)
        EXPECT_NEAR((path[i].y - path[i - 1].y) - (path[i - 1].y - path[i - 2].y), g * 0.0004f, 1e-4f);
}

TEST_F(WorldUnitProjectileTest, SpreadIsReproducibleForASeed)
{
    // Reseeds, then fires three shots from a new ship at the same place, so the seed is the only
    // thing that differs between runs.
    auto endPoints = [this](std::uint64_t seed)
    {
        arena->random() = Random(seed);
        WorldUnitNpc* ship = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 180.0f);
        WorldUnitAttackTriggerProjectile* barrel = Barrel(*ship, 30.0f, R"(, "maxRandomAngle": 20)");
        // The ship faces along -z, so a random sideways angle shows up in x.
        std::vector<float> xs;
        for (int shot = 0; shot < 3; ++shot)
        {
            barrel->TryTrigger();
            xs.push_back(Track(barrel->lastProjectile(), 5).back().x);
        }
        // Gone before the next ship takes its place, or the two hulls would shove each other apart.
        ship->gameObject().Destroy();
        arena->world().Tick(0.02f);
        return xs;
    };
    const std::vector<float> first = endPoints(99);
    // Exact equality is intended: the same seed must give the same values to the last bit. The
    // other seed proves that the spread is there at all.
    EXPECT_EQ(first, endPoints(99));
    EXPECT_NE(first, endPoints(100));
}

// The upward part of the launch is dropped and the rest is not scaled back up. At 50 units per
// second a step is 1 unit, so the flattened step is cos 30, about 0.866.
TEST_F(WorldUnitProjectileTest, ALaunchRaisedThirtyDegreesFliesAtCosThirtyOfItsSpeed)
{
    WorldUnitNpc* ship = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 180.0f);
    WorldUnitAttackTriggerProjectile* barrel = Barrel(*ship, 50.0f, "", -30.0f, 3.0f);
    barrel->TryTrigger();
    const std::vector<glm::vec3> path = Track(barrel->lastProjectile(), 3);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(glm::distance(path[2], path[1]), std::cos(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(path[2].y, path[1].y, 1e-5f) << "flattened onto the sea plane";
}

TEST_F(WorldUnitProjectileTest, PassesThroughAFriendAndHitsTheEnemyBehind)
{
    // Facing +x, with the friend 10 units ahead and the enemy 20. One second at 40 units per
    // second is enough to pass both.
    WorldUnitNpc* shooter = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 90.0f);
    WorldUnitNpc* friendShip = Ship({-50.0f, 0.0f, -60.0f});
    WorldUnitNpc* enemy = Ship({-40.0f, 0.0f, -60.0f}, eUnitTargetGroup::User);
    WorldUnitAttackTriggerProjectile* barrel = Barrel(*shooter, 40.0f);
    barrel->TryTrigger();
    Ref<WorldUnitAttackProjectile> projectile(barrel->lastProjectile());
    arena->Seconds(1.0f);
    // Cannon level 1: 40.
    EXPECT_FLOAT_EQ(Hp(friendShip), 120.0f);
    // The ships start with 120 hit points, so one hit of 40 leaves 80.
    EXPECT_FLOAT_EQ(Hp(enemy), 80.0f);
    EXPECT_FALSE(projectile) << "a plain shot is spent on its first hit";
}

TEST_F(WorldUnitProjectileTest, PiercingShotHitsEveryEnemyOnItsPathAndLandBurstsIt)
{
    // Both in line with the island ahead of the shooter.
    WorldUnitNpc* shooter = Ship({0.0f, 0.0f, -10.0f});
    WorldUnitNpc* first = Ship({0.0f, 0.0f, 0.0f}, eUnitTargetGroup::User, 90.0f);
    WorldUnitNpc* second = Ship({0.0f, 0.0f, 10.0f}, eUnitTargetGroup::User, 90.0f);
    WorldUnitAttackTriggerProjectile* barrel = Barrel(*shooter, 40.0f, R"(, "isPiercing": true)");
    barrel->TryTrigger();
    Ref<WorldUnitAttackProjectile> projectile(barrel->lastProjectile());
    // Half a second carries the shot 20 units, from about z = -6 to z = 14. That is past the
    // second ship at 10 but still short of the island.
    arena->Seconds(0.5f);
    EXPECT_FLOAT_EQ(Hp(first), 80.0f);
    EXPECT_FLOAT_EQ(Hp(second), 80.0f);
    EXPECT_TRUE(projectile) << "still flying toward the island";
    arena->Seconds(0.5f);
    EXPECT_FALSE(projectile) << "land bursts piercing shots too";
}

TEST_F(WorldUnitProjectileTest, ShotOfAShipSinceRemovedStillDamages)
{
    WorldUnitNpc* shooter = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 90.0f);
    WorldUnitNpc* enemy = Ship({-45.0f, 0.0f, -60.0f}, eUnitTargetGroup::User);
    WorldUnitAttackTriggerProjectile* barrel = Barrel(*shooter, 40.0f);
    barrel->TryTrigger();
    // Destroyed straight after firing, so the shot has to settle friend or foe without its
    // shooter.
    shooter->gameObject().Destroy();
    arena->Seconds(1.0f);
    EXPECT_FLOAT_EQ(Hp(enemy), 80.0f);
}

TEST_F(WorldUnitProjectileTest, RemovedAtItsDistanceOrBelowTheSea)
{
    WorldUnitNpc* ship = Ship({-60.0f, 0.0f, -60.0f}, eUnitTargetGroup::Default, 180.0f);
    // The cannonball's template limits it to 60 units.
    WorldUnitAttackTriggerProjectile* level = Barrel(*ship, 50.0f);
    level->TryTrigger();
    // At 1 unit per step a limit of 60 units allows about 60 entries, with one to spare. Without
    // the limit, all 100 steps would be recorded.
    EXPECT_LE(Track(level->lastProjectile(), 100).size(), 61u);
    // At 5 units per second, 30 steps cover only 3 units. The distance limit therefore cannot be
    // what removes this shot; falling from 0.5 above the sea is.
    WorldUnitAttackTriggerProjectile* falling = Barrel(*ship, 5.0f, R"(, "useGravity": true)", 0.0f, 0.5f);
    falling->TryTrigger();
    EXPECT_LT(Track(falling->lastProjectile(), 100).size(), 30u);
}

// One aiming problem with the shooter at the origin. The expected velocity is compared even when
// valid is false, since the answer must still be usable then. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct AimCase
{
    const char* name;
    float speed;
    glm::vec3 target;
    glm::vec3 velocity;
    bool valid;
    glm::vec3 expected;
};

class PredictiveAimTest : public ::testing::TestWithParam<AimCase>
{
};

TEST_P(PredictiveAimTest, Solves)
{
    const AimCase& c = GetParam();
    const auto result = TrajectoryMath::PredictiveAim({0.0f, 0.0f, 0.0f}, c.speed, c.target, c.velocity);
    EXPECT_EQ(result.valid, c.valid);
    EXPECT_FALSE(std::isnan(result.velocity.x) || std::isnan(result.velocity.y) || std::isnan(result.velocity.z));
    EXPECT_NEAR(result.velocity.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(result.velocity.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(result.velocity.z, c.expected.z, 1e-3f);
}

// In Climbing, 1 of the shot's speed of 10 goes upward, which leaves sqrt(100 - 1), about 9.95, to
// go forward. In Outrun the target is at z = 28 after one second, and only the direction to it is
// kept, scaled to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PredictiveAimTest,
    ::testing::Values(
        // Arrives in d / s.
        AimCase{"Stationary", 10.0f, {0, 0, 20}, {0, 0, 0}, true, {0, 0, 10}},
        // Running away faster than the shot: toward where it is in one second, at the shot's speed.
        AimCase{"Outrun", 5.0f, {0, 0, 20}, {0, 0, 8}, false, {0, 0, 5}},
        // Crossing: meets it at (6 t, 0, 8) with |v| = 10, t = 1.
        AimCase{"Crossing", 10.0f, {0, 0, 8}, {6, 0, 0}, true, {6, 0, 8}},
        // Its vertical velocity passes into the answer.
        AimCase{"Climbing", 10.0f, {0, 0, 20}, {0, 1, 0}, true, {0, 1, 9.95f}},
        // A shot that does not move has no solution, and never NaN.
        AimCase{"ZeroSpeed", 0.0f, {0, 0, 20}, {0, 0, 0}, false, {0, 0, 0}},
        AimCase{"ZeroSpeedStill", 0.0f, {0, 0, 0}, {0, 0, 0}, false, {0, 0, 0}},
        // A target at the muzzle: no time to intercept.
        AimCase{"AtMuzzle", 10.0f, {0, 0, 0}, {0, 0, 0}, false, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sf
