/*
 * Steps a simulated touch device frame by frame and checks how raw touches are classified as taps,
 * long presses, drags, swipes and pinches. A small harness latches events into the device and then
 * lets the touch controller update from it, always in that order, with a fixed frame time and
 * screen size. Two tests drive a single touch object directly to reach cases the harness can't
 * easily produce. A finger that ends or is canceled stays readable for that frame and is removed
 * on the next. Without touch support the mouse plays the first finger, and thresholds depend on
 * the global screen density.
 */
#include "engine/platform/DeviceInput.h"
#include "game/input/InputDefs.h"
#include "game/input/InputTouch.h"
#include "game/input/InputTouchController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace sf
{
namespace
{

// The size matters where the mouse leaves the window and where the second finger is mirrored
// across the width.
constexpr glm::vec2 kScreen{1000.0f, 600.0f};
// Press times are sums of this, so 5 frames make 0.1 s and 30 frames make 0.6 s.
constexpr float kFrame = 0.02f;

// The finger id ties the down, move and up events of one touch together. Fingers with different
// ids are tracked side by side.
PlatformEvent Down(std::int64_t finger, glm::vec2 at)
{
    return PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, finger, at);
}
PlatformEvent Move(std::int64_t finger, glm::vec2 at)
{
    return PlatformEvent::MakeTouch(ePlatformEventType::TouchMove, finger, at);
}
PlatformEvent Up(std::int64_t finger, glm::vec2 at)
{
    return PlatformEvent::MakeTouch(ePlatformEventType::TouchUp, finger, at);
}

// A touch screen of a chosen density and the touch controller over it, stepped a frame at a time. The
// density decides the thresholds: at 10 dpi a touch must move 100 px to count as moved and a swipe is
// faster than 4 px a frame, so drags and swipes can be reached on a test screen.
class TouchScreen
{
public:
    // The old density is saved in the initialiser list, before the body overwrites the global one.
    explicit TouchScreen(float dpi, bool touchSupported = true) : _savedDpi(InputDefs::dpi)
    {
        // Has to be set before the controller is built, because the drag threshold passed to it is
        // converted to pixels with this density.
        InputDefs::dpi = dpi;
        device.SetTouchSupported(touchSupported);
        controller = std::make_unique<InputTouchController>(InputDefs::TouchUnitsToPixels(InputDefs::kDragThreshold),
                                                            InputDefs::EventSystemDragThreshold(dpi));
    }
    // Restores the global density, since later tests in the same process would otherwise compute
    // other thresholds.
    ~TouchScreen() { InputDefs::dpi = _savedDpi; }

    void Frame(std::vector<PlatformEvent> events = {})
    {
        // Latching comes first so that the controller sees this frame's events. With an empty
        // list, fingers already down stay down and become stationary.
        device.Latch(events, kFrame);
        controller->ManualUpdate(device, kFrame, kScreen);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Null when no such finger is tracked. The touch belongs to the controller and disappears the
    // frame after it ends, so tests ask again each time and don't keep the pointer.
    InputTouch* finger(std::int64_t id) const { return controller->GetTouchForFingerId(id); }

    DeviceInput device;
    std::unique_ptr<InputTouchController> controller;

private:
    float _savedDpi;
};

TEST(InputTouchTest, AShortPressIsATapAndAHeldOneALongPressThatStaysOneWhenLifted)
{
    struct Case
    {
        int heldFrames;
        eTouchAction whileHeld;
        eTouchAction whenLifted;
    };
    // Five frames of holding is still only DOWN and becomes TAP on lifting. Thirty frames has
    // already become LONG_PRESS while held, and lifting must not turn it back into a tap.
    for (const Case& c :
         {Case{5, eTouchAction::DOWN, eTouchAction::TAP}, Case{30, eTouchAction::LONG_PRESS, eTouchAction::LONG_PRESS}})
    {
        SCOPED_TRACE(c.heldFrames);
        TouchScreen screen(326.0f);
        screen.Frame({Down(0, {500, 300})});
        ASSERT_NE(screen.finger(0), nullptr);
        EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Began);
        screen.Frames(c.heldFrames);
        EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Stationary);
        EXPECT_EQ(screen.finger(0)->action(), c.whileHeld);
        screen.Frame({Up(0, {500, 300})});
        // Ended, and still readable for the rest of this frame.
        ASSERT_NE(screen.finger(0), nullptr);
        EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Ended);
        EXPECT_EQ(screen.finger(0)->action(), c.whenLifted);
        // Ended lasts for exactly one frame, which gives readers one chance to see the final
        // action before the finger is removed.
        screen.Frame();
        EXPECT_EQ(screen.finger(0), nullptr) << "gone the frame after it ended";
    }
}

