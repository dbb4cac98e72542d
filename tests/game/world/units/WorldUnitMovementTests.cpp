/*
 * Checks how a ship's movement component turns requests for thrust, a goal or a heading into real
 * motion in a simulated arena. Each test places a ship, makes a request, steps the world for some
 * time, and then compares position, speed or heading within a tolerance. Thrust along the bow and
 * homing to a point are separate modes, and isDefaultPositioning tells which is on. Player control
 * feeds the same component through the input axes, so its tests read the same targets.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/world/units/WorldUnitBaseMovementVisuals.h"
#include "game/world/units/WorldUnitBasePlayerInput.h"
#include "game/world/units/WorldUnitControl.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <cmath>

namespace sf
{
namespace
{

using WorldUnitMovementTest = WorldUnitArenaTest;

// Sloop level 1: top speed 16, acceleration 8.
TEST_F(WorldUnitMovementTest, ThrustFollowsItsTargetAtTheTopSpeedRateAndSailsAlongTheBow)
{
    // A heading of 90 degrees points the bow along +x, so x must grow while z stays where it was.
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f}, eUnitTargetGroup::Default, 90.0f);
    auto* movement = Movement(ship);
    movement->SetDefaultPositionMovement(1.0f);
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 16.0f);
    arena->world().Tick(0.02f);
    // t = 16 × 0.02: 32 % of the way each step.
    EXPECT_NEAR(movement->currentPropulsionSpeed(), 16.0f * 0.32f, 1e-4f);
    arena->Seconds(4.0f);
    const glm::vec3 p = ship->position();
    // Four seconds at 16 would cover 64 units. The bound of 30 leaves room for getting up to
    // speed.
    EXPECT_GT(p.x, -40.0f + 30.0f);
    EXPECT_NEAR(p.z, -40.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(ship->velocity()), 16.0f, 1.0f);
    EXPECT_NEAR(movement->GetSpeedPercent(), 1.0f, 1e-3f);
}

// The animator gets the speed as a share of the top speed, so full thrust ends near 1, while a
// ship at rest gives 0.1 instead of 0.
TEST_F(WorldUnitMovementTest, TheModelsAnimatorHearsTheSpeedButNeverLessThanItsFloor)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    auto* animator = ship->gameObject().AddComponent<Animator>();
    ship->gameObject().AddComponent<WorldUnitBaseMovementAnimatorSpeedSetter>();
    constexpr const char* kSpeed = WorldUnitBaseMovementAnimatorSpeedSetter::kMovementSpeedParameter;
    arena->Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(kSpeed), 0.1f) << "a ship lying still reports the floor";
    Movement(ship)->SetDefaultPositionMovement(1.0f);
    arena->Seconds(4.0f);
    EXPECT_NEAR(animator->GetFloat(kSpeed), 1.0f, 1e-2f);
}

TEST_F(WorldUnitMovementTest, PausedThrustCoastsToAHalt)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    auto* movement = Movement(ship);
    movement->SetDefaultPositionMovement(1.0f);
    arena->Seconds(3.0f);
    movement->PauseDefaultPositionMovement();
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 0.0f);
    // With a heading of 0 the bow points along +z, so z alone shows how far the ship coasts.
    const float zAtPause = ship->position().z;
    arena->Seconds(1.0f);
    EXPECT_GT(ship->position().z, zAtPause + 1.0f) << "it coasts, not stops";
    arena->Seconds(8.0f);
    EXPECT_LT(glm::length(ship->velocity()), 0.05f);
}

TEST_F(WorldUnitMovementTest, HomingSailsToThePointAndStops)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    auto* movement = Movement(ship);
    // The goal lies to the side of the ship and 6 units behind its bow, so plain thrust along the
    // bow could not reach it.
    const glm::vec3 goal{-30.0f, 0.0f, -46.0f};
    movement->SetTargetPosition(goal);
    // Read before any tick: starting to home sets the current speed at once instead of building it
    // up from 0.
    EXPECT_FLOAT_EQ(movement->currentPropulsionSpeed(), 2.0f);
    EXPECT_FALSE(movement->isDefaultPositioning());
    arena->Seconds(12.0f);
    EXPECT_LT(glm::distance(ship->position(), goal), 0.5f);
    EXPECT_LT(glm::length(ship->velocity()), 0.5f);
}

TEST_F(WorldUnitMovementTest, TurningReachesTheHeadingAndPullsAFarOneInToTheClamp)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    auto* movement = Movement(ship);
    // 170 degrees is far beyond the 45 that the movement keeps as a target, so the request is cut
    // on the next step.
    movement->SetTargetRotation(math::FromEuler({0.0f, 170.0f, 0.0f}));
    arena->world().Tick(0.02f);
    // The first step pulls the heading in to 45 degrees away (plus what the ship turned in that step).
    EXPECT_NEAR(math::Angle(movement->targetRotation(), ship->rotation()), 45.0f, 1.0f);

    movement->SetTargetRotation(math::FromEuler({0.0f, 90.0f, 0.0f}));
    for (int i = 0; i < 300; ++i)
    {
        // Callers that want a far heading set it each frame, as the player input does.
        movement->SetTargetRotation(math::FromEuler({0.0f, 90.0f, 0.0f}));
        arena->Frames(1);
    }
    EXPECT_NEAR(math::ToEuler(ship->rotation()).y, 90.0f, 2.0f);
    // The turn rate must also die down, or the ship could merely be swinging through 90 degrees at
    // the moment of the check.
    EXPECT_LT(std::abs(ship->base()->movement()->angularVelocity().y), 0.05f);
}

TEST_F(WorldUnitMovementTest, PlayerStickGivesFullThrustForAnyDeflectionAndReleaseFallsBackToMinimum)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    ship->base()->control()->SetStoredControlType(eWorldUnitControlType::Player);
    // Storing a control type does not switch to it; activating the stored type does.
    ship->base()->control()->ActivateStoredType();
    auto* movement = Movement(ship);
    // A deflection of 0.05 is enough for the full 16, because the stick chooses the direction and
    // not the amount of thrust.
    arena->input().SetAxis(WorldUnitBasePlayerInput::kHorizontalAxis, 0.05f);
    arena->Frames(1);
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 16.0f);
    // The stick asks for 90 degrees, but the clamp holds the target about 45 from the current
    // heading near 0. The tolerance accepts that pulled-in value.
    EXPECT_NEAR(math::ToEuler(movement->targetRotation()).y, 90.0f, 45.5f);

    arena->input().SetAxis(WorldUnitBasePlayerInput::kHorizontalAxis, 0.0f);
    arena->Frames(1);
    // A released stick leaves the minimum speed of 2 and keeps thrust mode on.
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 2.0f);
    EXPECT_TRUE(movement->isDefaultPositioning());

    // Switching to AI stops the thrust at once.
    ship->base()->control()->SetStoredControlType(eWorldUnitControlType::AI);
    ship->base()->control()->ActivateStoredType();
    // No frame runs between the switch and these checks, so the change cannot depend on a later
    // update.
    EXPECT_FALSE(movement->isDefaultPositioning());
    EXPECT_FLOAT_EQ(movement->targetPropulsionSpeed(), 0.0f);
}

} // namespace
} // namespace sf
