/*
 * Checks the window that stands in when there is no real one: events are put in by hand with
 * QueueEvent and take effect when PollEvents runs. Polling hands the events to the caller in order
 * and also applies them, so a resize changes the window and the shared Display, and focus and quit
 * reach the AppEvents subscribers. The tests therefore look at the state both before and after a
 * poll.
 */
#include "engine/platform/AppEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/NullWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Display is process-wide: each test starts from and leaves the start-up state. Declared before the window,
// which reports its size to the display when made.
struct FreshDisplay
{
    FreshDisplay() { Display::Get().Reset(); }
    // Members are destroyed in reverse order, so this reset runs after the window is gone and has
    // the last word on the shared state.
    ~FreshDisplay() { Display::Get().Reset(); }
};

class NullWindowTest : public ::testing::Test
{
protected:
    // Starts from an empty vector each time, so the result holds just what this poll delivered.
    std::vector<PlatformEvent> Poll()
    {
        std::vector<PlatformEvent> events;
        window.PollEvents(events);
        return events;
    }

    FreshDisplay freshDisplay;
    NullWindow window{{800, 600}};
};

TEST_F(NullWindowTest, ReportsItsSizeToTheDisplayWhenMade)
{
    EXPECT_EQ(window.size(), glm::ivec2(800, 600));
    EXPECT_EQ(Display::Get().screenSize(), glm::ivec2(800, 600));
    EXPECT_FALSE(window.hasGlContext());
}

TEST_F(NullWindowTest, QueuedEventsArriveOnceInOrder)
{
    window.QueueEvent(PlatformEvent::MakeKey(true, eKey::W));
    // The finger id 3 and the non-ASCII text in the next event show that each event's own data
    // survives the queue, not just its type.
    window.QueueEvent(PlatformEvent::MakeTouch(ePlatformEventType::TouchDown, 3, {5, 6}));
    window.QueueEvent(PlatformEvent::MakeText("é!"));
    window.QueueEvent(PlatformEvent::MakeKey(false, eKey::W));

    const std::vector<PlatformEvent> events = Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, ePlatformEventType::KeyDown);
    EXPECT_EQ(events[0].key, eKey::W);
    EXPECT_EQ(events[1].type, ePlatformEventType::TouchDown);
    EXPECT_EQ(events[1].fingerId, 3);
    EXPECT_EQ(events[2].text, "é!");
    EXPECT_EQ(events[3].type, ePlatformEventType::KeyUp);

    EXPECT_TRUE(Poll().empty()) << "a poll hands each event out once";
}

TEST_F(NullWindowTest, ResizeTakesEffectWhenPolledAndReachesTheDisplay)
{
    // The size is checked when the event is queued, but applied when it is polled. Code that reads
    // the size in between still sees 800 x 600.
    window.QueueEvent(PlatformEvent::MakeResized({2400, 1080}));
    EXPECT_EQ(window.size(), glm::ivec2(800, 600)) << "not before the poll";
    EXPECT_EQ(Display::Get().screenSize(), glm::ivec2(800, 600));

    Poll();
    EXPECT_EQ(window.size(), glm::ivec2(2400, 1080));
    EXPECT_EQ(Display::Get().screenSize(), glm::ivec2(2400, 1080));
}

TEST_F(NullWindowTest, FocusAndQuitReachTheAppEventsInOrder)
{
    std::vector<std::string> heard;
    // The handlers write to heard by reference. It is declared before the connections, so it
    // outlives them.
    ScopedConnection focus =
        AppEvents::focusChangedEvent().Subscribe([&](bool focused) { heard.push_back(focused ? "gained" : "lost"); });
    ScopedConnection quit = AppEvents::quitRequestedEvent().Subscribe([&] { heard.push_back("quit"); });

    window.QueueEvent(PlatformEvent::MakeFocus(false));
    window.QueueEvent(PlatformEvent::MakeFocus(true));
    window.QueueEvent(PlatformEvent::MakeQuit());
    EXPECT_TRUE(heard.empty()) << "nothing is raised while queued";

    Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"lost", "gained", "quit"}));
}

TEST_F(NullWindowTest, RefusesSizesThatAreNotPositive)
{
    // One bad dimension is enough for a refusal, whether it is zero or negative.
    EXPECT_THROW(NullWindow({0, 720}), std::invalid_argument);
    EXPECT_THROW(NullWindow({1280, -1}), std::invalid_argument);
    EXPECT_THROW(window.QueueEvent(PlatformEvent::MakeResized({0, 0})), std::invalid_argument);
    EXPECT_TRUE(Poll().empty()) << "a refused resize is not queued";
}

TEST_F(NullWindowTest, PresentAndTitleAreRecorded)
{
    window.Present();
    window.Present();
    window.SetTitle("Saltfire");
    // The count goes up once per Present, and nothing has presented before this test since each
    // test gets its own window.
    EXPECT_EQ(window.presentCount(), 2);
    EXPECT_EQ(window.title(), "Saltfire");
}

} // namespace
} // namespace sf