TEST(InputTouchTest, SlowMovementIsADragAndFastOneASwipeWithTheirDirections)
{
    struct Case
    {
        glm::vec2 step; // per frame
        eTouchAction action;
        eAxis axis;
        eTouchDirection direction;
    };
    // The slow steps of 3 px stay under the swipe speed of 4 px a frame, while the last one is
    // about 40 px. The axis follows the larger component, so (-40, 5) counts as X and Left. A
    // falling y is reported as Down.
    for (const Case& c : {Case{{3, 0}, eTouchAction::DRAG, eAxis::X, eTouchDirection::Right},
                          Case{{0, -3}, eTouchAction::DRAG, eAxis::Y, eTouchDirection::Down},
                          Case{{-40, 5}, eTouchAction::SWIPE, eAxis::X, eTouchDirection::Left}})
    {
        SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y);
        TouchScreen screen(10.0f);
        glm::vec2 at(500, 300);
        screen.Frame({Down(0, at)});
        // Past the 100 px threshold, then one frame more.
        for (int i = 0; i < 60 && !screen.finger(0)->hasMoved(); ++i)
            screen.Frame({Move(0, at += c.step)});
        // The expression moves the position and sends the new one in the same go.
        screen.Frame({Move(0, at += c.step)});
        ASSERT_TRUE(screen.finger(0)->hasMoved());
        EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Moved);
        EXPECT_EQ(screen.finger(0)->action(), c.action);
        EXPECT_EQ(screen.finger(0)->moveAxis(), c.axis);
        EXPECT_EQ(screen.finger(0)->moveDirection(), c.direction);
        // The step's length divided by 10 and by the frame time: 3 px gives 15 and the fast step
        // about 202. By the same sum the 4 px swipe limit lies at 20.
        EXPECT_FLOAT_EQ(screen.finger(0)->speed(), glm::length(c.step) / 10.0f / kFrame);
    }
}

TEST(InputTouchTest, ACanceledTouchEndsAndGoesAndAShortOneCountsAsATap)
{
    TouchScreen screen(326.0f);
    screen.Frame({Down(0, {100, 100}), Down(1, {900, 100})});
    // Losing the window's focus cancels both fingers at once, as their real release might never be
    // reported.
    screen.Frame({PlatformEvent::MakeFocus(false)});
    for (std::int64_t id : {0, 1})
    {
        ASSERT_NE(screen.finger(id), nullptr);
        EXPECT_EQ(screen.finger(id)->phase(), eTouchPhase::Canceled);
        // They were down for little more than a frame and hadn't moved, so the action is settled
        // as on a normal lift even though the phase is Canceled.
        EXPECT_EQ(screen.finger(id)->action(), eTouchAction::TAP);
    }
    screen.Frame();
    EXPECT_TRUE(screen.controller->touches().empty());
}

TEST(InputTouchTest, AFingerTheDeviceLosesWithoutEndingIsCanceledAndGoesAtTheFrameEnd)
{
    DeviceTouch landed{.fingerId = 3, .phase = eTouchPhase::Began, .position = {10, 10}};
    // Built directly from a device record and updated by hand, without a controller that would
    // remove it.
    InputTouch touch(landed);
    // The return value tells the owner whether the touch is finished. It is false while the device
    // still lists the finger.
    ASSERT_FALSE(touch.Update({landed}, 100.0f, kFrame, kScreen));
    // The next frame's touches do not list it at all.
    EXPECT_TRUE(touch.Update({}, 100.0f, kFrame, kScreen)) << "finished, to be removed";
    EXPECT_EQ(touch.phase(), eTouchPhase::Canceled);
    // Only the first update added its 0.02 s. The update that found the finger missing must not
    // count as time pressed.
    EXPECT_EQ(touch.currentPressTime(), kFrame) << "no press time while gone";
}

