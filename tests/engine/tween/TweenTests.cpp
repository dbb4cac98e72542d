/*
 * Runs tweens by ticking a world that has a tween manager and checks the values they write, the
 * callbacks they raise and when they stop being active. A tween is created against the world,
 * configured through chained setters before the first frame, and then advanced by the manager.
 * Single values come first, then transform tweens, sequences and a task that waits for a tween.
 * Frame counts often run one past the nominal end, because sums of 0.1f need not land on it
 * exactly.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// The manager takes the world in its constructor, so the world is declared first and destroyed
// last.
class TweenTest : public ::testing::Test
{
protected:
    void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }
    // The returned tween writes into the fixture's value. The third number is a duration unless
    // the test makes the tween speed based.
    TweenPtr Value(float from, float to, float duration)
    {
        return TweenValue(world, from, to, duration, [this](float v) { value = v; });
    }

    World world;
    TweenManager tweens{world};
    // Starts outside the ranges the tests use, so "nothing written yet" can be told from a tween
    // sitting at its start of 0.
    float value = -1.0f;
};

// Walks the enum by number, so OutBounce has to stay its last entry; an ease added after it would
// not be checked.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    for (int e = 0; e <= static_cast<int>(eEase::OutBounce); ++e)
    {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<eEase>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<eEase>(e), 1.0f), 1.0f) << e;
    }
    EXPECT_GT(Evaluate(eEase::OutBack, 0.8f), 1.0f); // overshoots
    EXPECT_NEAR(Evaluate(eEase::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(Evaluate(eEase::InCubic, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(kDefaultEase, 0.5f), 0.5f); // out-quad
}

// Five frames give 0.5 s and a value near 5. At 1.1 s the end value is applied exactly, not
// extrapolated to 11. The manager drops the finished tween although the test still holds it.
TEST_F(TweenTest, ValueReachesItsEndAndCompletesOnce)
{
    int completed = 0;
    auto t = Value(0.0f, 10.0f, 1.0f);
    t->SetEase(eEase::Linear).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_TRUE(t->isActive());
    Frames(6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->isActive());
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Time left over when the delay ends counts towards the tween: at 0.6 s, with 0.5 s of delay, it
// is already 0.1 s in.
TEST_F(TweenTest, DelayHoldsTheStartUntilItRunsOut)
{
    auto t = Value(0.0f, 1.0f, 1.0f);
    t->SetEase(eEase::Linear).SetDelay(0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, -1.0f) << "nothing is applied during the delay";
    Frames(2); // 0.6 s: 0.1 s into the tween
    EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed)
{
    // The fade overlay's speed 2.0 from 0 to 0.3 takes 0.15 s.
    auto t = Value(0.0f, 0.3f, 2.0f);
    t->SetSpeedBased().SetEase(eEase::Linear);
    Frames(1, 0.05f);
    EXPECT_NEAR(t->duration(), 0.15f, 1e-5f);
    EXPECT_TRUE(t->isActive());
    Frames(2, 0.05f);
    EXPECT_FALSE(t->isActive());
    EXPECT_FLOAT_EQ(value, 0.3f);
}

// With the time scale at 0, five frames give the scaled tween nothing and the unscaled one 0.5 s.
// Tweens follow scaled time unless told otherwise.
TEST_F(TweenTest, ScaledTimeStopsWhilePausedUnscaledDoesNot)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    auto a = TweenValue(world, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    auto b = TweenValue(world, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; });
    a->SetEase(eEase::Linear);
    b->SetEase(eEase::Linear).SetUpdate(eTimeStream::Unscaled);
    world.time().timeScale = 0.0f;
    Frames(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

// Each direction counts as one loop, so two yoyo loops are one trip there and one back, ending at
// the start value 0. The last loop raises the step callback too.
TEST_F(TweenTest, YoyoLoopsComeBackAndStepCompleteCountsLoops)
{
    int steps = 0;
    auto t = Value(0.0f, 1.0f, 1.0f);
    t->SetEase(eEase::Linear).SetLoops(2, eLoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Frames(15); // 1.5 s: half way back
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(steps, 1);
    Frames(6);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t->isActive());
}

// 100 frames are 10 s, or 20 passes of 0.5 s. A plain kill ends the tween without marking it
// complete.
TEST_F(TweenTest, EndlessLoopsRunUntilKilled)
{
    auto t = Value(0.0f, 1.0f, 0.5f);
    t->SetEase(eEase::Linear).SetLoops(Tween::kInfiniteLoops, eLoopType::Restart);
    Frames(100);
    EXPECT_TRUE(t->isActive());
    t->Kill();
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(t->isComplete());
}

// After two frames the linear tween stands at 2. Killing it leaves 2 and raises no completion;
// killing it with completion jumps to 10 and raises one. OnKill runs once either way, and the
// three further frames show that nothing moves afterwards.
TEST_F(TweenTest, KillWithAndWithoutCompleting)
{
    struct Case
    {
        bool complete;
        float expectedValue;
        int expectedCompletions;
    };
    for (const Case& c : {Case{false, 2.0f, 0}, Case{true, 10.0f, 1}})
    {
        int completed = 0;
        int killed = 0;
        auto t = Value(0.0f, 10.0f, 1.0f);
        t->SetEase(eEase::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Frames(2);
        t->Kill(c.complete);
        Frames(3);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f) << c.complete;
        EXPECT_EQ(completed, c.expectedCompletions) << c.complete;
        EXPECT_EQ(killed, 1) << c.complete;
        t->Kill(c.complete);
        EXPECT_EQ(killed, 1) << "a second kill does nothing";
    }
}

// No frame runs here: Complete writes the end value and raises its callback before it returns,
// with the 5 s delay still pending.
TEST_F(TweenTest, CompleteInsideTheDelayStillJumpsToTheEnd)
{
    int completed = 0;
    auto t = Value(3.0f, 7.0f, 1.0f);
    t->SetDelay(5.0f).OnComplete([&] { ++completed; });
    t->Complete();
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(completed, 1);
}

// The start is captured on the first run and reused. Reading the position anew would start from 10
// and go nowhere. Restart also writes the start at once, before the next frame.
TEST_F(TweenTest, RestartPlaysAgainFromTheCapturedStart)
{
    GameObject* object = world.CreateObject("Box");
    auto t = TweenLocalPosition(object->transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    t->SetEase(eEase::Linear);
    Frames(11);
    EXPECT_FALSE(t->isActive());
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
    t->Restart();
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
    Frames(5);
    EXPECT_NEAR(object->transform().localPosition().x, 5.0f, 1e-4f);
}

// The offset is added to the start, so y goes from 2 to 5. The returned pointer is dropped
// straight away and the tween still runs, so a caller need not keep it.
TEST_F(TweenTest, RelativeTweenMovesByAnOffset)
{
    GameObject* object = world.CreateObject("Box");
    object->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    TweenLocalPosition(object->transform(), {0.0f, 3.0f, 0.0f}, 0.5f)->SetRelative();
    Frames(6);
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(1.0f, 5.0f, 0.0f));
}

// The twenty later frames are more than the tween had left, so a tween outliving its object would
// have completed in them.
TEST_F(TweenTest, TweenDiesQuietlyWithItsObject)
{
    GameObject* object = world.CreateObject("Box");
    int completed = 0;
    auto t = TweenLocalScale(object->transform(), glm::vec3(2.0f), 1.0f);
    t->OnComplete([&] { ++completed; });
    Frames(2);
    object->Destroy();
    Frames(20);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(completed, 0);
}

// Punch and shake end exactly where they began, so the end position alone could not show that they
// ran; the update callbacks record the movement in between.
TEST_F(TweenTest, PunchShakeAndJumpEndWhereTheyShould)
{
    GameObject* object = world.CreateObject("Box");
    Transform& tr = object->transform();
    tr.SetLocalPosition({1.0f, 1.0f, 1.0f});

    auto punch = PunchLocalScale(tr, glm::vec3(0.2f), 0.5f);
    bool moved = false;
    punch->OnUpdate([&] { moved |= tr.localScale().x != 1.0f; });
    Frames(20, 0.03f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(tr.localScale(), glm::vec3(1.0f));

    auto shake = ShakeLocalPosition(tr, glm::vec3(5.0f), 0.5f);
    float furthest = 0.0f;
    shake->OnUpdate([&] { furthest = std::max(furthest, glm::length(tr.localPosition() - glm::vec3(1.0f))); });
    Frames(6);
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, glm::length(glm::vec3(5.0f)));
    EXPECT_EQ(tr.localPosition(), glm::vec3(1.0f));

    // One jump of power 1 over 1 s peaks at half time, one unit above the straight line.
    auto jump = JumpLocalPosition(tr, {0.0f, 0.5f, 0.0f}, 1.0f, 1, 1.0f);
    jump->SetRelative().SetEase(eEase::Linear);
    Frames(5);
    // The start of 1, half of the 0.5 rise and the full jump height of 1 give 2.25. At the end the
    // height is gone and only 1 + 0.5 remains.
    EXPECT_NEAR(tr.localPosition().y, 1.0f + 0.25f + 1.0f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(tr.localPosition().y, 1.5f, 1e-5f);
}

// Joined pieces share a start, so the length is the longer of 0.2 and 0.4 plus the 0.2 interval.
// Only a is done at 0.3 s. By 0.7 s b has ended at 0.4, and the callback at 0.6 comes before the
// sequence's own completion.
TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacksInOrder)
{
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
    auto ta = TweenValue(world, 0.0f, 1.0f, 0.2f, [&](float v) { a = v; });
    auto tb = TweenValue(world, 0.0f, 1.0f, 0.4f, [&](float v) { b = v; });
    ta->OnComplete([&] { log.push_back("a"); });
    tb->OnComplete([&] { log.push_back("b"); });
    auto seq = CreateSequence(world);
    seq->Append(ta).Join(tb).AppendInterval(0.2f).AppendCallback([&] { log.push_back("callback"); });
    seq->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->duration(), 0.6f);

    Frames(1);
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(b, 0.0f) << "a joined piece starts with the one before it";
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "callback", "done"}));
    EXPECT_FALSE(seq->isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// At 0.7 s the piece is 0.2 s past the interval. Killing the sequence ends the piece with it and
// leaves the value where it was.
TEST_F(TweenTest, KillingASequenceStopsItsPieces)
{
    float a = 0.0f;
    auto ta = TweenValue(world, 0.0f, 1.0f, 1.0f, [&](float v) { a = v; });
    ta->SetEase(eEase::Linear);
    auto seq = CreateSequence(world);
    seq->AppendInterval(0.5f).Append(ta);
    Frames(7);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    seq->Kill();
    EXPECT_FALSE(ta->isActive());
    Frames(5);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
}

// Completing runs the callback in the middle as well as the end values, without any frame passing.
TEST_F(TweenTest, CompletingASequenceRunsEveryPieceAndCallback)
{
    int calls = 0;
    auto seq = CreateSequence(world);
    seq->Append(Value(0.0f, 4.0f, 1.0f)).AppendCallback([&] { ++calls; }).AppendInterval(3.0f);
    seq->Complete();
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seq->isComplete());
}

// Passes end at 0.25, 0.5 and 0.75 s. A frame may cross such an end and start the next pass in one
// step, and must still run the callback waiting there.
TEST_F(TweenTest, LoopedSequenceNeverSkipsTheCallbackAtItsEnd)
{
    int calls = 0;
    auto seq = CreateSequence(world);
    seq->AppendInterval(0.25f).AppendCallback([&] { ++calls; });
    seq->SetLoops(3, eLoopType::Restart);
    Frames(8, 0.1f); // steps of 0.1 never land on 0.25 exactly
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, WaitingTaskResumesOnceTheTweenIsDone)
{
    struct Waiter : Component
    {
        TweenPtr tween;
        bool resumed = false;
        void Start() override
        {
            // The lambda takes the component as a parameter instead of capturing it: a coroutine
            // keeps its parameters, but captures live in the lambda object, which is gone once
            // this statement ends. The parameter is a reference, so the component must outlive the
            // task.
            StartTask(
                [](Waiter& self) -> Task<>
                {
                    co_await WaitForCompletion(self.tween);
                    self.resumed = true;
                }(*this),
                "wait for tween");
        }
    };
    auto* waiter = world.CreateObject("Waiter")->AddComponent<Waiter>();
    // Set after the component is added but before the first frame, because Start reads it when the
    // frame runs.
    waiter->tween = Value(0.0f, 1.0f, 0.3f);
    Frames(3);
    EXPECT_FALSE(waiter->resumed);
    Frames(1);
    EXPECT_TRUE(waiter->resumed) << "tweens end at the end of a frame; the wait resumes in the next";
}

// Without a manager the lookup gives null, but creating a tween throws, so the mistake shows at
// the call rather than as a tween that never moves.
TEST_F(TweenTest, ManagerIsRequired)
{
    World bare;
    EXPECT_EQ(TweenManager::Find(bare), nullptr);
    EXPECT_THROW(TweenValue(bare, 0.0f, 1.0f, 1.0f, nullptr), std::logic_error);
}

} // namespace
} // namespace sf
