/*
 * Moves bodies through trigger volumes and compares the resulting enter and exit events, as text,
 * with an exact expected list. Recorded colliders append lines such as "enter Area<-Ship", the
 * receiver first and the other collider second, and Take hands over what has gathered since the
 * previous Take. Because whole lists are compared, the tests pin down order and absence as well as
 * presence. Order within a step follows the order in which colliders were registered, so the
 * sequence in which a test creates, enables and records objects matters.
 */
#include "PhysicsTestWorld.h"
#include <fmt/format.h>

namespace sf
{
namespace
{

using Strings = std::vector<std::string>;

// Adds a recorded moving body to the shared world.
class TriggerTest : public PhysicsTestWorld
{
protected:
    // A kinematic ball the tests sweep through trigger volumes.
    Rigidbody* Mover(const glm::vec3& position)
    {
        // The collider is recorded here, so a test that subscribes its own handler later has it
        // run after the event has been logged.
        SphereCollider* ball = Sphere("Mover", position, 0.5f);
        Record(*ball);
        return Body(&ball->gameObject(), true);
    }
};

TEST_F(TriggerTest, SweepEntersAndLeavesEachVolumeOnceInOrder)
{
    // The volumes are centred at x = 0, 5 and 10 and are created before the mover, which is why
    // each volume's line precedes the mover's in the expected list.
    for (int i = 0; i < 3; ++i)
        Record(*Trigger(fmt::format("T{}", i), {5.0f * static_cast<float>(i), 0, 0}, 1.0f));
    Rigidbody* mover = Mover({-3, 0, 0});
    // Seventy moves of 0.25 carry the mover from -3 to 14.5. It touches a volume while within 1 +
    // 0.5 = 1.5 of its centre, so it has left one at 1.5 before it meets the next at 3.5, and
    // leaves the last at 11.5.
    for (int step = 0; step < 70; ++step)
    {
        mover->MovePosition(mover->position() + glm::vec3(0.25f, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(Take(), (Strings{"enter T0<-Mover", "enter Mover<-T0", "exit T0<-Mover", "exit Mover<-T0",
                               "enter T1<-Mover", "enter Mover<-T1", "exit T1<-Mover", "exit Mover<-T1",
                               "enter T2<-Mover", "enter Mover<-T2", "exit T2<-Mover", "exit Mover<-T2"}));
}

// A volume carried past a shape enters on the very step their shapes first overlap and leaves on the step they
// part, however loosely the broadphase tracks the moving volume. Each case: what the body carries, what stands
// at the origin; both reach 1 along x, so they overlap while the body's centre is within 2 of the origin.
struct PassCase
{
    const char* name;
    bool carriesTrigger;
    bool standingBox;
};

class TriggerPassTest : public PhysicsTestWorld, public ::testing::WithParamInterface<PassCase>
{
};

TEST_P(TriggerPassTest, EntersAndLeavesOnTheStepsTheShapesMeetAndPart)
{
    const PassCase& c = GetParam();
    // The odd 0.05 keeps every sampled x away from exactly 2, where touching or not would hang on
    // rounding. The enter is due at step 31 (x = -1.95) and the exit at step 71 (x = 2.05).
    GameObject* carrier = Object("Carrier", {-5.05f, 0, 0});
    Rigidbody* body = Body(carrier, true);
    Collider* carried = c.carriesTrigger
                            ? static_cast<Collider*>(Sphere("Carried", {-5.05f, 0, 0}, 1.0f, carrier, true))
                            : Box("Carried", {-5.05f, 0, 0}, {2, 2, 2}, carrier);
    Collider* standing = c.standingBox ? static_cast<Collider*>(Box("Standing", {0, 0, 0}, {2, 2, 2}))
                                       : Sphere("Standing", {0, 0, 0}, 1.0f);
    // Exactly one of the pair is a trigger: the carried sphere or, when a box is carried, whatever
    // stands at the origin.
    standing->SetIsTrigger(!c.carriesTrigger);
    Record(*carried);
    bool inside = false;
    for (int step = 1; step <= 100; ++step)
    {
        const float x = -5.05f + 0.1f * static_cast<float>(step);
        body->MovePosition({x, 0, 0});
        Steps(1);
        const Strings events = Take();
        const bool overlapping = std::abs(x) <= 2.0f;
        // An event is due only on a step where the overlap flips; on the others the list must be
        // empty, which catches events that come early, late or twice.
        if (overlapping != inside)
        {
            EXPECT_EQ(events, (Strings{std::string(overlapping ? "enter" : "exit") + " Carried<-Standing"}))
                << "at x = " << x;
            inside = overlapping;
        }
        else
            EXPECT_EQ(events, Strings{}) << "at x = " << x;
    }
    // Guards against a run that ends while still overlapping and so never tests the exit.
    EXPECT_FALSE(inside);
}

// The four cases pair the shapes as sphere with box, sphere with sphere, box with sphere and box
// with box.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerPassTest,
                         ::testing::Values(PassCase{"VolumePastBox", true, true},
                                           PassCase{"VolumePastSphere", true, false},
                                           PassCase{"HullPastVolume", false, false},
                                           PassCase{"HullPastBoxVolume", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, SimultaneousEventsFollowRegistrationOrderNotCreationOrAddress)
{
    Rigidbody* mover = Mover({10, 0, 0});
    // Created after the mover, so the mover's own events come first; among the volumes, B was enabled
    // before A although A was created first.
    SphereCollider* a = Trigger("A", {0, 0, 0}, 1.0f);
    a->SetEnabled(false);
    SphereCollider* b = Trigger("B", {0, 0, 0}, 1.0f);
    // Enabling again puts A at the back of the order: mover, B, A. Recording A before B below
    // shows that the log order does not come from the order of subscription.
    a->SetEnabled(true);
    Record(*a);
    Record(*b);
    Steps(1);
    mover->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Mover<-B", "enter Mover<-A", "enter B<-Mover", "enter A<-Mover"}));
    mover->SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"exit Mover<-B", "exit Mover<-A", "exit B<-Mover", "exit A<-Mover"}));
}

TEST_F(TriggerTest, VolumeCreatedAroundABodyEntersOnItsFirstStep)
{
    Rigidbody* ship = Body(&Box("Ship", {0, 0, 0}, {1, 1, 2})->gameObject(), false, false);
    Steps(3);
    // The ship has been stepped and does not move into the volume; the volume's appearance alone
    // must raise the enter.
    Record(*Trigger("Area", {0, 0, 0}, 3.0f));
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Ship"}));
    Steps(5);
    EXPECT_TRUE(Take().empty()) << "staying inside raises nothing more";
    (void)ship;
}

TEST_F(TriggerTest, EachColliderOfABodyEntersAndLeavesOnItsOwn)
{
    GameObject* ship = Object("Ship", {0, 0, 0});
    Body(ship, false, false);
    Box("Bow", {0, 0, 1}, {1, 1, 1}, ship);
    Box("Stern", {0, 0, -1}, {1, 1, 1}, ship);
    // The volume spans z 0.2 to 2.2. The bow starts at 0.5 to 1.5, inside it, and the stern at
    // -1.5 to -0.5, outside.
    Record(*Trigger("Area", {0, 0, 1.2f}, 1.0f));
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Bow"})) << "the stern is out of reach";
    // The bow now spans 2.1 to 3.1 and still reaches in, so it raises nothing, while the stern at
    // 0.1 to 1.1 enters.
    ship->transform().SetPosition({0, 0, 1.6f});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Stern"}));
    // The bow moves out to 3.5 to 4.5 and the stern, at 1.5 to 2.5, stays in.
    ship->transform().SetPosition({0, 0, 3.0f});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"exit Area<-Bow"})) << "the stern still reaches in";
    ship->transform().SetPosition({0, 0, 5.0f});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"exit Area<-Stern"}));
}