TEST(InputTouchTest, ATouchWithNoFrameTimeHasNoSpeedRatherThanAnInfiniteOne)
{
    // The mouse's first frame reports a movement with a delta time of 0.
    const DeviceTouch moved{
        .fingerId = 0, .phase = eTouchPhase::Moved, .deltaTime = 0.0f, .position = {40, 0}, .deltaPosition = {40, 0}};
    InputTouch touch(DeviceTouch{.fingerId = 0, .phase = eTouchPhase::Began});
    // The frame time passed in is 0.02 s, but the record's own delta time is 0. Speed is worked
    // out from the record, where 40 px over no time would be infinite, so it has to be caught and
    // given as 0.
    touch.Update({moved}, 10.0f, kFrame, kScreen);
    EXPECT_EQ(touch.speed(), 0.0f);
    EXPECT_EQ(touch.magnitude(), 40.0f);
    // 40 px is past the threshold of 10, so the touch has moved; with a speed of 0 it can't reach
    // swipe speed and remains a drag.
    EXPECT_EQ(touch.action(), eTouchAction::DRAG) << "moved past the 10 px threshold, not a swipe";
}

TEST(InputTouchTest, TwoFingersPinchOnlyAfterBothAreHeldAWhile)
{
    TouchScreen screen(326.0f);
    // The fingers start 200 px apart, which is the base for the ratio checked later.
    screen.Frame({Down(0, {400, 300}), Down(1, {600, 300})});
    screen.Frames(4); // 0.1 s
    EXPECT_FALSE(screen.controller->IsTouchPinching());
    // With no pinch in progress the phase reads Ended, so that value alone doesn't mean a pinch
    // has just finished.
    EXPECT_EQ(screen.controller->pinchPhase(), eTouchPhase::Ended);
    // Steps to the first pinching frame, with a limit of 1 s so that a pinch that never starts
    // fails the assertion below instead of looping forever.
    while (!screen.controller->IsTouchPinching() && screen.finger(0)->totalPressTime() < 1.0f)
        screen.Frame();
    ASSERT_TRUE(screen.controller->IsTouchPinching());
    EXPECT_GT(screen.finger(0)->totalPressTime(), 0.2f);
    // The delay is 0.2 s and a frame is 0.02 s, so the first frame beyond it is at 0.22. The small
    // margin allows for rounding in the summed floats.
    EXPECT_LE(screen.finger(0)->totalPressTime(), 0.22f + 1e-4f) << "the first frame past the delay";
    EXPECT_EQ(screen.controller->pinchPhase(), eTouchPhase::Began);
    screen.Frame();
    EXPECT_EQ(screen.controller->pinchPhase(), eTouchPhase::Stationary);
    // Both fingers move outwards by 100 px, so the gap grows from 200 to 400. The pinch distance
    // is the growth since the start, 200, and the ratio is 400 / 200 = 2. The whole change came in
    // this frame, so the delta is 200 as well.
    screen.Frame({Move(0, {300, 300}), Move(1, {700, 300})});
    EXPECT_EQ(screen.controller->pinchPhase(), eTouchPhase::Moved);
    EXPECT_FLOAT_EQ(screen.controller->pinchDistance(), 200.0f);
    EXPECT_FLOAT_EQ(screen.controller->pinchRatio(), 2.0f);
    EXPECT_FLOAT_EQ(screen.controller->pinchDistanceDelta(), 200.0f);
    // A third finger ends the pinch.
    screen.Frame({Down(2, {500, 500})});
    // Pinching needs exactly two fingers, and when it ends the ratio falls back to the neutral 1
    // and doesn't keep the last 2.
    EXPECT_FALSE(screen.controller->IsTouchPinching());
    EXPECT_FLOAT_EQ(screen.controller->pinchRatio(), 1.0f);
}

TEST(InputTouchTest, APinchFromOnePointHasARatioOfOne)
{
    TouchScreen screen(326.0f);
    // Both fingers land on the same point, so the starting gap is 0 and can't be used as a
    // divisor.
    screen.Frame({Down(0, {500, 300}), Down(1, {500, 300})});
    // With the landing frame this makes 13 frames or 0.26 s, past the 0.2 s delay, so the pinch
    // starts while the gap is still 0.
    screen.Frames(12);
    screen.Frame({Move(0, {450, 300}), Move(1, {550, 300})});
    ASSERT_TRUE(screen.controller->IsTouchPinching());
    EXPECT_TRUE(std::isfinite(screen.controller->pinchRatio()));
    // The ratio stays at 1 because 100 / 0 has no useful value, while the distance still reports
    // the real growth of 100 px.
    EXPECT_FLOAT_EQ(screen.controller->pinchRatio(), 1.0f);
    EXPECT_FLOAT_EQ(screen.controller->pinchDistance(), 100.0f);
}

