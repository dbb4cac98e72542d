/*
 * Checks who is called when an Event is raised, and when a subscription ends. Subscribe returns a
 * connection that holds the subscription, so the tests keep it in a local variable for as long as
 * the listener should stay. Raise then calls the listeners, directly or after a subscription made
 * through an EventSink.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sf
{
namespace
{

TEST(EventTest, ListenersRunInSubscriptionOrder)
{
    Event<int> event;
    std::vector<int> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back(v * 1); });
    auto b = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventTest, RaiseUsesTheListenersSubscribedWhenItBegan)
{
    Event<> event;
    std::vector<std::string> calls;
    ScopedConnection second;
    // Left empty until the first raise, so the listener below is added once and not again in the
    // second raise.
    std::optional<ScopedConnection> late;
    auto first = event.Subscribe(
        [&]
        {
            calls.push_back("first");
            second.Disconnect(); // removed during the raise: still called in it
            if (!late)
                late = event.Subscribe([&] { calls.push_back("late"); }); // added: waits
        });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, DroppingTheConnectionUnsubscribes)
{
    Event<> event;
    int calls = 0;
    {
        auto connection = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless)
{
    // Declared outside the block so that it outlives the event. It must then report itself as
    // unconnected, and disconnecting must do nothing.
    ScopedConnection connection;
    {
        Event<> event;
        connection = event.Subscribe([] {});
    }
    EXPECT_FALSE(connection.connected());
    connection.Disconnect();
}

TEST(EventTest, SinkSubscribesToTheOwnersEvent)
{
    Event<int> event;
    EventSink<int> sink = event.sink();
    int seen = 0;
    auto connection = sink.Subscribe([&](int v) { seen = v; });
    event.Raise(7);
    EXPECT_EQ(seen, 7);
}

} // namespace
} // namespace sf
