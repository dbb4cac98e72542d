/*
 * Steps a physics world and checks the contacts that colliders and bodies report: solid hits,
 * trigger entries, pushes between bodies, and how the layer table filters them. Tests build shapes
 * with the fixture's helpers, subscribe to them with Record, advance time with Steps and compare
 * the result of Take with lines that name the receiver first. The hull cases judge final positions
 * instead of events.
 */
#include "PhysicsTestWorld.h"

#include <algorithm>

namespace sf
{
namespace
{

using Strings = std::vector<std::string>;
using ContactTest = PhysicsTestWorld;

TEST_F(ContactTest, BeginCarriesTheFirstContactPointToBothSidesAndTheBody)
{
    // The ground's top lies at y 0.5 and the crate's underside starts at 1.5, so the crate falls
    // one unit before it touches. The contact point is therefore expected near y 0.5.
    BoxCollider* ground = Box("Ground", {0, 0, 0}, {20, 1, 20});
    BoxCollider* crate = Box("Crate", {3, 2, 0}, {1, 1, 1});
    Rigidbody* body = Body(&crate->gameObject());
    Record(*ground);
    Record(*crate);
    std::vector<Collision> groundHits;
    std::vector<Collision> bodyHits;
    auto a = ground->collisionEnterEvent().Subscribe([&](const Collision& c) { groundHits.push_back(c); });
    auto b = body->collisionEnterEvent().Subscribe([&](const Collision& c) { bodyHits.push_back(c); });

    Steps(150);
    EXPECT_EQ(Take(), (Strings{"begin Ground<-Crate", "begin Crate<-Ground"})) << "once, then resting quietly";
    ASSERT_EQ(groundHits.size(), 1u);
    ASSERT_EQ(bodyHits.size(), 1u);
    EXPECT_EQ(groundHits[0].otherRigidbody, body);
    EXPECT_EQ(bodyHits[0].collider, crate);
    EXPECT_NEAR(groundHits[0].contact.point.y, 0.5f, 0.1f);
    EXPECT_NEAR(groundHits[0].contact.point.x, 3.0f, 0.6f) << "under the crate";
    // The normal points toward the side that receives the event, so the same contact reads about
    // -1 on y for the ground and about +1 for the crate's body.
    EXPECT_LT(groundHits[0].contact.normal.y, -0.99f) << "toward the ground, away from the crate";
    EXPECT_GT(bodyHits[0].contact.normal.y, 0.99f);

    // Lifting the crate to y 5 breaks the contact, and a single step is enough to report the end
    // to both sides.
    body->SetPosition({3, 5, 0});
    body->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"end Ground<-Crate", "end Crate<-Ground"}));
}

TEST_F(ContactTest, BodiesCollideWithEachOtherAndPush)
{
    Rigidbody* left = Body(&Sphere("Left", {-2, 0, 0}, 0.5f)->gameObject(), false, false);
    Rigidbody* right = Body(&Sphere("Right", {2, 0, 0}, 0.5f)->gameObject(), false, false);
    Record(*left->gameObject().GetComponent<Collider>());
    // The centres are 4 apart and the radii take up 1, so a gap of 3 closes at 5 units a second in
    // 0.6 seconds, about 30 of the 40 steps.
    left->SetVelocity({5, 0, 0});
    Steps(40);
    const Strings events = Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "begin Left<-Right");
    // Counted instead of comparing the whole list, because an end line may follow once the spheres
    // part.
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin Left<-Right"), 1);
    EXPECT_GT(right->velocity().x, 1.0f) << "the hit passed momentum on";
}

// Ships sail at a fixed height; a hull driven deep into another or into land must be pushed back across the
// sea, not up or down where it cannot go and then on through.
struct HullCase
{
    const char* name;
    bool otherIsShip;
};

class HullContactTest : public PhysicsTestWorld, public ::testing::WithParamInterface<HullCase>
{
protected:
    Rigidbody* Hull(const std::string& name, const glm::vec3& position)
    {
        // Without gravity and with y frozen the hull keeps its height. Freezing rotation about x
        // and z as well leaves it free to slide across the sea and to turn about y.
        Rigidbody* body = Body(&Box(name, position, {2, 1.6f, 6})->gameObject(), false, false);
        body->SetConstraints(eRigidbodyConstraints::FreezePositionY | eRigidbodyConstraints::FreezeRotationX |
                             eRigidbodyConstraints::FreezeRotationZ);
        return body;
    }
};

