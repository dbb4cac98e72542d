/*
 * Checks what the physics world answers to overlap queries and raycasts. Tests place named shapes
 * at known coordinates, query around them and compare the names that NamesOf reads from the
 * returned colliders. New shapes are found without a step in between, while tests that move bodies
 * or reshape colliders run Steps or SyncTransforms before they ask again.
 */
#include "engine/core/MathUtil.h"

#include "PhysicsTestWorld.h"

namespace sf
{
namespace
{

class QueryTest : public PhysicsTestWorld
{
protected:
    // Keeps the order and any repeats of the query's result, so comparing the names also checks
    // that order.
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders)
    {
        std::vector<std::string> names;
        for (const Collider* collider : colliders)
            names.push_back(collider->gameObject().name());
        return names;
    }

    // Around the origin: a solid and a trigger on "Target", a solid on "Land", one on "Default".
    void Populate()
    {
        // All four shapes reach into a radius of 2 around the origin, which leaves the mask and
        // the trigger setting to decide what is found. The buoy is given no layer and so stays on
        // "Default".
        Box("Hull", {0, 0, 0}, {1, 1, 1})->gameObject().SetLayer(Layer("Target"));
        Trigger("Range", {1, 0, 0}, 1.0f)->gameObject().SetLayer(Layer("Target"));
        Box("Rock", {0, 0, 1}, {1, 1, 1})->gameObject().SetLayer(Layer("Land"));
        Sphere("Buoy", {-1, 0, 0}, 0.5f);
    }
};

using Names = std::vector<std::string>;

struct OverlapCase
{
    const char* name;
    std::vector<std::string_view> layers;
    eQueryTriggers triggers;
    // Listed in the order in which Populate creates the shapes; the comparison is order-sensitive.
    Names expected;
};

class OverlapMaskTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase>
{
};

TEST_P(OverlapMaskTest, SphereAndBoxHonourMaskAndTriggers)
{
    Populate();
    const OverlapCase& c = GetParam();
    // Mask takes an initializer list, which can't be made from the case's vector, so the mask is
    // put together one layer at a time.
    LayerMask mask = 0;
    for (std::string_view layer : c.layers)
        mask |= Mask({layer});
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 2.0f, mask, c.triggers)), c.expected);
    // The box takes half extents, so it encloses the sphere of radius 2 and must find the same
    // shapes. The quaternion is the identity, with w written first.
    EXPECT_EQ(NamesOf(physics.OverlapBox({0, 0, 0}, {2, 2, 2}, glm::quat(1, 0, 0, 0), mask, c.triggers)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, OverlapMaskTest,
    ::testing::Values(
        OverlapCase{"TargetWithTriggers", {"Target"}, eQueryTriggers::Include, {"Hull", "Range"}},
        OverlapCase{"TargetSolidOnly", {"Target"}, eQueryTriggers::Ignore, {"Hull"}},
        OverlapCase{"Land", {"Land"}, eQueryTriggers::Include, {"Rock"}},
        OverlapCase{"TargetAndDefault", {"Target", "Default"}, eQueryTriggers::Include, {"Hull", "Range", "Buoy"}},
        OverlapCase{"Ghost", {"Ghost"}, eQueryTriggers::Include, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapUsesExactShapesAndRotation)
{
    Sphere("Near", {0, 0, 2.9f}, 0.5f);
    Box("Big", {20, 0, 0}, {10, 10, 10});
    // Half extents, so the box reaches 4 along x but just 0.5 along z, short of the sphere's near
    // edge at 2.9 - 0.5 = 2.4. The yaw of 90 swaps the two reaches.
    const glm::vec3 lengthwise{4, 0.5f, 0.5f};
    EXPECT_TRUE(physics.OverlapBox({0, 0, 0}, lengthwise, glm::quat(1, 0, 0, 0)).empty()) << "lies along x";
    EXPECT_EQ(NamesOf(physics.OverlapBox({0, 0, 0}, lengthwise, math::FromEuler({0, 90, 0}))), Names{"Near"})
        << "turned to lie along z";
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 2.3f).empty()) << "2.3 + 0.5 falls short of 2.9";
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 0}, 2.5f)), Names{"Near"});
    // The query sphere touches none of the faces, so a test against the surface alone would miss
    // it.
    EXPECT_EQ(NamesOf(physics.OverlapSphere({20, 1, 1}, 0.1f)), Names{"Big"}) << "wholly inside a box";
}