// Neither object has a body, so even a full overlap raises no event.
TEST_F(TriggerTest, StaticAgainstStaticIsNeverReported)
{
    Record(*Trigger("Area", {0, 0, 0}, 2.0f));
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    Steps(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DestroyedOrDisabledColliderLeavesWithoutAnExitAndDisabledOneReEnters)
{
    SphereCollider* area = Trigger("Area", {0, 0, 0}, 2.0f);
    Record(*area);
    Rigidbody* mover = Mover({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Mover", "enter Mover<-Area"}));

    // Disabling also drops the remembered overlap, otherwise enabling the mover in the same place
    // would not count as a new enter.
    mover->gameObject().SetActive(false);
    Steps(2);
    EXPECT_TRUE(Take().empty()) << "no exit on disable";
    mover->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Mover", "enter Mover<-Area"})) << "enabling enters again";

    mover->gameObject().Destroy();
    Steps(3);
    EXPECT_TRUE(Take().empty()) << "no exit on destroy";
}

TEST_F(TriggerTest, DestroyingInsideAHandlerStopsThatObjectsEventsAndNothingDangles)
{
    // The mover registers first, so it receives its two enters before the volumes receive theirs.
    Rigidbody* mover = Mover({10, 0, 0});
    Record(*Trigger("A", {0, 0, 0}, 1.0f));
    Record(*Trigger("B", {0, 0, 0}, 1.0f));
    auto* moverCollider = mover->gameObject().GetComponent<Collider>();
    // Runs on the mover's first enter, from A. Its second, from B, is then dropped, though both
    // volumes still receive theirs.
    auto sink = moverCollider->triggerEnterEvent().Subscribe([&](Collider&) { mover->gameObject().Destroy(); });
    Steps(1);
    mover->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Mover<-A", "enter A<-Mover", "enter B<-Mover"}))
        << "the mover hears nothing after it was marked; the volumes still hear of it this frame";
    Steps(5);
    EXPECT_TRUE(Take().empty());
    // Only A and B are left. The query skips triggers, so a hit at the origin could only be a
    // leftover of the mover's collider.
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f, kAllLayers, eQueryTriggers::Ignore).empty());
}

TEST_F(TriggerTest, HandlerDestroyingTheVolumeAndEnablingAnotherIsSafe)
{
    SphereCollider* area = Trigger("Area", {0, 0, 0}, 2.0f);
    Record(*area);
    SphereCollider* late = Trigger("Late", {0, 0, 0}, 2.0f);
    late->gameObject().SetActive(false);
    Record(*late);
    auto sink = area->triggerEnterEvent().Subscribe(
        [&](Collider&)
        {
            area->gameObject().Destroy();
            // Late joins the order after the mover and in the middle of event delivery, so its
            // enters wait for the next step and the mover's line comes first.
            late->gameObject().SetActive(true);
        });
    Mover({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Area<-Mover", "enter Mover<-Area"}))
        << "the mover still hears of the volume marked this frame";
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Mover<-Late", "enter Late<-Mover"}));
}

TEST_F(TriggerTest, AnimatedRadiusEntersWhatItGrowsOver)
{
    SphereCollider* wave = Trigger("Wave", {0, 0, 0}, 0.5f);
    Record(*wave);
    Body(&Box("Ship", {4, 0, 0}, {1, 1, 1})->gameObject(), false, false);
    Steps(2);
    EXPECT_TRUE(Take().empty());
    // The ship's near face is at x = 3.5, so radius 0.5 falls short and radius 4 overlaps it by
    // 0.5. Nothing moves; the change of radius alone must bring the pair up for testing.
    wave->SetRadius(4.0f);
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"enter Wave<-Ship"}));
}

} // namespace
} // namespace sf
