/*
 * Drives coroutine tasks through a real World, frame by frame, and checks when they start, resume
 * and stop. Most tests use TaskOwner, which creates a TaskManager in Awake, updates it in Update
 * and stops it in OnDisable; others call StartTask on a component. A test starts tasks, calls
 * Frames to tick the world, and then reads flags or lists that the coroutines wrote through
 * references. Those variables must outlive the tasks.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// A component that owns tasks, as game components do.
class TaskOwner : public Component
{
public:
    // Borrowed from _tasks for the tests to use. It is null until Awake has run.
    TaskManager* tasks = nullptr;

protected:
    void Awake() override
    {
        _tasks = std::make_unique<TaskManager>(time());
        tasks = _tasks.get();
    }
    void Update() override { _tasks->Update(); }
    void OnDisable() override { _tasks->StopAll(); }

private:
    std::unique_ptr<TaskManager> _tasks;
};

class TaskTest : public ::testing::Test
{
protected:
    // Uses world, which is declared before owner and so is built first. The tests use owner->tasks
    // without ticking first, so Awake must have run by the time AddComponent returns.
    TaskTest() : owner(world.CreateObject("Owner")->AddComponent<TaskOwner>()) {}
    void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }

    World world;
    TaskOwner* owner;
    std::vector<std::string> log;
};

TEST_F(TaskTest, NextFrameResumesOncePerFrame)
{
    // The coroutine gets log as a parameter, not a capture. Parameters are kept in the coroutine
    // frame, while captures stay in the lambda object, a temporary that is gone when this
    // statement ends.
    owner->tasks->Run(
        [](std::vector<std::string>& log) -> Task<>
        {
            log.push_back("a");
            co_await NextFrame();
            log.push_back("b");
            co_await NextFrame();
            log.push_back("c");
        }(log),
        "steps");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(owner->tasks->count(), 0u);
}

TEST_F(TaskTest, GameTimeWaitsStopWhilePausedUnscaledDoNot)
{
    bool gameDone = false;
    bool unscaledDone = false;
    owner->tasks->Run(
        [](bool& done) -> Task<>
        {
            co_await WaitSeconds(0.25f);
            done = true;
        }(gameDone),
        "game");
    owner->tasks->Run(
        [](bool& done) -> Task<>
        {
            co_await WaitSeconds(0.25f, eTimeStream::Unscaled);
            done = true;
        }(unscaledDone),
        "unscaled");
    // This frame starts both waits. The next five are paused for game time but add 0.5 s of
    // unscaled time, enough for 0.25. After the pause, two frames bring game time to 0.2 s and the
    // third to 0.3 s.
    Frames(1);
    world.time().timeScale = 0.0f;
    Frames(5);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(unscaledDone);
    world.time().timeScale = 1.0f;
    Frames(2);
    EXPECT_FALSE(gameDone) << "0.2 s of game time have passed, not 0.25";
    Frames(1);
    EXPECT_TRUE(gameDone);
}

TEST_F(TaskTest, AwaitedTasksRunInlineAndHandBackTheirValue)
{
    auto child = [](std::vector<std::string>& log) -> Task<int>
    {
        log.push_back("child starts");
        co_await NextFrame();
        co_return 42;
    };
    int result = 0;
    owner->tasks->Run(
        [](std::vector<std::string>& log, auto child, int& result) -> Task<>
        {
            log.push_back("parent");
            result = co_await child(log);
            log.push_back("parent resumes");
        }(log, child, result),
        "parent");
    // Both lines appear in one frame, because awaiting the child runs it at once up to its own
    // wait. In the next frame the child returns 42 and the parent goes on without waiting for
    // another frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child starts"}));
    Frames(1);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log.back(), "parent resumes");
}

TEST_F(TaskTest, WaitUntilWaitForAndWaitAll)
{
    bool flag = false;
    TaskHandle waiter =
        owner->tasks->Run([](bool& flag) -> Task<> { co_await WaitUntil([&] { return flag; }); }(flag), "until");
    bool afterWaiter = false;
    owner->tasks->Run(
        [](TaskHandle h, bool& out) -> Task<>
        {
            co_await WaitFor(h);
            out = true;
        }(waiter, afterWaiter),
        "for");
    // These tasks are not given to the manager. They are moved into the parent, which waits for
    // both.
    std::vector<Task<>> pair;
    pair.push_back([]() -> Task<> { co_await WaitSeconds(0.1f); }());
    pair.push_back([]() -> Task<> { co_await WaitSeconds(0.3f); }());
    bool allDone = false;
    owner->tasks->Run(
        [](std::vector<Task<>> tasks, bool& out) -> Task<>
        {
            co_await WaitAll(std::move(tasks));
            out = true;
        }(std::move(pair), allDone),
        "all");
    // The first frame starts the waits, so 0.2 s have passed after three. The 0.1 s task is over
    // but the 0.3 s one is not, which keeps WaitAll waiting. Two more frames make 0.4 s.
    Frames(3);
    EXPECT_FALSE(waiter.IsDone());
    EXPECT_FALSE(afterWaiter);
    EXPECT_FALSE(allDone);
    flag = true;
    Frames(2);
    EXPECT_TRUE(waiter.IsDone());
    EXPECT_TRUE(afterWaiter);
    EXPECT_TRUE(allDone);
}

TEST_F(TaskTest, TasksStopWithTheirOwner)
{
    // A local variable in the coroutine, so its destructor tells when the frame is destroyed, even
    // if the body has not reached its end.
    struct Probe
    {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool frameDestroyed = false;
    bool finished = false;
    owner->tasks->Run(
        [](bool& destroyed, bool& finished) -> Task<>
        {
            Probe probe{&destroyed};
            co_await WaitSeconds(10.0f);
            finished = true;
        }(frameDestroyed, finished),
        "long");
    // The body must have started, or there would be no Probe to destroy.
    Frames(1);
    owner->gameObject().SetActive(false);
    EXPECT_TRUE(frameDestroyed) << "the coroutine frame is killed, not leaked";
    owner->gameObject().SetActive(true);
    // 200 frames of 0.1 s are 20 s, well past the 10 s wait, so a task that had survived would
    // have finished.
    Frames(200);
    EXPECT_FALSE(finished);
}

TEST_F(TaskTest, ComponentTasksRunAfterUpdateAndDieWithTheComponent)
{
    struct Worker : Component
    {
        void Update() override { ++updates; }
        int updates = 0;
    };
    struct Probe
    {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    auto* worker = world.CreateObject("Worker")->AddComponent<Worker>();
    std::vector<int> seenUpdates;
    bool frameDestroyed = false;
    worker->StartTask(
        [](Worker& w, std::vector<int>& seen, bool& destroyed) -> Task<>
        {
            Probe probe{&destroyed};
            for (;;)
            {
                // The first value is 1, not 0, so the first step too comes after that frame's
                // Update.
                seen.push_back(w.updates);
                co_await NextFrame();
            }
        }(*worker, seenUpdates, frameDestroyed),
        "watch");
    Frames(2);
    EXPECT_EQ(seenUpdates, (std::vector<int>{1, 2})) << "a frame's tasks resume after its Update hooks";
    worker->SetEnabled(false);
    EXPECT_TRUE(frameDestroyed) << "disabling the owner stops its tasks";

    frameDestroyed = false;
    worker->SetEnabled(true);
    worker->StartTask(
        [](bool& destroyed) -> Task<>
        {
            Probe probe{&destroyed};
            co_await WaitSeconds(100.0f);
        }(frameDestroyed),
        "long");
    worker->gameObject().Destroy();
    // Two frames are 0.2 s of a 100 s wait, so the flag cannot come from the task ending by
    // itself. Probe exists once the body has run, so Destroy must still leave the task its first
    // step.
    Frames(2);
    EXPECT_TRUE(frameDestroyed) << "a destroyed owner takes its suspended tasks with it";
}

TEST_F(TaskTest, TasksStartedByARunningTaskWaitForTheNextUpdate)
{
    // Enough starts to move the task list while the starter is running.
    int started = 0;
    int ran = 0;
    owner->tasks->Run(
        [](TaskManager& tasks, int& started, int& ran) -> Task<>
        {
            // Counts in the loop header, so started is 64 when the loop ends and 65 after the
            // resume below.
            for (int i = 0; i < 64; ++i, ++started)
                tasks.Run(
                    [](int& ran) -> Task<>
                    {
                        ++ran;
                        co_return;
                    }(ran),
                    "child");
            co_await NextFrame();
            ++started;
        }(*owner->tasks, started, ran),
        "starter");
    Frames(1);
    EXPECT_EQ(started, 64);
    EXPECT_EQ(ran, 0) << "children start at the next update";
    Frames(1);
    EXPECT_EQ(ran, 64);
    EXPECT_EQ(started, 65) << "the starter resumed safely after moving the list";
    EXPECT_EQ(owner->tasks->count(), 0u);
}

TEST_F(TaskTest, ATaskStartedOnAnotherComponentFromATaskRunsNextFrame)
{
    struct Worker : Component
    {
    };
    auto* first = world.CreateObject("First")->AddComponent<Worker>();
    auto* second = world.CreateObject("Second")->AddComponent<Worker>();
    second->StartTask([]() -> Task<> { co_return; }(), "gives second a manager after first's");
    // The starter's frame comes first and the child's second. Had the child run in the same frame,
    // the two numbers would be equal.
    std::vector<std::int64_t> ranOnFrame;
    first->StartTask(
        [](Worker& other, std::vector<std::int64_t>& ran, const World& w) -> Task<>
        {
            other.StartTask(
                [](std::vector<std::int64_t>& ran, const World& w) -> Task<>
                {
                    ran.push_back(w.time().frameCount);
                    co_return;
                }(ran, w),
                "started from a task");
            ran.push_back(w.time().frameCount);
            co_return;
        }(*second, ranOnFrame, world),
        "starter");
    Frames(2);
    ASSERT_EQ(ranOnFrame.size(), 2u);
    EXPECT_EQ(ranOnFrame[1], ranOnFrame[0] + 1) << "the same frame's later manager must not run it early";
}

TEST_F(TaskTest, ATaskThatStopsItsOwnManagerEndsAfterItsStep)
{
    bool afterStop = false;
    bool otherRan = false;
    owner->tasks->Run(
        [](TaskManager& tasks, bool& afterStop) -> Task<>
        {
            // The manager is stopped from inside one of its own tasks, so the running frame has to
            // stay alive until this step suspends. The line after the co_await must not run.
            tasks.StopAll();
            afterStop = true; // still inside the step that stopped everything
            co_await NextFrame();
            afterStop = false;
        }(*owner->tasks, afterStop),
        "stopper");
    // Started after the stopper, so its first turn has not come when StopAll is called.
    owner->tasks->Run(
        [](bool& ran) -> Task<>
        {
            ran = true;
            co_return;
        }(otherRan),
        "other");
    Frames(3);
    EXPECT_TRUE(afterStop);
    EXPECT_FALSE(otherRan) << "stopped before its turn";
    EXPECT_EQ(owner->tasks->count(), 0u);
}

TEST_F(TaskTest, ThrowingTaskEndsAloneAndOthersGoOn)
{
    int ticks = 0;
    owner->tasks->Run(
        []() -> Task<>
        {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }(),
        "thrower");
    owner->tasks->Run(
        [](int& ticks) -> Task<>
        {
            for (;;)
            {
                ++ticks;
                co_await NextFrame();
            }
        }(ticks),
        "ticker");
    // The exception comes in the second frame and must not leave the tick. The ticker still counts
    // once in each of the three frames, and Dump lists it as the one task left.
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(owner->tasks->Dump(), "ticker\n");
}

} // namespace
} // namespace sf
