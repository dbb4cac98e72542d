/*
 * Feeds batches of platform events to the input device one frame at a time and checks what a game
 * would read after each. A batch may be empty, and that still counts as a frame: it ends one-frame
 * edges, turns a moving touch stationary and drops touches that have ended. The first test covers
 * the separate map that turns arbitrary finger ids into small reusable indices.
 */
#include "engine/platform/DeviceInput.h"
#include "engine/platform/FingerIndexMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf
{
namespace
{

// Press returns the lowest index not in use and Release returns the index it frees, or -1 for an
// unknown finger. At the end 42, 7 and 555 are down, hence a size of 3.
TEST(FingerIndexMapTest, ALandingFingerTakesTheLowestFreeIndex)
{
    FingerIndexMap fingers;
    EXPECT_EQ(fingers.Press(9001), 0);
    EXPECT_EQ(fingers.Press(42), 1);
    EXPECT_EQ(fingers.Press(7), 2);
    // The first thumb lifts: the next one down is finger 0 again, not 3.
    EXPECT_EQ(fingers.Release(9001), 0);
    EXPECT_EQ(fingers.Press(555), 0);
    EXPECT_EQ(fingers.Find(42), 1);
    // A finger reported down twice keeps its index; one never pressed has none.
    EXPECT_EQ(fingers.Press(42), 1);
    EXPECT_EQ(fingers.Find(123), -1);
    EXPECT_EQ(fingers.Release(123), -1);
    EXPECT_EQ(fingers.size(), 3u);
}

// One frame of device events, latched.
struct Frame
{
    // Held by reference, so the device must outlive this helper.
    DeviceInput& device;
    void operator()(std::vector<PlatformEvent> events = {}) { device.Latch(events, 0.02f); }
};

// ADD_FAILURE marks the test failed but does not leave the function, so a value must still be
// returned. A caller that expects Canceled fails all the same when the finger is missing.
eTouchPhase PhaseOf(const DeviceInput& device, std::int64_t finger)
{
    for (const DeviceTouch& touch : device.touches())
        if (touch.fingerId == finger)
            return touch.phase;
    ADD_FAILURE() << "finger " << finger << " is not among the touches";
    return eTouchPhase::Canceled;
}

TEST(DeviceInputTest, ATouchGoesThroughItsPhasesAndIsGoneAfterItEnds)
{
    DeviceInput device;
    Frame frame{device};
    frame({PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, 0, {100, 100})});
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Began);
    frame({PlatformEvent::MakeTouch(ePlatformEventType::TouchMove, 0, {130, 90})});
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Moved);
    // The delta is the change since the previous frame: 130 - 100 = 30 and 90 - 100 = -10. A frame
    // without a move resets it to zero.
    EXPECT_EQ(device.touches()[0].deltaPosition, glm::vec2(30, -10));
    frame();
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Stationary);
    EXPECT_EQ(device.touches()[0].deltaPosition, glm::vec2(0));
    frame({PlatformEvent::MakeTouch(ePlatformEventType::TouchUp, 0, {130, 90})});
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Ended);
    frame();
    EXPECT_TRUE(device.touches().empty());
}

TEST(DeviceInputTest, ATapWithinOneFrameIsSeenBeganThenEnded)
{
    DeviceInput device;
    Frame frame{device};
    // Down and up arrive in one batch, yet a touch has one phase per frame, so the end is held
    // back until the next frame. Otherwise code waiting for Began would miss the tap.
    frame({PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, 0, {10, 10}),
           PlatformEvent::MakeTouch(ePlatformEventType::TouchUp, 0, {10, 10})});
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Began);
    frame();
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Ended);
    frame();
    EXPECT_TRUE(device.touches().empty());
}

TEST(DeviceInputTest, LosingFocusCancelsTouchesAndReleasesEverythingHeld)
{
    DeviceInput device;
    Frame frame{device};
    frame({PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, 0, {10, 10}), PlatformEvent::MakeKey(true, eKey::W),
           PlatformEvent::MakeMouseButton(true, eMouseButton::Left, {5, 5})});
    ASSERT_TRUE(device.GetKey(eKey::W));
    // No up events arrive for the finger, key or button. The focus event alone has to produce the
    // cancel and the release edges, or they would stay held.
    frame({PlatformEvent::MakeFocus(false)});
    EXPECT_EQ(PhaseOf(device, 0), eTouchPhase::Canceled);
    EXPECT_FALSE(device.GetKey(eKey::W));
    EXPECT_TRUE(device.GetKeyUp(eKey::W));
    EXPECT_TRUE(device.GetMouseButtonUp(eMouseButton::Left));
    frame();
    EXPECT_TRUE(device.touches().empty());
}

TEST(DeviceInputTest, KeyEdgesLastOneFrameAndRepeatsAreNoNewPress)
{
    DeviceInput device;
    Frame frame{device};
    frame({PlatformEvent::MakeKey(true, eKey::Space)});
    EXPECT_TRUE(device.GetKeyDown(eKey::Space));
    PlatformEvent repeat = PlatformEvent::MakeKey(true, eKey::Space);
    // A repeat leaves the key held but must not raise the down edge again, or holding a key would
    // act as many presses.
    repeat.repeat = true;
    frame({repeat});
    EXPECT_TRUE(device.GetKey(eKey::Space));
    EXPECT_FALSE(device.GetKeyDown(eKey::Space));
    frame({PlatformEvent::MakeKey(false, eKey::Space)});
    EXPECT_TRUE(device.GetKeyUp(eKey::Space));
    frame();
    EXPECT_FALSE(device.GetKeyUp(eKey::Space));
}

TEST(DeviceInputTest, ControllersReadTheMostDeflectedStickAndUnpluggingOneForgetsIt)
{
    DeviceInput device;
    Frame frame{device};
    frame({PlatformEvent::MakeController(true, 1), PlatformEvent::MakeController(true, 2),
           PlatformEvent::MakeControllerAxis(1, eControllerAxis::LeftX, 0.3f),
           PlatformEvent::MakeControllerAxis(2, eControllerAxis::LeftX, -0.8f),
           PlatformEvent::MakeControllerButton(true, 2, eControllerButton::A)});
    EXPECT_EQ(device.controllerCount(), 2u);
    // The stick is chosen by size and returned with its sign: 0.8 beats 0.3, so the answer is
    // -0.8. A button counts when one controller of the two holds it.
    EXPECT_FLOAT_EQ(device.GetControllerAxis(eControllerAxis::LeftX), -0.8f);
    EXPECT_FLOAT_EQ(device.GetControllerAxis(eControllerAxis::RightY), 0.0f);
    EXPECT_TRUE(device.GetControllerButton(eControllerButton::A));

    // The second is pulled out mid-push: its stick and button no longer count.
    frame({PlatformEvent::MakeController(false, 2)});
    EXPECT_EQ(device.controllerCount(), 1u);
    // With the second gone, the first controller's unchanged 0.3 becomes the largest deflection.
    EXPECT_FLOAT_EQ(device.GetControllerAxis(eControllerAxis::LeftX), 0.3f);
    EXPECT_FALSE(device.GetControllerButton(eControllerButton::A));

    // Plugged back in, it starts at rest.
    frame({PlatformEvent::MakeController(true, 2)});
    // Had the old -0.8 been kept, it would win again here.
    EXPECT_FLOAT_EQ(device.GetControllerAxis(eControllerAxis::LeftX), 0.3f);
}

} // namespace
} // namespace sf
