// The analytics queue on a scripted transport: nothing goes before a session and an identity, a failed
// batch stays (in memory and in its file) and goes again later, properties keep their order, and mapped
// events reach attribution.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

namespace sf::testing
{
namespace
{

namespace fs = std::filesystem;

// Each test drives the controller through a world the fixture owns and a transport made of two
// lambdas, so the flags below act as the network. They are read when the transport runs, which
// lets a test change them between frames.
class AnalyticsControllerTest : public ::testing::Test
{
protected:
    AnalyticsControllerTest()
        : folder(fs::temp_directory_path() / ("saltfire-analytics-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(folder);
        PlatformPaths::SetPersistentDataPath(folder);
    }
    ~AnalyticsControllerTest() override
    {
        // The world goes first because closing it still writes the queue file: the restart test
        // finds a "Session End" there after a reset. The folder must exist until that is done.
        world.reset();
        PlatformPaths::Reset();
        fs::remove_all(folder);
    }

    // Can run twice in one test to act as a restart: the world and components are new, while the
    // folder and the recorded attempts, events and properties carry over.
    AnalyticsController& Launch()
    {
        // The new world is built before the assignment destroys the old one. A test that restarts
        // therefore resets the world itself first, so that the old session's file is complete
        // before the next controller reads it.
        world = std::make_unique<World>();
        GameObject* app = world->CreateObject("App");
        attribution = app->AddComponent<AttributionController>();
        analytics = app->AddComponent<AnalyticsController>();
        analytics->UseFolder(folder);
        analytics->SetTransport({[this] { return loggedIn; },
                                 [this](Json batch) -> Task<>
                                 {
                                     // Counted before the wait and the failure check, so attempts
                                     // includes batches that are still out and batches that fail.
                                     ++attempts;
                                     // The batch is taken by value, so it lives in the coroutine's
                                     // own frame and can still be read after this suspension.
                                     co_await WaitUntil([this] { return !holding; });
                                     // Checked after the wait and before anything is recorded: a
                                     // failed batch adds to attempts but leaves received and
                                     // sentProperties untouched.
                                     if (failing)
                                         throw std::runtime_error("no route to host");
                                     for (const Json& event : batch["events"])
                                         received.push_back(event);
                                     sentProperties.push_back(batch["userProperties"]);
                                     co_return;
                                 }});
        return *analytics;
    }
    void Frames(int count)
    {
        // A frame is half a second of game time, so Frames(10) covers five seconds.
        for (int i = 0; i < count; ++i)
            world->Tick(0.5f);
    }
    std::vector<std::string> ReceivedNames() const
    {
        std::vector<std::string> names;
        for (const Json& event : received)
            names.push_back(event["name"].get<std::string>());
        return names;
    }

    LogCapture log;
    fs::path folder;
    std::unique_ptr<World> world;
    AttributionController* attribution = nullptr;
    AnalyticsController* analytics = nullptr;
    bool loggedIn = false;
    bool failing = false;
    // Keeps a batch out (sent, not yet answered) until cleared.
    bool holding = false;
    int attempts = 0;
    std::vector<Json> received;
    std::vector<Json> sentProperties;
};

TEST_F(AnalyticsControllerTest, EventsWaitForASessionAndKeepTheirPropertiesInOrder)
{
    Launch();
    analytics->SendEvent("Battle End",
                         Json{{"Battle Id", "B"}, {"Battle Outcome", "CollectedAllStars"}, {"User Count", 3}});
    Frames(10);
    EXPECT_EQ(attempts, 0) << "no session yet";
    loggedIn = true;
    Frames(10);
    EXPECT_EQ(attempts, 0) << "no identity yet";
    analytics->IdentifyUser("0f8fad5b-d9cb-469f-a165-70867728950e");
    // The raw identity must not be readable in the id the analytics use.
    EXPECT_EQ(analytics->analyticsUserId().find("0f8fad5b"), std::string::npos);
    Frames(10);
    // The test sent just the battle event. The controller queues "Session Start" by itself, ahead
    // of it.
    ASSERT_EQ(ReceivedNames(), (std::vector<std::string>{"Session Start", "Battle End"}));
    // Properties travel as an array of [name, value] pairs rather than an object, so this
    // comparison fails if their order changes.
    EXPECT_EQ(received[1]["properties"],
              Json::parse(R"([["Battle Id","B"],["Battle Outcome","CollectedAllStars"],["User Count",3]])"));
    EXPECT_EQ(analytics->queuedCount(), 0u);
}

TEST_F(AnalyticsControllerTest, AFailedBatchStaysInItsFileAcrossARestartAndIsSentLater)
{
    Launch();
    analytics->IdentifyUser("save");
    loggedIn = true;
    failing = true;
    analytics->SendEvent("Screen Activated", Json{{"Screen Name", "Hub"}});
    // The transport's exception has to end inside the controller; if it came out through the tick,
    // the game's frame would break.
    EXPECT_NO_THROW(Frames(20));
    EXPECT_GE(attempts, 1);
    // The two are "Session Start" and the screen event, both still queued after the failed
    // attempts.
    EXPECT_EQ(analytics->queuedCount(), 2u);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "sending failed: no route to host"));

