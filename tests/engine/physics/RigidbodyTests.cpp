/*
 * Steps bodies through a small physics world and compares their motion with values worked out by
 * hand. Most tests build a collider, attach a body to its object, set velocity, force or
 * constraints, then advance by whole steps and read the result back. A step is 0.02 s, and the
 * expected numbers rest on that, so a different step length would change them. The parameterised
 * suites run one test body over a table of cases whose speeds follow from the same step.
 */
#include "engine/core/MathUtil.h"

#include "PhysicsTestWorld.h"

#include <cmath>

namespace sf
{
namespace
{

using RigidbodyTest = PhysicsTestWorld;

TEST_F(RigidbodyTest, BallFallsUnderGravityAndComesToRestOnTheGround)
{
    Box("Ground", {0, 0, 0}, {20, 1, 20});
    // The ground's top face is at y = 0.5, so a ball of radius 0.5 rests with its centre at y =
    // 1.0, four units below its start.
    SphereCollider* ball = Sphere("Ball", {0, 5, 0}, 0.5f);
    Rigidbody* body = Body(&ball->gameObject());
    std::vector<Collision> landings;
    auto connection = body->collisionEnterEvent().Subscribe([&](const Collision& c) { landings.push_back(c); });

    // Ten steps are 0.2 s, so passing -1.5 needs an average downward acceleration above 7.5.
    Steps(10);
    EXPECT_LT(body->velocity().y, -1.5f) << "falling";
    EXPECT_LT(body->position().y, 5.0f);

    Steps(140);
    EXPECT_NEAR(body->position().y, 1.0f, 0.05f) << "rests on the top face at y = 0.5";
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
    ASSERT_EQ(landings.size(), 1u) << "one begin, not one per resting step";
    EXPECT_EQ(landings[0].otherCollider->gameObject().name(), "Ground");
    EXPECT_EQ(landings[0].otherRigidbody, nullptr);
    EXPECT_NEAR(landings[0].contact.point.y, 0.5f, 0.1f);
    EXPECT_GT(landings[0].contact.normal.y, 0.99f) << "points away from the ground, toward the ball";
}

struct ForceCase
{
    const char* name;
    eForceMode mode;
    float mass;
    // Force gives 10 / mass * 0.02, so mass 2 yields 0.1 and mass 4 yields 0.05. Acceleration
    // drops the mass: 10 * 0.02 = 0.2. Impulse drops the time: 10 / 2 = 5. VelocityChange drops
    // both and gives 10.
    float expectedSpeed; // after one step of (10, 0, 0)
};

class ForceModeTest : public PhysicsTestWorld, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(ForceModeTest, ActsOverOneStepOnlyOrAtOnce)
{
    const ForceCase& c = GetParam();
    Rigidbody* body = Body(&Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject(), false, false);
    body->SetMass(c.mass);
    body->SetAngularDrag(0.0f);
    body->AddForce({10, 0, 0}, c.mode);

    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
    // Three more steps without a new AddForce must leave the speed alone; a force that stayed
    // queued would add to it again on each step.
    Steps(3);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << "cleared after the step it acted in";
    // Four steps last 0.08 s. The full speed counts from the first step, so velocity has to be
    // updated before position; the other order would cover only three steps' worth, 0.06 s.
    EXPECT_NEAR(body->position().x, c.expectedSpeed * 0.08f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", eForceMode::Force, 2.0f, 0.1f},
                                           ForceCase{"ForceOnHeavierBody", eForceMode::Force, 4.0f, 0.05f},
                                           ForceCase{"Acceleration", eForceMode::Acceleration, 4.0f, 0.2f},
                                           ForceCase{"Impulse", eForceMode::Impulse, 2.0f, 5.0f},
                                           ForceCase{"VelocityChange", eForceMode::VelocityChange, 2.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DragCase
{
    const char* name;
    float drag;
    // The speed is 10 * (1 - drag * 0.02), held at zero from below: drag 2 gives 9.6, while drag
    // 80 would give a factor of -0.6 and so stops the body instead of turning it round.
    float expectedSpeed; // after one step from 10
};

class DragTest : public PhysicsTestWorld, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(DragTest, SlowsByOneMinusDragTimesStep)
{
    Rigidbody* body = Body(&Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject(), false, false);
    body->SetDrag(GetParam().drag);
    body->SetVelocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Values, DragTest,
                         ::testing::Values(DragCase{"None", 0.0f, 10.0f}, DragCase{"One", 1.0f, 9.8f},
                                           DragCase{"AboveOneKeepsItsMeaning", 2.0f, 9.6f},
                                           DragCase{"HugeStopsWithoutReversing", 80.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each step multiplies the speed by 1 - 1.5 * 0.02 = 0.97. After 50 steps 8 has decayed to about
// 1.74, and after 300 to about 0.0009, just under the 0.001 limit. The last check rules out
// overshooting into reverse.
TEST_F(RigidbodyTest, ShipCoastsToAHaltUnderDrag)
{
    Rigidbody* body = Body(&Box("Hull", {0, 0, 0}, {1, 1, 3})->gameObject(), false, false);
    body->SetDrag(1.5f);
    body->SetVelocity({0, 0, 8});
    Steps(50);
    const float halfway = body->velocity().z;
    Steps(250);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(body->velocity().z, 1e-3f);
    EXPECT_GE(body->velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes)
{
    Rigidbody* upright = Body(&Box("Upright", {0, 0, 0}, {1, 1, 1})->gameObject());
    upright->SetConstraints(eRigidbodyConstraints::FreezeRotationX | eRigidbodyConstraints::FreezeRotationZ |
                            eRigidbodyConstraints::FreezePositionY);
    // The torque pushes equally on all three axes, so the still X and Z axes below are the work of
    // the constraints and not of a missing push.
    upright->AddTorque({50, 50, 50});
    Steps(5);
    EXPECT_NEAR(upright->position().y, 0.0f, 1e-5f) << "no fall";
    EXPECT_NEAR(upright->angularVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(upright->angularVelocity().z, 0.0f, 1e-5f);
    EXPECT_GT(upright->angularVelocity().y, 0.1f) << "yaw stays free";
    const glm::vec3 up = upright->rotation() * math::kUp;
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovesAndReportsTheirVelocity)
{
    Rigidbody* mover = Body(&Sphere("Mover", {0, 2, 0}, 0.5f)->gameObject(), true);
    Steps(1);
    // The target is reached in a single step, and the reported velocity is derived from that move:
    // 1 / 0.02 = 50.
    mover->MovePosition({1, 2, 0});
    Steps(1);
    EXPECT_EQ(mover->position(), glm::vec3(1, 2, 0)) << "no gravity on a kinematic body";
    EXPECT_NEAR(mover->velocity().x, 50.0f, 1e-2f) << "1 unit in 0.02 s";
    mover->AddForce({100, 0, 0});
    Steps(1);
    EXPECT_EQ(mover->position(), glm::vec3(1, 2, 0)) << "forces do not move it";
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsTheBody)
{
    Rigidbody* body = Body(&Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject(), false, false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    // The body has already been stepped, so this also checks that the simulation's earlier pose
    // does not overwrite the new one. Velocity is zeroed so that it adds no drift from x = 10.
    body->SetPosition({10, 0, 0});
    body->SetVelocity({0, 0, 0});
    Steps(2);
    EXPECT_NEAR(body->position().x, 10.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MassChangeScalesTheResponseToForce)
{
    Rigidbody* body = Body(&Box("Hull", {0, 0, 0}, {1, 1, 1})->gameObject(), false, false);
    body->SetAngularDrag(0.0f);
    // One step runs before the mass changes, so the new mass has to reach a body already simulated
    // with its former one.
    Steps(1);
    body->SetMass(5.0f);
    body->AddForce({0, 0, 10});
    body->AddTorque({0, 10, 0});
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 10.0f / 5.0f * 0.02f, 1e-5f);
    // A unit box of mass m has inertia m/6 about each axis.
    EXPECT_NEAR(body->angularVelocity().y, 10.0f / (5.0f / 6.0f) * 0.02f, 0.02f);
}

} // namespace
} // namespace sf
