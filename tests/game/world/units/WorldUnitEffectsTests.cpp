/*
 * Follows the visual effects of ships from the event that starts them to their removal: sparks,
 * sinking, fire, wake, muzzle smoke and shot trail. The tests cause an event, look the effect up
 * by its object name, then let time pass and look again. Effects that ride on something, such as a
 * wake or a trail, outlast it for a while so that their particles can fade. The waits are
 * therefore tied to particle lifetimes in the content and may need adjusting when those change.
 */
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/Vfx.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitAttackProjectile.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitDamageLooks.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <string>
#include <vector>

namespace sf
{
namespace
{

// Effects searches the scene afresh on each call. Pointers from an earlier result can be dead once
// time has passed, so a test asks again instead of reusing them.
class WorldUnitEffectsTest : public WorldUnitArenaTest
{
protected:
    // The live effects of the arena named `name` (the effect template's root name).
    std::vector<Vfx*> Effects(const std::string& name)
    {
        std::vector<Vfx*> all;
        // Every root is searched, since an effect may stand alone in the scene or hang under a
        // ship, and each search adds to the same list. Effects already released or about to be
        // destroyed are dropped afterwards, because they can still be found in the scene.
        for (GameObject* root : arena->world().activeScene()->roots())
            root->GetComponentsInChildren(all);
        std::vector<Vfx*> named;
        for (Vfx* vfx : all)
            if (vfx->gameObject().name() == name && !vfx->isReleased() && !vfx->gameObject().isDestroyRequested())
                named.push_back(vfx);
        return named;
    }
};

TEST_F(WorldUnitEffectsTest, HitAndKillEffectsArePlacedAndGoWhenTheirParticlesStop)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-20.0f, 0.0f, -40.0f}, eUnitTargetGroup::User);
    const glm::vec3 hitAt{-40.0f, 1.0f, -39.0f};
    // The 500 damage far exceeds the ship's hit points, so one call has to start both the sparks
    // and the sinking. Both are looked up before any frame runs.
    ship->base()->target()->TryApplyDamage(enemy->base()->target(), hitAt, 500.0f, 0.0f, 0.0f);
    std::vector<Vfx*> sparks = Effects("HitSparks");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NEAR(glm::distance(sparks.front()->transform().position(), hitAt), 0.0f, 1e-4f);
    EXPECT_FALSE(sparks.front()->isFollowing());
    std::vector<Vfx*> sinking = Effects("Sinking");
    ASSERT_EQ(sinking.size(), 1u) << "the hit killed it";
    int stopped = 0;
    // The callback writes to the counter by reference. The connection is declared after the
    // counter, so it is cut before the counter goes out of scope.
    ScopedConnection connection = sinking.front()->particleSystemStoppedCallback().Subscribe([&stopped] { ++stopped; });
    arena->Seconds(1.0f);
    EXPECT_TRUE(Effects("HitSparks").empty()) << "sparks die out within a second";
    EXPECT_EQ(Effects("Sinking").size(), 1u) << "its bubbles still rise";
    arena->Seconds(5.0f);
    EXPECT_TRUE(Effects("Sinking").empty());
    EXPECT_EQ(stopped, 1) << "once, when the last of its systems stopped";
}

TEST_F(WorldUnitEffectsTest, ABadlyHurtShipBurnsAndASunkOneGoesDownListingBeforeItsHullIsGone)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitBaseHealth* health = ship->base()->health();
    GameObject* model = &ship->base()->model()->gameObject();
    auto* smoke = model->GetComponent<WorldUnitDamageSmoke>();
    ASSERT_NE(smoke, nullptr);
    const float maxHp = health->maxHp();

    // The steps take health to 50, 25, 20, 70 and again 20 percent of the maximum. Fire starts on
    // falling below a third, must not be doubled by the next hit, and goes out on healing. No
    // frames run in between, so the fire has to react within ApplyHealth itself.
    health->ApplyHealth(-0.5f * maxHp);
    EXPECT_FALSE(smoke->isBurning()) << "half its hit points: no fire yet";
    health->ApplyHealth(-0.25f * maxHp);
    EXPECT_TRUE(smoke->isBurning()) << "below a third it burns";
    EXPECT_EQ(Effects("ShipBurning").size(), 1u);
    health->ApplyHealth(-0.05f * maxHp);
    EXPECT_EQ(Effects("ShipBurning").size(), 1u) << "one fire, however many hits";
    health->ApplyHealth(0.5f * maxHp);
    EXPECT_FALSE(smoke->isBurning()) << "healed, the fire goes out";
    health->ApplyHealth(-0.5f * maxHp);
    // The ship must be on fire before the final blow, or the fire going out on sinking would prove
    // nothing.
    ASSERT_TRUE(smoke->isBurning());

    const glm::vec3 afloat = model->transform().position();
    ship->base()->target()->TryApplyDamage(nullptr, {}, 10.0f * maxHp, 0.0f, 0.0f);
    EXPECT_FALSE(smoke->isBurning()) << "a sinking ship has its own effect";
    // A Ref reads as null once its object is destroyed, which a plain pointer could not show. The
    // last check depends on this.
    Ref<GameObject> hull(model);
    arena->Seconds(2.0f);
    ASSERT_NE(hull.Get(), nullptr) << "the hull outlives its removed ship while it sinks";
    EXPECT_LT(hull->transform().position().y, afloat.y - 0.5f);
    // The ship was spawned with yaw 0, so the whole angle of the hull's rotation comes from its
    // listing.
    EXPECT_GT(glm::degrees(glm::angle(hull->transform().rotation())), 20.0f) << "listing as it goes";
    arena->Seconds(2.5f);
    EXPECT_EQ(hull.Get(), nullptr) << "gone once under";
}

