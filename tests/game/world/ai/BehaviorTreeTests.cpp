/*
 * Evaluates small behavior trees whose leaves answer from a script and log their names, so a test
 * can compare the returned statuses with the exact order of visits. The fixture owns the world and
 * the log that its leaves share. Trees with children are built inside an activation batch, and the
 * checks begin once that batch has closed. The first tests call Evaluate by hand; the rooted ones
 * start a Root and let world ticks drive the evaluations.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/world/ai/BehaviorTree.h"
#include "game/world/ai/BehaviorTreeRoot.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace sf::BehaviorTree
{
namespace
{

// A leaf that answers a scripted list of statuses (the last one repeats) and logs each evaluation.
class ScriptedLeaf final : public Condition
{
public:
    std::deque<eNodeStatus> answers;
    // Borrowed from the fixture; while it is null, evaluations go unrecorded.
    std::vector<std::string>* log = nullptr;
    int clears = 0;

protected:
    eNodeStatus OnEvaluate() override
    {
        if (log != nullptr)
            log->push_back(gameObject().name());
        // Needs at least one answer, because front() on an empty deque is undefined. With
        // {Running, Success} the first call gives Running and every later one Success.
        const eNodeStatus status = answers.front();
        if (answers.size() > 1)
            answers.pop_front();
        return status;
    }
    void OnClear() override { ++clears; }
};

using S = eNodeStatus;

class BehaviorTreeTest : public ::testing::Test
{
protected:
    template <typename T> T* MakeNode(const std::string& name, GameObject* parent)
    {
        return world.CreateObject(name, parent)->AddComponent<T>();
    }
    ScriptedLeaf* Leaf(const std::string& name, GameObject* parent, std::deque<eNodeStatus> answers)
    {
        auto* leaf = MakeNode<ScriptedLeaf>(name, parent);
        leaf->answers = std::move(answers);
        leaf->log = &log;
        return leaf;
    }

    World world;
    // Declared after the world and so destroyed before it: a leaf must not write here while the
    // world is torn down. OnClear only touches its own counter.
    std::vector<std::string> log;
};

TEST_F(BehaviorTreeTest, CompositesResumeAtTheirRunningChildAndStartOverOnceFinished)
{
    struct Case
    {
        const char* what;
        bool selector;
        std::deque<S> first;
        std::deque<S> second;
        // One entry per Evaluate call on the same composite, while `evaluated` runs the visits of
        // all those calls together. In the second case call 1 visits A and B (Running), call 2
        // only B (Success), and call 3 starts over with A and B, giving A, B, B, A, B.
        std::vector<S> results;
        std::vector<std::string> evaluated;
    };
    const Case cases[] = {
        {"selector: all fail in one go, then again from the first",
         true,
         {S::Failure},
         {S::Failure},
         {S::Failure, S::Failure},
         {"A", "B", "A", "B"}},
        {"selector: a running second child is resumed without the first",
         true,
         {S::Failure},
         {S::Running, S::Success},
         {S::Running, S::Success, S::Success},
         {"A", "B", "B", "A", "B"}},
        {"sequence: resumes at the running second child",
         false,
         {S::Success},
         {S::Running, S::Success},
         {S::Running, S::Success, S::Success},
         {"A", "B", "B", "A", "B"}},
        {"sequence: a failure stops it and it restarts from the first",
         false,
         {S::Success},
         {S::Failure},
         {S::Failure, S::Failure},
         {"A", "B", "A", "B"}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        Composite* composite = nullptr;
        {
            World::ActivationBatch batch(world); // nodes find their children once all exist
            GameObject* top = world.CreateObject(c.what);
            composite = c.selector ? static_cast<Composite*>(top->AddComponent<Selector>())
                                   : static_cast<Composite*>(top->AddComponent<Sequence>());
            // Children are visited in the order they are created, so A has to come before B.
            Leaf("A", top, c.first);
            Leaf("B", top, c.second);
        }
        std::vector<S> results;
        for (std::size_t i = 0; i < c.results.size(); ++i)
            results.push_back(composite->Evaluate());
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(log, c.evaluated) << c.what;
    }
}

TEST_F(BehaviorTreeTest, AnEmptySequenceSucceedsAndAnEmptySelectorOrInverterFails)
{
    // There are no children to find, so these nodes need no activation batch. With nothing to fail
    // the sequence succeeds; with nothing to succeed the selector fails.
    auto* sequence = MakeNode<Sequence>("Sequence", nullptr);
    auto* selector = MakeNode<Selector>("Selector", nullptr);
    auto* inverter = MakeNode<Inverter>("Inverter", nullptr);
    EXPECT_EQ(sequence->Evaluate(), S::Success);
    EXPECT_EQ(selector->Evaluate(), S::Failure);
    EXPECT_EQ(inverter->Evaluate(), S::Failure);
}

TEST_F(BehaviorTreeTest, InverterSwapsTheFirstChildAndPassesRunning)
{
    const std::pair<S, S> cases[] = {{S::Success, S::Failure}, {S::Failure, S::Success}, {S::Running, S::Running}};
    for (const auto& [child, expected] : cases)
    {
        Inverter* inverter = nullptr;
        {
            World::ActivationBatch batch(world);
            GameObject* top = world.CreateObject("Inverter");
            inverter = top->AddComponent<Inverter>();
            Leaf("Child", top, {child});
            Leaf("Ignored", top, {S::Failure});
        }
        log.clear();
        EXPECT_EQ(inverter->Evaluate(), expected) << ToText(child);
        // The second leaf would log its name if it were evaluated, so a log holding just "Child"
        // shows that only the first child counts.
        EXPECT_EQ(log, std::vector<std::string>{"Child"});
    }
}

TEST_F(BehaviorTreeTest, NodesCountRunningEvaluationsAndAreClearedWhenTheyFinish)
{
    Sequence* sequence = nullptr;
    ScriptedLeaf* a = nullptr;
    {
        World::ActivationBatch batch(world);
        GameObject* top = world.CreateObject("Sequence");
        sequence = top->AddComponent<Sequence>();
        a = Leaf("A", top, {S::Running, S::Running, S::Success});
        Leaf("B", top, {S::Success});
    }
    // A answers Running twice, which takes both counts to 2. The third call gets Success from A
    // and goes on to B at once, so the sequence finishes and its count and child index return to
    // 0.
    sequence->Evaluate();
    sequence->Evaluate();
    EXPECT_EQ(sequence->evaluationCount(), 2);
    EXPECT_EQ(a->evaluationCount(), 2);
    EXPECT_EQ(sequence->Evaluate(), S::Success);
    EXPECT_EQ(sequence->evaluationCount(), 0);
    EXPECT_EQ(sequence->currentChildIndex(), 0);
    EXPECT_GE(a->clears, 1);
}

// A tree on the world's clock: Root + Sequence on the ship, then (Wait, Leaf) under it.
class RootedTreeTest : public BehaviorTreeTest
{
protected:
    void Build(float wait, float refreshRate = 1.0f)
    {
        World::ActivationBatch batch(world);
        top = world.CreateObject("Ship");
        root = top->AddComponent<Root>();
        root->SetRefreshRate(refreshRate);
        top->AddComponent<Sequence>();
        // Wait is created before the leaf, so the sequence reaches the leaf only after the wait
        // has succeeded.
        waitNode = MakeNode<Wait>("Wait", top);
        waitNode->SetTimeToWait(wait);
        leaf = Leaf("Leaf", top, {S::Success});
    }
    void RunFrames(int frames)
    {
        // 50 frames of 0.02 s make one second, which is one refresh at the default rate of 1.
        for (int i = 0; i < frames; ++i)
            world.Tick(0.02f);
    }

    GameObject* top = nullptr;
    Root* root = nullptr;
    Wait* waitNode = nullptr;
    ScriptedLeaf* leaf = nullptr;
};

TEST_F(RootedTreeTest, AWaitOfTwoAndAHalfSecondsEndsAtTheFourthEvaluation)
{
    Build(2.5f);
    root->Run();
    RunFrames(1); // the first evaluation comes at once
    EXPECT_EQ(waitNode->evaluationCount(), 1);
    // Evaluations fall at about 0, 1, 2 and 3 seconds, and 3 is the first past 2.5. The 10 spare
    // frames stop at 2.22 s, clear of the refreshes on either side.
    RunFrames(100 + 10); // two more refreshes
    EXPECT_EQ(waitNode->evaluationCount(), 3);
    EXPECT_TRUE(log.empty()) << "still waiting after the third evaluation";
    RunFrames(50);
    EXPECT_EQ(log, std::vector<std::string>{"Leaf"});
    EXPECT_EQ(waitNode->evaluationCount(), 0);
}

TEST_F(RootedTreeTest, ADisabledRootEndsItsLoopAndRunAloneDoesNotRestartIt)
{
    Build(0.0f);
    root->Run();
    RunFrames(60); // a Wait of 0 still costs one refresh: the leaf runs at the second evaluation
    ASSERT_EQ(log.size(), 1u);
    // Disabling ends the loop but leaves it recorded, so the Run that follows starts nothing in
    // 200 frames (4 s). Stop drops the record, after which Run begins afresh and the leaf is
    // reached a second time.
    root->SetEnabled(false);
    root->SetEnabled(true);
    root->Run();
    RunFrames(200);
    EXPECT_EQ(log.size(), 1u) << "the ended loop stays recorded";
    EXPECT_TRUE(root->isLoopRecorded());
    root->Stop();
    root->Run();
    RunFrames(60);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RootedTreeTest, TheBlackboardAnswersNothingUntilSetAndKeepsTheLastValue)
{
    Build(0.0f);
    EXPECT_EQ(root->GetData(eRootDataKey::TargetUnit), nullptr);
    // The loop has not been started: the blackboard works without Run.
    root->SetData(eRootDataKey::TargetUnit, 1);
    root->SetData(eRootDataKey::TargetUnit, 2);
    ASSERT_NE(root->GetDataAs<int>(eRootDataKey::TargetUnit), nullptr);
    EXPECT_EQ(*root->GetDataAs<int>(eRootDataKey::TargetUnit), 2);
    EXPECT_EQ(root->GetDataAs<float>(eRootDataKey::TargetUnit), nullptr) << "a value of another type is not it";
    // The leaf sits on a child object and still reaches the Root on the ship above it.
    EXPECT_EQ(leaf->root(), root);
}

} // namespace
} // namespace sf::BehaviorTree
