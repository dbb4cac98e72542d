/*
 * Checks that scripted hand steps, whether read from JSON or queued by a direct call, come out as
 * the key and touch events of the right frames. Each test gives steps to a new device, polls it in
 * fixed 0.02 s frames and looks at what each frame holds. Steps place fingers in fractions of the
 * screen, while the events carry pixels. A step that can't be read must return its reason and
 * leave the device idle.
 */
#include "game/input/ScriptedInputDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// The sides differ so that swapped axes, or scaling both by one side, would give wrong pixels.
constexpr glm::vec2 kScreen{1000.0f, 500.0f};

// The events of `frames` frames of 0.02 s, each frame's in order.
std::vector<std::vector<PlatformEvent>> PollFrames(ScriptedInputDevice& hands, int frames)
{
    // One list per frame keeps the timing: a test can ask in which frame an event came.
    std::vector<std::vector<PlatformEvent>> out(frames);
    for (auto& frame : out)
        hands.PollEvents(frame, 0.02f, kScreen);
    return out;
}

TEST(ScriptedInputDeviceTest, AHoldStepHoldsItsKeyForItsSeconds)
{
    ScriptedInputDevice hands;
    // QueueStep returns nullopt on success and the reason as text otherwise.
    ASSERT_EQ(hands.QueueStep(Json::parse(R"({"hold": "W", "seconds": 0.1})")), std::nullopt);
    const auto frames = PollFrames(hands, 8);
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].type, ePlatformEventType::KeyDown);
    EXPECT_EQ(frames[0][0].key, eKey::W);
    // Stays -1 if the key is never released. The press is in frame 0, so 0.1 s / 0.02 s puts the
    // release in frame 5.
    int upFrame = -1;
    for (int i = 1; i < 8; ++i)
        for (const PlatformEvent& e : frames[i])
            if (e.type == ePlatformEventType::KeyUp)
                upFrame = i;
    EXPECT_EQ(upFrame, 5) << "five frames of 0.02 s after the press";
    EXPECT_TRUE(hands.isIdle());
}

TEST(ScriptedInputDeviceTest, ADragStepLandsSlidesAndLiftsAFingerInScreenPixels)
{
    ScriptedInputDevice hands;
    // From (0.2 × 1000, 0.8 × 500) = (200, 400) to (400, 300) in two frames, so frame 1 is
    // halfway, at x = 300.
    ASSERT_EQ(hands.QueueStep(Json::parse(R"({"drag": {"from": [0.2, 0.8], "to": [0.4, 0.6], "seconds": 0.04}})")),
              std::nullopt);
    const auto frames = PollFrames(hands, 4);
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].type, ePlatformEventType::TouchDown);
    EXPECT_EQ(frames[0][0].position, glm::vec2(200, 400));
    ASSERT_EQ(frames[1].size(), 1u);
    EXPECT_EQ(frames[1][0].type, ePlatformEventType::TouchMove);
    EXPECT_NEAR(frames[1][0].position.x, 300.0f, 1e-3f);
    // The final frame holds two events, and the lift must be the second, at the end point of the
    // drag.
    ASSERT_EQ(frames[2].size(), 2u);
    EXPECT_EQ(frames[2][1].type, ePlatformEventType::TouchUp);
    EXPECT_EQ(frames[2][1].position, glm::vec2(400, 300));
    EXPECT_TRUE(frames[3].empty());
}

TEST(ScriptedInputDeviceTest, TwoDragsAtOnceUseTwoFingers)
{
    ScriptedInputDevice hands;
    hands.Drag({0.1f, 0.9f}, {0.2f, 0.9f}, 1.0f);
    hands.Drag({0.9f, 0.9f}, {0.8f, 0.9f}, 1.0f);
    const auto frames = PollFrames(hands, 1);
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0].fingerId, 0);
    EXPECT_EQ(frames[0][1].fingerId, 1);
}

TEST(ScriptedInputDeviceTest, AMalformedStepIsRefusedWithItsReasonAndQueuesNothing)
{
    struct Case
    {
        const char* step;
        const char* reason;
    };
    for (const Case& c : {
             Case{R"({"hold": "Wheel", "seconds": 2})", "names no key"},
             Case{R"({"hold": 7, "seconds": 2})", "names no key"},
             Case{R"({"hold": "W"})", "\"seconds\" must be"},
             Case{R"({"hold": "W", "seconds": 0})", "\"seconds\" must be"},
             Case{R"({"hold": "W", "seconds": -1})", "\"seconds\" must be"},
             Case{R"({"hold": "W", "seconds": 1e9})", "\"seconds\" must be"},
             Case{R"({"drag": [0.2, 0.8]})", "\"drag\" must be"},
             Case{R"({"drag": {"from": [0.2], "to": [0.3, 0.7], "seconds": 1}})", "\"from\" must be"},
             Case{R"({"drag": {"from": [0.2, 0.8], "to": [1.3, 0.7], "seconds": 1}})", "\"to\" must be"},
             Case{R"({"drag": {"from": [0.2, 0.8], "to": [0.3, 0.7]}})", "\"seconds\" must be"},
             Case{R"({"tap": [0.5, 0.5]})", "a hand step is"},
         })
    {
        ScriptedInputDevice hands;
        const std::optional<std::string> error = hands.QueueStep(Json::parse(c.step));
        ASSERT_TRUE(error.has_value()) << c.step;
        // Only a fragment is matched, so the rest of the message may be reworded freely.
        EXPECT_NE(error->find(c.reason), std::string::npos) << c.step << ": " << *error;
        EXPECT_TRUE(hands.isIdle()) << c.step;
    }
}

} // namespace
} // namespace sf