TEST(InputTouchTest, TheMouseIsFingerZeroAndItsReleaseOutsideTheWindowEndsIt)
{
    // Touch support is switched off, which is what makes the controller build fingers from the
    // mouse.
    TouchScreen screen(96.0f, false);
    // A press outside the window makes no finger.
    screen.Frame({PlatformEvent::MakeMouseButton(true, eMouseButton::Left, {-20, 100})});
    EXPECT_TRUE(screen.controller->touches().empty());
    // The outside press is released first, so the next one counts as a new press and not as the
    // old one continuing.
    screen.Frame({PlatformEvent::MakeMouseButton(false, eMouseButton::Left, {-20, 100})});

    screen.Frame({PlatformEvent::MakeMouseButton(true, eMouseButton::Left, {200, 100})});
    ASSERT_NE(screen.finger(0), nullptr);
    EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Began);
    // Dragged out of the window, held, then let go out there.
    screen.Frame({PlatformEvent::MakeMouseMove({-50, 100}, {-250, 0})});
    // A finger that began inside the window is still followed outside it. Only the starting point
    // decides whether a press makes a finger.
    EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Moved);
    screen.Frame();
    EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Stationary);
    // The release is outside too and must still be noticed, or the finger would stay down for
    // good.
    screen.Frame({PlatformEvent::MakeMouseButton(false, eMouseButton::Left, {-50, 100})});
    EXPECT_EQ(screen.finger(0)->phase(), eTouchPhase::Ended);
    screen.Frame();
    EXPECT_TRUE(screen.controller->touches().empty());
    EXPECT_EQ(screen.controller->engineTouches().size(), 0u) << "no empty record counts as a finger";
}

// Lets a mouse act as two fingers, the second one mirrored from left to right.
TEST(InputTouchTest, LeftControlAddsAMirroredSecondFingerOnlyWhileHeld)
{
    TouchScreen screen(96.0f, false);
    screen.Frame({PlatformEvent::MakeMouseMove({200, 100}, {0, 0}),
                  PlatformEvent::MakeMouseButton(true, eMouseButton::Left, {200, 100})});
    EXPECT_EQ(screen.controller->touches().size(), 1u);
    screen.Frame({PlatformEvent::MakeKey(true, eKey::LeftCtrl)});
    ASSERT_NE(screen.finger(1), nullptr);
    // The mirror image of x = 200 on a screen 1000 wide is 800, and y stays at 100.
    EXPECT_EQ(screen.finger(1)->currentPos(), glm::vec2(kScreen.x - 200, 100));
    screen.Frame({PlatformEvent::MakeKey(false, eKey::LeftCtrl)});
    EXPECT_EQ(screen.finger(1)->phase(), eTouchPhase::Ended);
    screen.Frame();
    EXPECT_EQ(screen.finger(1), nullptr);
    // Releasing the key ends the second finger alone; the mouse button is still down, so the first
    // remains.
    EXPECT_EQ(screen.controller->touches().size(), 1u);
}

TEST(InputDefsTest, AScreenWithoutADensityUsesItsPlatformsAndTheUIsThresholdIsNeverZero)
{
    struct Case
    {
        float reported;
        eRuntimePlatform platform;
        float dpi;
    };
    // Zero, negative and NaN densities are treated as unknown and replaced by the platform's
    // default, while a positive value such as 220 is used unchanged. NaN needs care because
    // comparisons with it are false.
    for (const Case& c :
         {Case{0.0f, eRuntimePlatform::Android, 160.0f}, Case{0.0f, eRuntimePlatform::IPhone, 326.0f},
          Case{0.0f, eRuntimePlatform::Linux, 72.0f}, Case{NAN, eRuntimePlatform::Linux, 72.0f},
          Case{-5.0f, eRuntimePlatform::Android, 160.0f}, Case{220.0f, eRuntimePlatform::Android, 220.0f}})
        EXPECT_EQ(InputDefs::GetDpi(c.reported, c.platform), c.dpi) << c.reported;
    // 10 density-independent pixels, half away from zero (4.5 at 72 dpi is 5), at least 1.
    EXPECT_EQ(InputDefs::EventSystemDragThreshold(72.0f), 5.0f);
    // At 160 dpi one density-independent pixel is one real pixel, so 10 stays 10.
    EXPECT_EQ(InputDefs::EventSystemDragThreshold(160.0f), 10.0f);
    // 10 * 326 / 160 is 20.375, which rounds down to 20.
    EXPECT_EQ(InputDefs::EventSystemDragThreshold(326.0f), 20.0f);
    // 10 / 160 is 0.0625 and would round to 0. The lower limit of 1 keeps a motionless press from
    // counting as a drag.
    EXPECT_EQ(InputDefs::EventSystemDragThreshold(1.0f), 1.0f);
}

} // namespace
} // namespace sf
