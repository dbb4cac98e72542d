// Fingers down and for how long: the earliest finger still down sets the hold time.

#include "engine/platform/TouchState.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

// Times are passed in by the caller, and with no finger down the hold time is zero.
TEST(TouchStateTest, CountsFingersAndTimesTheEarliestStillDown)
{
    TouchState touches;
    const auto down = [](std::int64_t finger)
    { return PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, finger, {}); };
    const auto up = [](std::int64_t finger)
    { return PlatformEvent::MakeTouch(ePlatformEventType::TouchUp, finger, {}); };
    EXPECT_EQ(touches.FirstHeldSeconds(5.0), 0.0);
    touches.BeginFrame({down(1)}, 1.0);
    touches.BeginFrame({down(2), down(3)}, 1.5);
    EXPECT_EQ(touches.count(), 3);
    // Finger 1 landed at 1.0, so at 3.5 it has been held for 2.5.
    EXPECT_DOUBLE_EQ(touches.FirstHeldSeconds(3.5), 2.5);
    touches.BeginFrame({up(1)}, 3.6);
    EXPECT_EQ(touches.count(), 2);
    // With finger 1 lifted, the earliest left landed at 1.5: 3.6 - 1.5 = 2.1.
    EXPECT_DOUBLE_EQ(touches.FirstHeldSeconds(3.6), 2.1);
    // Losing focus drops both remaining fingers without up events.
    touches.BeginFrame({PlatformEvent::MakeFocus(false)}, 4.0);
    EXPECT_EQ(touches.count(), 0);
}

} // namespace
} // namespace sf
