#include "engine/platform/Display.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <vector>

namespace sf
{
namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A clock that moves only when told to; sleeping moves it by the time slept.
struct FakeTime
{
    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;

    FramePacer::NowFunction Now()
    {
        return [this] { return now; };
    }
    FramePacer::SleepFunction Sleep()
    {
        return [this](Clock::duration d)
        {
            sleeps.push_back(d);
            now += d;
        };
    }
};

TEST(FrameClockTest, SteppedClockRepeatsItsStep)
{
    FrameClock clock = FrameClock::Stepped(0.02f);
    EXPECT_TRUE(clock.stepped());
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(clock.NextDelta(), 0.02f);
}

TEST(FrameClockTest, SteppedClockRefusesStepsThatAreNotPositive)
{
    for (float step : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_THROW(FrameClock::Stepped(step), std::invalid_argument) << step;
}

TEST(FrameClockTest, RealClockMeasuresBetweenCallsAndStartsAtZero)
{
    FakeTime time;
    time.now += 5s; // time spent loading before the first frame
    FrameClock clock = FrameClock::Real(time.Now());
    EXPECT_FALSE(clock.stepped());
    EXPECT_FLOAT_EQ(clock.NextDelta(), 0.0f);
    time.now += 33ms;
    EXPECT_NEAR(clock.NextDelta(), 0.033f, 1e-6f);
    time.now += 1ms;
    EXPECT_NEAR(clock.NextDelta(), 0.001f, 1e-6f);
    time.now -= 10ms; // a replaced clock that steps back
    EXPECT_FLOAT_EQ(clock.NextDelta(), 0.0f);
}

class FramePacerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Display::Get().Reset();
        Display::Get().SetTargetFrameRate(25); // 40 ms slots: exact in every clock's ticks
    }
    void TearDown() override { Display::Get().Reset(); }

    // One frame that takes `work` before Pace is called.
    void Frame(Clock::duration work)
    {
        time.now += work;
        pacer.Pace();
    }

    FakeTime time;
    FramePacer pacer{true, time.Now(), time.Sleep()};
};

TEST_F(FramePacerTest, SleepsOutTheRestOfEachSlot)
{
    Frame(10ms); // starts the schedule
    Frame(10ms);
    Frame(25ms);
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_EQ(time.sleeps[0], 30ms);
    EXPECT_EQ(time.sleeps[1], 15ms);
}

TEST_F(FramePacerTest, ASlightlyLateFrameShortensTheNextSlot)
{
    Frame(0ms);
    Frame(50ms); // 10 ms late: no sleep
    Frame(10ms); // the next slot ends 80 ms after the start, 60 ms in
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 20ms);
}

TEST_F(FramePacerTest, AStallDoesNotBuyABurstOfUnpacedFrames)
{
    Frame(0ms);
    Frame(500ms); // far past its slot
    Frame(10ms);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 30ms) << "the schedule restarts from the stalled frame's end";
}

TEST_F(FramePacerTest, FollowsAChangeOfTargetRate)
{
    Frame(0ms);
    Frame(10ms);
    // 20 ms slots from here; the first frame at the new rate restarts the schedule.
    Display::Get().SetTargetFrameRate(50);
    Frame(5ms);
    Frame(5ms);
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_EQ(time.sleeps[0], 30ms);
    EXPECT_EQ(time.sleeps[1], 15ms);
}

TEST_F(FramePacerTest, NoPacingWithoutATargetRateOrHeadless)
{
    Display::Get().SetTargetFrameRate(0);
    for (int i = 0; i < 3; ++i)
        Frame(1ms);
    EXPECT_TRUE(time.sleeps.empty());

    Display::Get().SetTargetFrameRate(30);
    FramePacer headless(false, time.Now(), time.Sleep());
    for (int i = 0; i < 3; ++i)
    {
        time.now += 1ms;
        headless.Pace();
    }
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_FALSE(headless.paced());
}

TEST(FramePacerPeriodTest, PeriodOfCommonRates)
{
    EXPECT_EQ(FramePacer::FramePeriod(0), Clock::duration::zero());
    EXPECT_EQ(FramePacer::FramePeriod(-5), Clock::duration::zero());
    EXPECT_EQ(FramePacer::FramePeriod(25), 40ms);
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer::FramePeriod(30)).count(), 1.0 / 30.0, 1e-9);
}

} // namespace
} // namespace sf