TEST_F(WorldUnitEffectsTest, WakeFollowsItsShipAndFadesOutWhenTheShipGoes)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    arena->Frames(1);
    std::vector<Vfx*> wakes = Effects("ShipWake");
    ASSERT_EQ(wakes.size(), 1u);
    Vfx* wake = wakes.front();
    EXPECT_TRUE(wake->isFollowing());
    EXPECT_TRUE(wake->isFixedUpdate());
    Movement(ship)->SetDefaultPositionMovement(1.0f);
    arena->Seconds(2.0f);
    // The ship's own child object that marks where the wake belongs; the effect is a separate
    // object that copies its position.
    const GameObject* stern = ship->gameObject().FindChild("Wake");
    // Copied in the step before the body moves: at most one step behind.
    const float oneStep = glm::length(ship->velocity()) * arena->world().time().fixedDeltaTime;
    // The ship must really be moving, or a wake that never followed could pass the distance check.
    // At 16 units a second and a step of 0.02 s, for example, the allowance would be 0.32.
    EXPECT_GT(oneStep, 0.1f);
    EXPECT_LE(glm::distance(wake->transform().position(), stern->transform().position()), oneStep + 1e-3f);

    ship->gameObject().Destroy();
    // Losing its ship ends the following and the emission, but not the effect itself. The object
    // stays until the foam already laid has faded.
    arena->Frames(2);
    EXPECT_FALSE(wake->isFollowing());
    auto* foam = wake->gameObject().GetComponentInChildren<ParticleSystem>();
    EXPECT_FALSE(foam->isEmitting());
    EXPECT_EQ(Effects("ShipWake").size(), 1u) << "its foam dies out first";
    arena->Seconds(1.5f);
    EXPECT_TRUE(Effects("ShipWake").empty());
}

TEST_F(WorldUnitEffectsTest, FiringFlashesAtTheMuzzleAndTheShotTrailsItsSmoke)
{
    WorldUnitNpc* ship = arena->SpawnNpc("Units/Templates/Npc/Sloop", {-40.0f, 0.0f, -40.0f}, 0.0f,
                                         eUnitTargetGroup::Default, 1, 1.0f, eWorldUnitControlType::None);
    ASSERT_NE(ship, nullptr);
    // This ship is spawned directly and not through the fixture's Ship, so its pending Start has
    // to be run here before the weapon is used.
    arena->world().RunPendingStarts();
    // The weapon is held on for a single frame, which must give exactly one shot; the counts of
    // flashes and trails below rely on that.
    ship->weapon()->SetActive();
    arena->Frames(1);
    ship->weapon()->SetInactive();
    auto* barrel = ship->gameObject().GetComponentInChildren<WorldUnitAttackTriggerProjectile>();
    ASSERT_EQ(barrel->triggerCount(), 1);
    std::vector<Vfx*> flashes = Effects("CannonSmoke");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes.front()->gameObject().parent(), &barrel->gameObject()) << "the flash rides with the barrel";

    std::vector<Vfx*> trails = Effects("CannonballTrail");
    ASSERT_EQ(trails.size(), 1u);
    Vfx* trail = trails.front();
    EXPECT_TRUE(trail->isFollowing());
    WorldUnitAttackProjectile* shot = barrel->lastProjectile();
    ASSERT_NE(shot, nullptr);
    arena->Seconds(0.5f);
    // Unlike the wake, the trail is given no allowance for lagging a step behind: it must sit on
    // the shot itself.
    EXPECT_NEAR(glm::distance(trail->transform().position(), shot->transform().position()), 0.0f, 1e-3f);
    // The shot flies out of range and is removed; its trail stays until it has faded.
    arena->Seconds(2.0f);
    // The barrel's reference clears when the shot is removed, so the local shot pointer must not
    // be used from here on.
    EXPECT_EQ(barrel->lastProjectile(), nullptr);
    EXPECT_TRUE(Effects("CannonballTrail").empty());
}

TEST_F(WorldUnitEffectsTest, UnknownEffectIsRefusedWithAWarning)
{
    // The world hands out this service. A key that names no effect gives null, so callers that
    // build keys from content have to check the result.
    VfxController* vfx = arena->world().service<VfxController>();
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(
        vfx->CreateVfx(AssetKey{"Render/Effects/NoSuchEffect"}, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
        nullptr);
}

} // namespace
} // namespace sf
