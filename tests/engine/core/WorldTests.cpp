/*
 * Drives a World by hand and checks the exact sequence of component hooks it produces. Recorder
 * components append their hooks to a journal reached through gJournal; the WorldTest fixture owns
 * that journal and the world, and the tests compare what Take returns with an expected list.
 * Because Take empties the journal, calling it before a Tick discards earlier hooks, so the next
 * comparison covers that Tick alone. Many ticks pass a delta of 0, which leaves out fixed steps
 * while start, update, late update and the destruction pass still run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// Set by the fixture's SetUp and cleared by TearDown. The fixture's world is destroyed after
// TearDown, so Note checks for null and drops a hook that arrives that late.
std::vector<std::string>* gJournal = nullptr;

// Writes every hook it receives into the journal as "name.Hook".
class Recorder : public Component
{
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    // Called from Update after the hook has been noted, which lets a test act in the middle of a
    // frame. Empty unless a test sets it, hence the check before the call.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook)
    {
        if (gJournal != nullptr)
            gJournal->push_back(_name + "." + hook);
    }
    std::string _name;
};

// A Recorder that differs in its execution order alone, so a test can tell ordering by this
// constant from ordering by the time a component was added.
class EarlyRecorder : public Recorder
{
public:
    static constexpr int kExecutionOrder = -900;
    using Recorder::Recorder;
};

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }

    // std::exchange returns the recorded lines and leaves an empty journal, so each call covers
    // just the hooks since the previous one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    World world;
};

TEST_F(WorldTest, HooksRunInLifecycleOrderAcrossAFrame)
{
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    // 0.02 is exactly one fixed step, so FixedUpdate appears once, after Start and before Update.
    world.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    object->Destroy();
    EXPECT_TRUE(Take().empty()) << "destroy only marks";
    // The marked object still gets its Update and LateUpdate in this tick; OnDisable and OnDestroy
    // come from the pass at the end of it.
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(WorldTest, ExecutionOrderPutsLowerOrdersFirstInEveryHook)
{
    GameObject* object = world.CreateObject("A");
    {
        // While the batch lives, Awake and OnEnable are held back. Closing the scope wakes both
        // components together, hook by hook, which lets "app" go first although it was added
        // second. Without the batch "late" would be awake and enabled before "app" existed.
        World::ActivationBatch batch(world);
        object->AddComponent<Recorder>("late");
        object->AddComponent<EarlyRecorder>("app");
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"app.Awake", "late.Awake", "app.OnEnable", "late.OnEnable"}));
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"app.Start", "late.Start", "app.Update", "late.Update",
                                                "app.LateUpdate", "late.LateUpdate"}));
}

TEST_F(WorldTest, FixedStepsRunAsOftenAsScaledTimeAllows)
{
    world.CreateObject("A")->AddComponent<Recorder>("a");
    // Gets Start out of the way without adding any time toward a fixed step.
    world.Tick(0.0f);
    Take();
    world.Tick(0.05f); // two whole steps of 0.02, 0.01 carried
    // Counts in the live journal without emptying it, so a Take has to follow each check or the
    // next count would include old steps.
    auto fixedCount = [&] { return std::count(journal.begin(), journal.end(), "a.FixedUpdate"); };
    EXPECT_EQ(fixedCount(), 2);
    Take();
    world.Tick(0.01f);
    EXPECT_EQ(fixedCount(), 1) << "the carried remainder completes a step";
    Take();
    // With a scale of 0 the tick of 0.1 becomes a scaled delta of 0, which adds nothing toward a
    // fixed step; the unscaled delta still reports 0.1.
    world.time().timeScale = 0.0f;
    world.Tick(0.1f);
    EXPECT_EQ(fixedCount(), 0) << "a paused clock runs no physics";
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

TEST_F(WorldTest, DestroyedObjectStillRunsThisFrameAndGoesChildrenFirst)
{
    GameObject* parent = world.CreateObject("P");
    parent->AddComponent<Recorder>("parent");
    GameObject* child = world.CreateObject("C", parent);
    child->AddComponent<Recorder>("child");
    world.Tick(0.0f);
    Take();

    Ref<GameObject> weakChild(child);
    bool childAliveInLaterListener = false;
    // The parent's component was added first and so updates first. By the time the child's
    // callback looks at weakChild, the parent above it is already marked for destruction.
    parent->GetComponent<Recorder>()->onUpdate = [&]
    {
        parent->Destroy();
        parent->Destroy(); // idempotent
    };
    child->GetComponent<Recorder>()->onUpdate = [&] { childAliveInLaterListener = weakChild.Get() != nullptr; };
    world.Tick(0.0f);

    EXPECT_TRUE(childAliveInLaterListener) << "marked objects stay readable until the end of the frame";
    EXPECT_EQ(weakChild.Get(), nullptr) << "weak handles expire in the pass";
    // The last four lines are the work of the destruction pass; the update lines before them don't
    // matter here. The child's pair comes first although the child was created second, because the
    // pass goes from the leaves up.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DestroyedEventFiresAfterTheHooks)
{
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>("a");
    auto connection = object->destroyedEvent().Subscribe([&](GameObject&) { journal.push_back("destroyedEvent"); });
    object->Destroy();
    Take();
    // Runs the pass directly instead of through Tick, so no Start or Update lines get into the
    // list.
    world.RunDestructionPass();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "destroyedEvent"}));
}

TEST_F(WorldTest, ActivationFollowsTheHierarchy)
{
    GameObject* parent = world.CreateObject("P");
    // The parent is switched off before the child exists, so the Recorder is added under a
    // hierarchy that is already inactive and its Awake has to wait.
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Take().empty()) << "nothing wakes under an inactive parent";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Switching the parent off gives OnDisable alone. Awake has been spent by now, so the next
    // activation brings OnEnable without it.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    world.Tick(0.0f);
    EXPECT_TRUE(Take().empty()) << "an inactive object neither starts nor updates";
    // No tick has run while the component was active, so its Start is still owed and comes in this
    // first active frame, ahead of Update.
    parent->SetActive(true);
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(WorldTest, DisabledComponentSkipsUpdatesAndResumesWithoutAnotherStart)
{
    auto* recorder = world.CreateObject("A")->AddComponent<Recorder>("a");
    world.Tick(0.0f);
    recorder->SetEnabled(false);
    Take();
    world.Tick(0.0f);
    EXPECT_TRUE(Take().empty());
    // OnEnable is delivered again on each switch back on, but Start ran in the first tick and is
    // not repeated.
    recorder->SetEnabled(true);
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldTest, ComponentsSwitchedOffAndOnBetweenFramesRunOnceEachInTheOrderTheyCameBack)
{
    GameObject* object = world.CreateObject("A");
    auto* a = object->AddComponent<Recorder>("a");
    auto* b = object->AddComponent<Recorder>("b");
    object->AddComponent<Recorder>("c");
    world.Tick(0.0f);
    // Component "c" is never touched and keeps its place, while "b" comes back before "a", which
    // makes the new order c, b, a. The extra off and on of "b" checks that repeated switching
    // between frames doesn't list it twice.
    b->SetEnabled(false);
    a->SetEnabled(false);
    b->SetEnabled(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->SetEnabled(true);
    Take();
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Update", "b.Update", "a.Update", "c.LateUpdate", "b.LateUpdate",
                                                "a.LateUpdate"}));
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    GameObject* object = world.CreateObject("A");
    auto* first = object->AddComponent<Recorder>("a");
    world.Tick(0.0f);
    first->onUpdate = [&]
    {
        object->AddComponent<Recorder>("b");
        first->onUpdate = nullptr;
    };
    Take();
    world.Tick(0.0f);
    // "b" wakes at once, inside the running update, yet gets neither Update nor LateUpdate in this
    // frame. Its Start waits for the next tick, where it comes before every Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(WorldTest, TransformsComposeThroughParents)
{
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    // The yaw of 90 turns the child's local (0, 0, 1) into (1, 0, 0), and the parent's (10, 0, 0)
    // is added to that, giving 11 on x and 0 on z.
    const glm::vec3 position = child->transform().position();
    EXPECT_NEAR(position.x, 11.0f, 1e-5f) << "a yaw of 90 turns +z toward +x";
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);

    // Passing true keeps the world position, so the child's local position has to change from (0,
    // 0, 1) to its old world position now that no parent contributes to it.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-5f) << "world placement is kept";
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(WorldTest, UnloadedSceneTakesItsObjectsAtTheEndOfTheFrame)
{
    Scene& extra = world.CreateScene("Extra");
    world.CreateObject("A", nullptr, &extra)->AddComponent<Recorder>("a");
    // The scene disappears from lookup by name at once, while its objects wait for the destruction
    // pass of the next tick.
    world.UnloadScene(extra);
    EXPECT_EQ(world.FindScene("Extra"), nullptr);
    Take();
    world.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}))
        << "a scene's objects live out the frame in which it was unloaded";
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, EndOfFramePhasesRunAfterTheDestructionPass)
{
    GameObject* object = world.CreateObject("A");
    object->AddComponent<Recorder>("a");
    world.Tick(0.0f);
    auto phase = world.AddEndOfFramePhase([&] { journal.push_back("endOfFrame"); });
    object->Destroy();
    Take();
    world.Tick(0.0f);
    // The last two lines are enough: the phase's own entry, and right before it the object's final
    // hook, which shows that the pass had finished.
    EXPECT_EQ(journal.back(), "endOfFrame");
    EXPECT_EQ(journal[journal.size() - 2], "a.OnDestroy");
}

} // namespace
} // namespace sf