    // The game closes offline; the next launch finds the events (and the session's end) in the file.
    world.reset();
    failing = false;
    Launch();
    analytics->IdentifyUser("save");
    Frames(10);
    // The first three names come from the first launch's file and the last from the second launch.
    // None appears twice, because the failed attempts recorded nothing.
    EXPECT_EQ(ReceivedNames(),
              (std::vector<std::string>{"Session Start", "Screen Activated", "Session End", "Session Start"}));
}

TEST_F(AnalyticsControllerTest, APropertySetWhileItsBatchIsOutGoesWithTheNextBatch)
{
    Launch();
    analytics->IdentifyUser("save");
    loggedIn = true;
    analytics->SetUserProperty("Currency Gold", 100);
    holding = true;
    // Enough frames for the batch to leave with the value 100 and then stop in the transport's
    // wait.
    Frames(2);
    ASSERT_TRUE(analytics->sending());
    analytics->SetUserProperty("Currency Gold", 120);
    analytics->SendEvent("Screen Activated", Json{{"Screen Name", "Hub"}});
    holding = false;
    Frames(10);
    // The first batch keeps 100 although the value changed before it was answered, and its success
    // must not clear the newer 120 as if that had been sent too.
    ASSERT_EQ(sentProperties.size(), 2u);
    EXPECT_EQ(sentProperties[0], Json::parse(R"([["Currency Gold",100]])"));
    EXPECT_EQ(sentProperties[1], Json::parse(R"([["Currency Gold",120]])"));
}

TEST_F(AnalyticsControllerTest, TheFileCatchesUpWithinTheSaveIntervalWithoutAClose)
{
    // What a crash would leave: the file as it stands, with no close to write it.
    const auto namesInFile = [this]
    {
        // Read from disk on each call, so the checks see what was written and not what the
        // controller holds in memory.
        const Json file = ReadJsonFile(folder / AnalyticsController::kQueueFileName);
        std::vector<std::string> names;
        for (const Json& event : file.at("events"))
            names.push_back(event.at("name").get<std::string>());
        return names;
    };
    Launch();
    Frames(1);
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"Session Start"})) << "a quiet queue is written at once";

    // A burst right after a write waits for the interval, then goes in one write.
    analytics->SendEvent("Battle Start", Json{{"Battle Id", "B"}});
    Frames(1);
    analytics->SendEvent("Battle End", Json{{"Battle Id", "B"}});
    Frames(1);
    // Both events came within a second of the last write, so the file still shows the earlier
    // state.
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"Session Start"}));
    Frames(static_cast<int>(AnalyticsController::kSaveIntervalSeconds / 0.5f));
    EXPECT_EQ(namesInFile(), (std::vector<std::string>{"Session Start", "Battle Start", "Battle End"}));

    // A batch sent is taken out of the file too, within the same interval.
    analytics->IdentifyUser("save");
    loggedIn = true;
    // Twice the interval leaves time for the batch to go out and then for the shortened queue to
    // be written.
    Frames(2 * static_cast<int>(AnalyticsController::kSaveIntervalSeconds / 0.5f));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_TRUE(namesInFile().empty());
}

TEST_F(AnalyticsControllerTest, OnlyMappedEventsAreTrackedForAttribution)
{
    Launch();
    // No frame runs and nobody is logged in here: attribution is told inside SendEvent itself and
    // does not wait for the queue to be sent.
    analytics->SendEvent("Battle Start", Json{{"Battle Id", "B"}});
    analytics->SendEvent("Screen Activated", Json{{"Screen Name", "Hub"}});
    EXPECT_TRUE(
        log.Contains(eLogEntryType::Info,
                     "AttributionController: SendAnalyticEvent(Battle Start) - Mapping found, tracking event."));
    EXPECT_TRUE(log.Contains(
        eLogEntryType::Info,
        "AttributionController: SendAnalyticEvent(Screen Activated) - No mapping found, event not tracked."));
}

} // namespace
} // namespace sf::testing