TEST_F(QueryTest, QueriesNameTheChildColliderOfABody)
{
    // The body sits on the parent while the shapes sit on child objects; queries have to name the
    // child that was hit and not the ship.
    GameObject* ship = Object("Ship", {0, 0, 0});
    Body(ship, false, false);
    Box("Bow", {0, 0, 2}, {1, 1, 1}, ship);
    Box("Stern", {0, 0, -2}, {1, 1, 1}, ship);
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 2}, 0.2f)), Names{"Bow"});
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, -2}, 0.2f)), Names{"Stern"});
    // Coming from z -10 toward +z, the ray meets the stern's face at -2.5 before it could reach
    // the bow.
    auto hit = physics.Raycast({0, 0, -10}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Stern");
}

TEST_F(QueryTest, QueriesSeeBodiesWhereTheLastStepLeftThem)
{
    Rigidbody* ball = Body(&Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject(), false, false);
    ball->SetVelocity({50, 0, 0});
    // Ten steps of 0.02 at 50 units a second carry the ball 10 units. It must be found there and
    // no longer at the origin.
    Steps(10);
    ASSERT_NEAR(ball->position().x, 10.0f, 1e-3f);
    EXPECT_EQ(NamesOf(physics.OverlapSphere({10, 0, 0}, 0.1f)), Names{"Ball"});
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_TRUE(physics.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f));

    ball->SetPosition({-10, 0, 0});
    // Brings the queries up to date with the new position without running a step.
    physics.SyncTransforms();
    EXPECT_EQ(NamesOf(physics.OverlapSphere({-10, 0, 0}, 0.1f)), Names{"Ball"}) << "a teleport, synced";
}

TEST_F(QueryTest, RaycastReportsColliderPointNormalAndDistance)
{
    BoxCollider* ground = Box("Ground", {0, 0, 0}, {20, 1, 20});
    ground->gameObject().SetLayer(Layer("Land"));
    Trigger("Cloud", {0, 5, 0}, 1.0f);
    // The direction has length 2, yet the distance comes back in world units: from y 10 to the
    // cloud's top at 6 is 4.
    auto hit = physics.Raycast({0, 10, 0}, {0, -2, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Cloud") << "triggers count unless asked not to";
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

    // With triggers ignored the ray passes through the cloud to the ground's top at 0.5, a
    // distance of 9.5. That is also why a length of 9 falls short further down.
    hit = physics.Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, kAllLayers, eQueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, Mask({"Default"}), eQueryTriggers::Ignore))
        << "the ground is on Land";
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 9.0f, kAllLayers, eQueryTriggers::Ignore)) << "too short";
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 0, 0}, 100.0f)) << "no direction, no hit";

    // Results are ordered by distance, with the cloud at 4 before the ground at 9.5.
    const std::vector<RaycastHit> all = physics.RaycastAll({0, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Cloud");
    EXPECT_EQ(all[1].collider, ground);
}

// The physics world skips colliders whose object kept still; each of these changed all the same.
TEST_F(QueryTest, CollidersChangedWithoutTheirObjectMovingAreFoundWhereTheyAreNow)
{
    BoxCollider* rock = Box("Rock", {0, 0, 0}, {1, 1, 1});
    SphereCollider* buoy = Sphere("Buoy", {0, 0, 10}, 0.5f);
    GameObject* ship = Object("Ship", {20, 0, 0});
    Body(ship, true, false);
    BoxCollider* keel = Box("Keel", {20, 0, 0}, {1, 1, 1}, ship);
    Steps(1);

    // Moves the shape within its object, whose own position stays at the origin.
    rock->SetCenter({5, 0, 0});
    // The reach along z grows from 10.5 to 13, so the query at 12.5 can succeed only with the new
    // radius.
    buoy->SetRadius(3.0f);
    // The hull moves on while its keel is held where it was: the keel's pose on the hull changed.
    ship->transform().SetPosition({30, 0, 0});
    // Sets the world position, which puts the keel 10 behind its hull. Its place in the world is
    // the same as before the hull moved, but a pose relative to the hull that was kept from the
    // last step would put it at 30.
    keel->transform().SetPosition({20, 0, 0});
    Steps(1);

    EXPECT_EQ(NamesOf(physics.OverlapSphere({5, 0, 0}, 0.1f)), Names{"Rock"}) << "centre moved";
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(NamesOf(physics.OverlapSphere({0, 0, 12.5f}, 0.1f)), Names{"Buoy"}) << "radius grew";
    EXPECT_EQ(NamesOf(physics.OverlapSphere({20, 0, 0}, 0.1f)), Names{"Keel"}) << "held in place";
    EXPECT_TRUE(physics.OverlapSphere({30, 0, 0}, 0.1f).empty());
}

TEST_F(QueryTest, DisabledCollidersAreNotFound)
{
    BoxCollider* rock = Box("Rock", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);
    // No step or sync follows: a disabled collider has to drop out of overlaps and raycasts at
    // once.
    rock->SetEnabled(false);
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
}

} // namespace
} // namespace sf
