/*
 * Checks the timing of weapons frame by frame: firing, reloading, empty warnings, timeline
 * markers, AI presses and turret turning. Gun() builds a weapon on a ship with a rate of fire of
 * 0.5 s and, if asked, a reloader. Run() then ticks the world and notes the frame numbers in which
 * ammunition fell, while a subscription notes the warnings against the same counter. Calling
 * SetActive fires at once, before a tick, so that first shot is not among the frames Run()
 * records.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponAIInput.h"
#include "game/world/units/WorldUnitWeaponAimer.h"
#include "game/world/units/WorldUnitWeaponReloader.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <vector>

namespace sf
{
namespace
{

// A frame of 1/64 s keeps every countdown exact in floats.
constexpr float kFrame = 1.0f / 64.0f;

class WorldUnitWeaponTest : public WorldUnitArenaTest
{
protected:
    // Without a reloader the weapon has no ammunition to run out of and fires on its rate alone.
    // The warning subscription is in place before starts run and before a test makes the weapon
    // active.
    WorldUnitWeapon* Gun(WorldUnit& ship, bool withReloader)
    {
        std::string components = R"({"type": "WorldUnitWeapon"},
            {"type": "TimelineDirector", "timeline": "World/Timelines/CannonVolley"})";
        if (withReloader)
            components += R"(, {"type": "WorldUnitWeaponReloader"})";
        GameObject* part = Part(R"({"name": "Gun", "position": [0, 1, 0], "components": [)" + components + R"(],
            "children": [{"name": "Barrel", "position": [0, 0, 3], "components": [
                {"type": "WorldUnitAttackTriggerProjectile", "attackStatCalculator": {"statData": "Units/Stats/WeaponCannonAttack"},
                 "projectileSpeed": 30, "useMovementVelocity": false}]}]})",
                                ship);
        auto* gun = part->GetComponent<WorldUnitWeapon>();
        gun->SetUp(eWorldUnitControlType::None, 1, 0.5f);
        noAmmoConnection = gun->activeNoAmmoEvent().Subscribe([this] { noAmmoFrames.push_back(frame); });
        arena->world().RunPendingStarts();
        return gun;
    }

    // Runs frames, recording each frame in which the weapon used ammunition.
    void Run(WorldUnitWeaponReloader& reloader, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Counted up before the tick, so that a warning raised during the tick gets the same
            // number as the shot that caused it.
            ++frame;
            const float before = reloader.ammoCount();
            arena->world().Tick(kFrame);
            // A shot shows as a fall in ammunition over the tick. This works even when the last
            // bit of a reload and the shot share a tick: at frame 128 below, the count goes from
            // 63/64 to 0.
            if (reloader.ammoCount() < before)
                firedFrames.push_back(frame);
        }
    }

    int frame = 0;
    std::vector<int> firedFrames;
    std::vector<int> noAmmoFrames;
    ScopedConnection noAmmoConnection;
};

TEST_F(WorldUnitWeaponTest, HeldWeaponFiresReloadsAfterTheDepleteDelayAndFiresAgain)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitWeapon* gun = Gun(*ship, true);
    WorldUnitWeaponReloader* reloader = gun->reloader();
    ASSERT_NE(reloader, nullptr);
    // Two shots, one second per shot back, half a second before reloading starts.
    reloader->SetReloadValues(2, 1.0f, 0.5f);
    gun->SetActive();
    EXPECT_FLOAT_EQ(reloader->ammoCount(), 1.0f) << "fires at once";
    Run(*reloader, 200);
    // Rate of fire 0.5 s = 32 frames; emptied at frame 32; 32 frames of delay, then 64 of reloading.
    EXPECT_EQ(firedFrames, (std::vector<int>{32, 128}));
    // Each firing that empties a weapon of more than one shot warns.
    EXPECT_EQ(noAmmoFrames, (std::vector<int>{32, 128}));
}

TEST_F(WorldUnitWeaponTest, ReleasedWeaponReloadsWithoutDelay)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitWeapon* gun = Gun(*ship, true);
    WorldUnitWeaponReloader* reloader = gun->reloader();
    reloader->SetReloadValues(3, 1.0f, 0.5f);
    gun->SetActive();
    Run(*reloader, 32);
    gun->SetInactive();
    ASSERT_FLOAT_EQ(reloader->ammoCount(), 1.0f);
    Run(*reloader, 32);
    // Half a second at one shot per second adds 0.5 to the 1 left. Had the 0.5 s delay applied,
    // the count would still be 1. The 200 frames after that are over 3 s, more than the 1.5 s
    // needed, so they also show that the count stops at 3.
    EXPECT_FLOAT_EQ(reloader->ammoCount(), 1.5f);
    Run(*reloader, 200);
    EXPECT_FLOAT_EQ(reloader->ammoCount(), 3.0f);
}

TEST_F(WorldUnitWeaponTest, SingleShotWeaponWarnsOnlyWhenMadeActiveEmpty)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitWeapon* gun = Gun(*ship, true);
    WorldUnitWeaponReloader* reloader = gun->reloader();
    reloader->SetReloadValues(1, 1.0f, 0.5f);
    gun->SetActive();
    EXPECT_FLOAT_EQ(reloader->ammoCount(), 0.0f);
    EXPECT_TRUE(noAmmoFrames.empty());
    // No tick runs between these two calls, so nothing reloads and the weapon is still empty when
    // made active again.
    gun->SetInactive();
    gun->SetActive();
    EXPECT_EQ(noAmmoFrames.size(), 1u);
}

TEST_F(WorldUnitWeaponTest, FiringSequenceLaunchesFromTheNamedTriggerAndRateOfFirePerksApplyFromTheNextFiring)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitWeapon* gun = Gun(*ship, false);
    auto* barrel = gun->gameObject().FindDescendant("Barrel")->GetComponent<WorldUnitAttackTriggerProjectile>();
    gun->SetActive();
    arena->world().Tick(kFrame);
    EXPECT_EQ(barrel->triggerCount(), 1) << "the marker at 0 fires on the first frame";
    auto halve = std::make_shared<StatValueModifierFloatData>(
        Json::parse(R"({"modifierType": "Multiply", "valueType": "Value", "value": 0.5})")
            .get<StatValueModifierFloatData>());
    // Halves the time between firings from 32 frames to 16, but the countdown already running
    // keeps its 32. After 33 ticks there are 2 firings; had the running countdown been shortened
    // too, there would be 3. The next one follows 16 frames later.
    gun->rateOfFire().AddModifierData(halve);
    for (int i = 0; i < 32; ++i)
        arena->world().Tick(kFrame);
    EXPECT_EQ(barrel->triggerCount(), 2);
    for (int i = 0; i < 16; ++i)
        arena->world().Tick(kFrame);
    EXPECT_EQ(barrel->triggerCount(), 3);
}

TEST_F(WorldUnitWeaponTest, SequenceMarkersFireTriggersBelowTheirLimitAndPauseAndResumeTheNamedAimers)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    GameObject* part =
        Part(R"({"name": "Gun", "components": [{"type": "WorldUnitWeapon"}, {"type": "TimelineDirector"}],
        "children": [{"name": "Turret", "components": [{"type": "WorldUnitWeaponAimer"}]},
                     {"name": "Barrel", "components": [{"type": "WorldUnitAttackTriggerProjectile",
                      "attackStatCalculator": {"statData": "Units/Stats/WeaponCannonAttack"}, "maxTriggerCount": 1,
                      "projectileSpeed": 30, "useMovementVelocity": false}]}]})",
             *ship);
    auto* gun = part->GetComponent<WorldUnitWeapon>();
    // The JSON gives the director no timeline, so this one is set before the weapon is. Markers
    // find their triggers and aimers by object name, here "Barrel" and "Turret".
    gun->director()->SetTimeline(std::make_shared<const TimelineAsset>(
        TimelineAsset::FromJson(Json::parse(R"({"duration": 0.25, "tracks": [{"markers": [
            {"time": 0, "name": "TimelineWeaponTriggerMarker", "_weaponTriggers": ["Barrel"]},
            {"time": 0, "name": "TimelineWeaponAimerPauseMarker", "_isPaused": true, "_weaponAimers": ["Turret"]},
            {"time": 0.125, "name": "TimelineWeaponAimerPauseMarker", "_isPaused": false, "_weaponAimers": ["Turret"]}]}]})"),
                                "Volley.json")));
    gun->SetUp(eWorldUnitControlType::None, 1, 0.5f);
    arena->world().RunPendingStarts();
    auto* barrel = part->FindDescendant("Barrel")->GetComponent<WorldUnitAttackTriggerProjectile>();
    auto* turret = part->FindDescendant("Turret")->GetComponent<WorldUnitWeaponAimer>();
    gun->SetActive();
    arena->world().Tick(kFrame);
    EXPECT_EQ(barrel->triggerCount(), 1);
    EXPECT_TRUE(turret->isPaused());
    // 1 + 10 = 11 frames, past the resume marker at 0.125 s, which is frame 8.
    for (int i = 0; i < 10; ++i)
        arena->world().Tick(kFrame);
    EXPECT_FALSE(turret->isPaused()) << "resumed by the second marker";
    // The second firing, half a second in.
    for (int i = 0; i < 21; ++i)
        arena->world().Tick(kFrame);
    // 11 + 21 = 32 frames is 0.5 s, when the sequence starts over. The barrel's limit of 1 blocks
    // its shot, while the pause marker at 0 acts again.
    EXPECT_EQ(barrel->triggerCount(), 1) << "a trigger at its maximum fires nothing more";
    EXPECT_TRUE(turret->isPaused()) << "the sequence itself replayed";
}

TEST_F(WorldUnitWeaponTest, AIInputWithNoHoldPressesAndReleasesAtOnceThenWaitsItsCooldown)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-20.0f, 0.0f, -40.0f}, eUnitTargetGroup::User);
    GameObject* part = Part(
        R"({"name": "AIInput", "components": [{"type": "WorldUnitWeaponAIInput", "autoAimHoldDuration": 0}]})", *ship);
    auto* input = part->GetComponent<WorldUnitWeaponAIInput>();
    input->SetTarget(enemy);
    EXPECT_FALSE(input->isAutoAimPressed());
    // No tick has run: the press and release happen inside SetTarget, which leaves only the
    // cooldown to see.
    EXPECT_FLOAT_EQ(input->autoAimCountdown(), 1.0f);
    input->ClearTarget();
    EXPECT_FLOAT_EQ(input->autoAimCountdown(), 0.0f) << "a new target is pressed at once";
}

TEST_F(WorldUnitWeaponTest, AimerStartsFacingTheTemplateAndTurnsAtItsRateTowardATarget)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-20.0f, 0.0f, -40.0f}, eUnitTargetGroup::User);
    WorldUnitWeaponAimer* aimer = ship->weapon()->aimers().front().Get();
    arena->world().Tick(0.02f);
    EXPECT_NEAR(math::Angle(aimer->transform().rotation(), ship->rotation()), 0.0f, 0.1f);
    aimer->SetTarget(enemy);
    arena->world().Tick(0.02f);
    // 180 degrees per second over one 0.02 s step.
    EXPECT_NEAR(math::Angle(aimer->transform().rotation(), ship->rotation()), 3.6f, 0.05f);
    // At 180 degrees per second, one second is enough for the widest turn there can be, so the
    // aimer must have arrived.
    arena->Seconds(1.0f);
    glm::vec3 toEnemy = enemy->position() - aimer->transform().position();
    // Height is dropped because only the yaw is compared.
    toEnemy.y = 0.0f;
    EXPECT_NEAR(math::ToEuler(aimer->transform().rotation()).y, math::YawOf(toEnemy), 0.1f);
}

} // namespace
} // namespace sf