TEST_P(HullContactTest, HullDrivenDeepIntoAnotherIsPushedBackAcrossTheSea)
{
    // Overlapping by far more than the hulls' height, as a ship spawned onto another or rammed into a shore.
    Rigidbody* mover = Hull("Mover", {-0.3f, 0.8f, 0});
    Rigidbody* other = nullptr;
    // Sideways the shapes overlap by 2 - 0.3 = 1.7. Vertically they overlap by less, 1.6 with the
    // ship and 0.5 with the reef, so the shortest way out would be up or down, which the frozen y
    // rules out.
    if (GetParam().otherIsShip)
        other = Hull("Other", {0, 0.8f, 0});
    else
        Box("Reef", {0, 0, 0}, {2, 1, 6});
    for (int i = 0; i < 100; ++i)
    {
        // Pushes toward +x, into the obstacle, and is repeated before each step so that the mover
        // keeps pressing for the whole run.
        mover->AddForce({20, 0, 0});
        Steps(1);
    }
    // The reef has no body and sits at x 0, hence the fallback. All the shapes are 2 wide, so a
    // gap of 2 means just touching and 1.9 leaves 0.1 for sinking in; a mover that had passed
    // through would give a negative gap.
    const float gap = (other ? other->position().x : 0.0f) - mover->position().x;
    EXPECT_GT(gap, 1.9f) << "the mover stays on its own side, touching at most";
    EXPECT_NEAR(mover->position().y, 0.8f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Others, HullContactTest, ::testing::Values(HullCase{"Ship", true}, HullCase{"Land", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, LayerTableDecidesWhatTouches)
{
    Box("Ground", {0, 0, 0}, {20, 1, 20});
    SphereCollider* ghost = Sphere("Ghost", {-2, 3, 0}, 0.5f);
    ghost->gameObject().SetLayer(Layer("Ghost"));
    SphereCollider* target = Sphere("Target", {2, 3, 0}, 0.5f);
    target->gameObject().SetLayer(Layer("Target"));
    Rigidbody* ghostBody = Body(&ghost->gameObject());
    Rigidbody* targetBody = Body(&target->gameObject());
    // The area gets no layer of its own and stays on "Default", so at first the ghost ignores it
    // just as it ignores the ground.
    SphereCollider* area = Trigger("Area", {-2, 0, 0}, 3.0f);
    Record(*ghost);
    Record(*target);
    Record(*area);

    Steps(60);
    EXPECT_LT(ghostBody->position().y, -1.0f) << "fell through the Default ground";
    // The ground's top at 0.5 plus the radius of 0.5 puts the resting centre at y 1.
    EXPECT_NEAR(targetBody->position().y, 1.0f, 0.05f) << "Target lands on Default";
    for (const std::string& line : Take())
        EXPECT_EQ(line.find("Ghost"), std::string::npos) << line;

    // "Land" is in no ignored pair. The ghost is put back 3 above the area's centre, within the
    // combined reach of 3 + 0.5, and held still so that the new layer alone causes the entry.
    ghost->gameObject().SetLayer(Layer("Land"));
    ghostBody->SetPosition({-2, 3, 0});
    ghostBody->SetUseGravity(false);
    ghostBody->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Ghost<-Area", "enter Area<-Ghost"})) << "a layer change applies at the next step";
}

TEST_F(ContactTest, KinematicProjectileMeetsStaticLand)
{
    BoxCollider* island = Box("Island", {5, 0, 0}, {2, 4, 2});
    island->gameObject().SetLayer(Layer("Land"));
    Record(*island);
    SphereCollider* shot = Trigger("Shot", {0, 0, 0}, 0.2f);
    Rigidbody* body = Body(&shot->gameObject(), true);
    for (int i = 0; i < 10; ++i)
    {
        // The shot advances one unit a step from x 0. The island spans x 4 to 6, so the shot
        // overlaps it at 4, 5 and 6 and is clear at 7, which gives one enter and one exit in ten
        // steps.
        body->MovePosition(body->position() + glm::vec3(1, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(Take(), (Strings{"enter Island<-Shot", "exit Island<-Shot"}));
}

} // namespace
} // namespace sf
