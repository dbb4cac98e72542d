/*
 * Drives a director through whole world frames and checks what it reports: marker lines from a
 * receiver on the same object, play, pause and frame lines from a recording clip, and a count of
 * stopped events. One fixture loads the test volley from content through a loader; the other
 * parses a one-clip timeline from inline JSON. Tests call Play, tick the world, then empty the
 * log, so each expectation covers only what happened since the previous one. The remaining tests
 * cover the transform track, the sort order of markers and the errors that faulty timelines raise.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/ITimelineMarkerReceiver.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TimelinePlayable.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using Strings = std::vector<std::string>;

// Writes "name@time" for each marker it receives.
class MarkerLog : public Component, public ITimelineMarkerReceiver
{
public:
    void OnTimelineMarker(TimelineDirector&, const TimelineMarker& marker) override
    {
        lines.push_back(fmt::format("{}@{}", marker.name, marker.time));
        if (onMarker)
            onMarker(marker);
    }
    // Hands over the lines and leaves the list empty, so the next call returns only what came
    // after this one.
    Strings Take() { return std::exchange(lines, {}); }

    Strings lines;
    // Optional; a test sets it to act on the director from inside a delivery.
    std::function<void(const TimelineMarker&)> onMarker;
};

// The test volley: Fire@0, AimPause@0.1, Fire@0.25, AimPause@0.4; 0.5 s long.
class TimelineDirectorTest : public ::testing::Test
{
protected:
    // The timeline comes from the content folder, so the default asset root must be found. The log
    // sits on the same object as the director and is never registered with it: sharing the object
    // is what makes it a receiver.
    TimelineDirectorTest() : catalog(AssetCatalog::FindDefaultRoot()), loader(world, registry, catalog)
    {
        RegisterTimelineComponents(registry);
        world.SetService<DocumentLoader>(&loader);
        GameObject* weapon = world.CreateObject("Weapon");
        log = weapon->AddComponent<MarkerLog>();
        director = weapon->AddComponent<TimelineDirector>();
        director->SetTimeline(TimelineAsset::Load(loader, "Timelines/TestVolley"));
        stopped = director->stoppedEvent().Subscribe([this](TimelineDirector&) { ++stops; });
    }

    // Seconds before time scaling: the world applies its time scale before the director moves.
    void Frame(float seconds) { world.Tick(seconds); }

    // Members are built in the order they are declared, and the loader takes the world, the
    // registry and the catalog, so it has to stay below all three.
    TypeRegistry registry;
    World world;
    AssetCatalog catalog;
    DocumentLoader loader;
    MarkerLog* log = nullptr;
    TimelineDirector* director = nullptr;
    ScopedConnection stopped;
    int stops = 0;
};

// The first frame runs from 0 to 0.3 and crosses three markers at once. The second would reach
// 0.6, past the 0.5 s end, so it delivers the last marker, stops and returns to 0. The third shows
// that a stopped director neither moves nor raises the event again.
TEST_F(TimelineDirectorTest, LongFramesDeliverEveryCrossedMarkerOnceInOrder)
{
    director->Play();
    Frame(0.3f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0", "AimPause@0.1", "Fire@0.25"}));
    // 0.3f widened to double is not exactly 0.3, hence the tolerance; the 0.0 after the stop is
    // set rather than summed and can be compared exactly.
    EXPECT_NEAR(director->playhead(), 0.3, 1e-6);
    Frame(0.3f);
    EXPECT_EQ(log->Take(), (Strings{"AimPause@0.4"}));
    EXPECT_EQ(stops, 1) << "ran past the end";
    EXPECT_EQ(director->state(), eTimelinePlayState::Stopped);
    EXPECT_EQ(director->playhead(), 0.0);
    Frame(0.3f);
    EXPECT_TRUE(log->Take().empty());
    EXPECT_EQ(stops, 1);
}

// Nineteen frames of 0.02 s end near 0.38, short of the marker at 0.4. The fifth lands on or right
// beside 0.1, where a wrong comparison at the frame edge would deliver the marker twice or not at
// all.
TEST_F(TimelineDirectorTest, MarkerAtZeroFiresOnTheFirstEvaluationAndShortFramesSplitNothing)
{
    director->Play();
    Frame(0.02f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0"}));
    for (int i = 0; i < 18; ++i)
        Frame(0.02f);
    EXPECT_EQ(log->Take(), (Strings{"AimPause@0.1", "Fire@0.25"})) << "a marker is met once even at frame edges";
}

TEST_F(TimelineDirectorTest, RewindMidPassSkipsWhatWasNotReachedAndReplaysFromTheStart)
{
    director->Play();
    Frame(0.15f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0", "AimPause@0.1"}));
    director->Rewind();
    director->Play();
    Frame(0.15f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0", "AimPause@0.1"})) << "Fire@0.25 of the first pass never came";
    Frame(0.15f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0.25"}));
    EXPECT_EQ(stops, 0);
}

// The paused frames add up to 1 s, twice the length of the timeline, so a leaking playhead would
// show clearly. After resuming, 0.15 + 0.15 crosses only 0.25.
TEST_F(TimelineDirectorTest, PauseHoldsThePlayheadAndResumeCarriesOn)
{
    director->Play();
    Frame(0.15f);
    log->Take();
    director->Pause();
    for (int i = 0; i < 5; ++i)
        Frame(0.2f);
    EXPECT_TRUE(log->Take().empty());
    EXPECT_NEAR(director->playhead(), 0.15, 1e-6);
    director->Resume();
    Frame(0.15f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0.25"})) << "no replay of the markers before the pause";
    // Had this call restarted the sequence, the short frame after it would log Fire@0 again.
    director->Play();
    EXPECT_EQ(director->state(), eTimelinePlayState::Playing) << "Play while playing changes nothing";
    Frame(0.02f);
    EXPECT_TRUE(log->Take().empty());
}

// The second Stop finds the director already stopped and raises nothing. Playing afterwards starts
// from 0, so the marker there is due again.
TEST_F(TimelineDirectorTest, StopRaisesStoppedOnceAndReturnsToTheStart)
{
    director->Play();
    Frame(0.15f);
    director->Stop();
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->playhead(), 0.0);
    // Drops the markers of the first pass, so that the last check sees the second pass alone.
    log->Take();
    director->Play();
    Frame(0.02f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0"}));
}

// The extra listener calls Stop while the event is being raised, so the director must already
// count as stopped by then, or the call would raise the event again from within. Both ways of
// ending are tried: 30 frames of 0.02 s run past 0.5, and then a Stop by hand.
TEST_F(TimelineDirectorTest, AListenerThatStopsTheDirectorFromItsStoppedHandlerHearsOneStop)
{
    // What a cutscene does when its end closes the phase it plays in.
    auto stopAgain = director->stoppedEvent().Subscribe([this](TimelineDirector& d) { d.Stop(); });
    director->Play();
    for (int i = 0; i < 30; ++i)
        Frame(0.02f);
    EXPECT_EQ(stops, 1) << "reaching the end";
    director->Play();
    Frame(0.1f);
    director->Stop();
    EXPECT_EQ(stops, 2) << "stopped by hand";
    EXPECT_EQ(director->state(), eTimelinePlayState::Stopped);
}

// At half speed a 0.3 s frame moves the playhead by 0.15, to about 0.17, which crosses 0.1 but not
// 0.25.
TEST_F(TimelineDirectorTest, RunsOnGameTime)
{
    director->Play();
    Frame(0.02f);
    log->Take();
    world.time().timeScale = 0.0f;
    Frame(0.3f);
    EXPECT_TRUE(log->Take().empty()) << "a paused game holds the sequence";
    world.time().timeScale = 0.5f;
    Frame(0.3f);
    EXPECT_EQ(log->Take(), (Strings{"AimPause@0.1"})) << "0.02 + 0.15 of game time";
}

// The second frame goes from 0.3 to 0.6 on a 0.5 s timeline: it finishes the old pass with the
// marker at 0.4, wraps, and carries the remaining 0.1 into the new pass. 0.3f is slightly more
// than 0.3, so the playhead ends just beyond 0.1 and that marker counts as crossed. Wrapping
// raises no stopped event.
TEST_F(TimelineDirectorTest, LoopingDeliversTheNextPassInTheSameFrame)
{
    director->SetWrapMode(eTimelineWrapMode::Loop);
    director->Play();
    Frame(0.3f);
    log->Take();
    Frame(0.3f);
    EXPECT_EQ(log->Take(), (Strings{"AimPause@0.4", "Fire@0", "AimPause@0.1"}));
    EXPECT_EQ(stops, 0);
    EXPECT_NEAR(director->playhead(), 0.1, 1e-6);
}

TEST_F(TimelineDirectorTest, ReceiverThatRewindsStopsTheRestOfThatFramesMarkers)
{
    // A weapon whose rate of fire beats its sequence rewinds from inside a marker.
    bool rewound = false;
    log->onMarker = [&](const TimelineMarker& marker)
    {
        if (marker.name == "AimPause" && !rewound)
        {
            rewound = true;
            director->Rewind();
        }
    };
    Strings events;
    auto seen = director->markerEvent().Subscribe([&](TimelineDirector&, const TimelineMarker& marker)
                                                  { events.push_back(marker.name); });
    director->Play();
    Frame(0.3f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0", "AimPause@0.1"}));
    EXPECT_EQ(events, (Strings{"Fire"})) << "the rewound marker reached no one after the receiver";
    // No Play is needed here: rewinding leaves the director playing, so the next frame meets the
    // marker at 0 again.
    Frame(0.02f);
    EXPECT_EQ(log->Take(), (Strings{"Fire@0"}));
}

// Builds the director by hand the way content describes it: created by its registered name, filled
// from JSON, then attached. The fields go in before attaching, since playOnAwake has to be known
// when the component wakes; the state is checked before any frame runs.
TEST_F(TimelineDirectorTest, DirectorFromContentLoadsItsTimelineAndCanPlayOnAwake)
{
    GameObject* object = world.CreateObject("Spawn");
    auto* receiver = object->AddComponent<MarkerLog>();
    auto component = registry.Create("TimelineDirector");
    LoadContext ctx("Spawn.json", &registry);
    registry.ApplyFields(
        *component, *registry.Find("TimelineDirector"),
        Json::parse(R"({"timeline": "Timelines/TestVolley", "playOnAwake": true, "wrapMode": "Hold"})"), ctx);
    auto* loaded = static_cast<TimelineDirector*>(
        object->AttachComponent(std::move(component), TimelineDirector::kExecutionOrder));
    ASSERT_NE(loaded->timeline(), nullptr);
    EXPECT_EQ(loaded->state(), eTimelinePlayState::Playing);
    Frame(0.3f);
    Frame(0.3f);
    // The two frames cover 0.6 s, so all four markers are delivered. Holding then clamps the
    // playhead to exactly 0.5 and keeps the state at Playing.
    EXPECT_EQ(receiver->Take().size(), 4u);
    EXPECT_EQ(loaded->state(), eTimelinePlayState::Playing) << "holding at the end";
    EXPECT_EQ(loaded->playhead(), 0.5);
}

// A clip kind that writes "play@t", "pause@t" and "frame@t" (t = the director's playhead) to a shared log;
// `stopOnPause` makes its pause stop the director, as a clip ending a cutscene would.
struct ClipLog
{
    Strings lines;
    bool stopOnPause = false;
};

// The asset holds no playing state of its own; each playable it creates writes to the log it was
// given. The log is not owned and must outlive them both.
class RecordingClip final : public TimelineClipAsset
{
public:
    explicit RecordingClip(ClipLog* log) : _log(log) {}
    std::unique_ptr<TimelinePlayable> CreatePlayable(TimelineDirector&) const override
    {
        struct Playable final : TimelinePlayable
        {
            explicit Playable(ClipLog* log) : log(log) {}
            // Two decimals hide the rounding of summed float frames, so three ticks of 0.2f read
            // "0.60".
            void Write(const char* what, const TimelineFrame& frame)
            {
                log->lines.push_back(fmt::format("{}@{:.2f}", what, frame.director.playhead()));
            }
            void OnBehaviourPlay(const TimelineFrame& frame) override { Write("play", frame); }
            // Writes first and stops second: stopping puts the playhead back to 0, and the line
            // should show where the clip was paused.
            void OnBehaviourPause(const TimelineFrame& frame) override
            {
                Write("pause", frame);
                if (log->stopOnPause)
                    frame.director.Stop();
            }
            void ProcessFrame(const TimelineFrame& frame) override { Write("frame", frame); }
            ClipLog* log;
        };
        return std::make_unique<Playable>(_log);
    }

private:
    ClipLog* _log;
};

// A static, because the factory handed to the shared kind table keeps using the log's address, and
// that table is not tied to one test's fixture.
ClipLog& SharedClipLog()
{
    static ClipLog log;
    return log;
}

// One clip 0.2 to 0.6 s on a 1 s timeline, and a marker at 0.4.
class TimelineClipTest : public ::testing::Test
{
protected:
    // The clip kind has to be registered before the JSON is parsed, since parsing rejects unknown
    // kinds. The log outlives each test, so it is cleared here, which also turns stopOnPause off
    // again.
    TimelineClipTest()
    {
        TimelineKinds::Shared().AddClipKind("TestRecordingClip", [](const Json&, const std::string&)
                                            { return std::make_shared<RecordingClip>(&SharedClipLog()); });
        SharedClipLog() = {};
        asset = std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(Json::parse(R"({"duration": 1, "tracks": [
            {"clips": [{"start": 0.2, "duration": 0.4, "kind": "TestRecordingClip"}],
             "markers": [{"time": 0.4, "name": "Mid"}]}]})"),
                                                                              "Clip.json"));
        GameObject* object = world.CreateObject("Cutscene");
        markers = object->AddComponent<MarkerLog>();
        director = object->AddComponent<TimelineDirector>();
        director->SetTimeline(asset);
        stopped = director->stoppedEvent().Subscribe([this](TimelineDirector&) { ++stops; });
    }
    Strings Take() { return std::exchange(SharedClipLog().lines, {}); }

    World world;
    std::shared_ptr<const TimelineAsset> asset;
    MarkerLog* markers = nullptr;
    TimelineDirector* director = nullptr;
    ScopedConnection stopped;
    int stops = 0;
};

TEST_F(TimelineClipTest, ClipPlaysIsProcessedEachFrameAndPausesWhenThePlayheadLeavesIt)
{
    director->Play();
    for (int i = 0; i < 4; ++i)
        world.Tick(0.2f);
    EXPECT_EQ(Take(), (Strings{"play@0.20", "frame@0.20", "frame@0.40", "pause@0.60"}));
    world.Tick(0.6f);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Take().empty()) << "a clip that paused is not paused again by the stop";
}

// The shortened duration falls exactly on the marker at 0.4 and inside the clip. The second tick
// reaches it and fires the marker; the three after it stay there and process the clip each time,
// giving five frame lines in all.
TEST_F(TimelineClipTest, HeldDirectorKeepsProcessingTheClipButFiresNoMarkerTwice)
{
    director->SetWrapMode(eTimelineWrapMode::Hold);
    director->SetDuration(0.4);
    director->Play();
    for (int i = 0; i < 5; ++i)
        world.Tick(0.2f);
    EXPECT_EQ(markers->Take(), (Strings{"Mid@0.4"}));
    EXPECT_EQ(Take(), (Strings{"play@0.20", "frame@0.20", "frame@0.40", "frame@0.40", "frame@0.40", "frame@0.40"}));
    EXPECT_EQ(director->state(), eTimelinePlayState::Playing);
    // Released: the playhead runs on from the held frame, without meeting the marker again.
    director->SetDuration(1.0);
    // 0.4 + 0.3 passes the clip's end at 0.6, so this frame only pauses it, and the line shows the
    // playhead at 0.70.
    world.Tick(0.3f);
    EXPECT_TRUE(markers->Take().empty());
    EXPECT_EQ(Take(), (Strings{"pause@0.70"}));
}

// Pausing the director sends the clip nothing, while Resume calls its play at once, before any
// tick; a clip must therefore cope with two plays in a row and no pause between them.
TEST_F(TimelineClipTest, DirectorPauseIsNoClipPauseAndResumePlaysTheClipAgain)
{
    director->Play();
    world.Tick(0.3f);
    Take();
    director->Pause();
    world.Tick(0.2f);
    EXPECT_TRUE(Take().empty());
    director->Resume();
    EXPECT_EQ(Take(), (Strings{"play@0.30"}));
}

// Stop pauses the clip, and the clip calls Stop again from inside that pause. The nested call must
// not write a second pause or raise a second event. The line reads 0.30 because clips are paused
// before the playhead returns to 0.
TEST_F(TimelineClipTest, StopPausesThePlayingClipAndAStopFromThatPauseRaisesStoppedOnce)
{
    SharedClipLog().stopOnPause = true;
    director->Play();
    world.Tick(0.3f);
    Take();
    director->Stop();
    EXPECT_EQ(Take(), (Strings{"pause@0.30"}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->playhead(), 0.0);
}

// Floats near 0.6 lie about 6e-8 apart, so a duration of 0.6 - 1e-12 stored as one would round to
// a value above 0.6. The hold would then sit past the clip's end and pause it. The override lives
// in the director, so the other director and the shared asset still report 1.
TEST_F(TimelineClipTest, DurationOverrideBelongsToOneDirectorAndDoubleTimeKeepsTinyGaps)
{
    GameObject* other = world.CreateObject("Other");
    auto* second = other->AddComponent<TimelineDirector>();
    second->SetTimeline(asset);
    director->SetDuration(0.6 - 1e-12);
    EXPECT_LT(director->duration(), 0.6) << "a float would round the gap away";
    EXPECT_EQ(second->duration(), 1.0);
    EXPECT_EQ(asset->duration(), 1.0);
    director->SetWrapMode(eTimelineWrapMode::Hold);
    director->Play();
    for (int i = 0; i < 5; ++i)
        world.Tick(0.2f);
    EXPECT_EQ(director->playhead(), 0.6 - 1e-12);
    EXPECT_EQ(Take().back(), "frame@0.60") << "held inside the clip, whose end is 0.6";
}

// The log is read after another tick, so the test does not demand that Destroy acts at once. The
// pause still shows 0.30: the dying director is not moved on by that tick.
TEST_F(TimelineClipTest, DestroyingThePlayingDirectorPausesItsClips)
{
    director->Play();
    world.Tick(0.3f);
    Take();
    director->gameObject().Destroy();
    world.Tick(0.1f);
    EXPECT_EQ(Take(), (Strings{"pause@0.30"}));
    EXPECT_EQ(stops, 0) << "destruction is no stop";
}

// Four ticks of 0.25 s reach the middle of a 2 s move from x = 0 to 20, where a symmetric ease
// gives 10. The camera at height 10 then looks at a point 10 below and 10 ahead, so forward has z
// equal to -y. Three more ticks reach 1.75 s, where a linear move would be at 17.5.
TEST(TimelineTransformTrackTest, MovesItsTargetAlongEasedKeysAndLooksWhereTheyLook)
{
    World world;
    GameObject* cutscene = world.CreateObject("Cutscene");
    GameObject* camera = world.CreateObject("CameraBrain", cutscene);
    auto* director = cutscene->AddComponent<TimelineDirector>();
    director->SetTimeline(std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(
        Json::parse(R"({"duration": 2, "tracks": [{"kind": "Transform", "target": "CameraBrain", "keys": [
            {"time": 0, "position": [0, 10, 0], "lookAt": [0, 0, 10]},
            {"time": 2, "position": [20, 10, 0], "lookAt": [20, 0, 10]}]}]})"),
        "Shots.json")));
    director->Play();
    for (int i = 0; i < 4; ++i)
        world.Tick(0.25f);
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 1e-4f) << "half way by time, eased at both ends";
    const glm::vec3 forward = camera->transform().forward();
    EXPECT_NEAR(forward.z, forward.y * -1.0f, 1e-4f) << "looking down at 45 degrees";
    for (int i = 0; i < 3; ++i)
        world.Tick(0.25f);
    EXPECT_GT(camera->transform().position().x, 17.5f) << "ahead of a linear move, so the last stretch is slow";
    EXPECT_LT(camera->transform().position().x, 20.0f);
}

// The name becomes part of the test's name, so it must be unique and use only characters allowed
// there. The message is a piece of the expected error text, not the whole of it.
struct BadTimelineCase
{
    const char* name;
    const char* json;
    const char* message;
};

class BadTimelineTest : public ::testing::TestWithParam<BadTimelineCase>
{
};

// Only a ContentError is caught; another exception type leaves the body and fails the test. The
// text must name both the source file and the faulty place.
TEST_P(BadTimelineTest, NamesTheFileAndThePlace)
{
    try
    {
        TimelineAsset::FromJson(Json::parse(GetParam().json), "Volley.json");
        FAIL() << "accepted";
    }
    catch (const ContentError& e)
    {
        const std::string what = e.what();
        EXPECT_NE(what.find("Volley.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Places are counted from 0. In the last cases track 0 is acceptable, even with an empty key list,
// so the error has to point at track 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTimelineTest,
    ::testing::Values(
        BadTimelineCase{"NoDuration", R"({"tracks": []})", "duration"},
        BadTimelineCase{"NegativeDuration", R"({"duration": -1})", "duration"},
        BadTimelineCase{"MarkerPastTheEnd", R"({"duration": 1, "tracks": [{"markers": [{"time": 2, "name": "X"}]}]})",
                        "track 0: marker 0"},
        BadTimelineCase{"UnknownClipKind",
                        R"({"duration": 1, "tracks": [{"clips": [{"start": 0, "duration": 1, "kind": "X"}]}]})",
                        "track 0: clip 0: unknown clip kind"},
        BadTimelineCase{"ClipPastTheEnd", R"({"duration": 1, "tracks": [{"clips": [{"start": 0.5, "duration": 1}]}]})",
                        "track 0: clip 0"},
        BadTimelineCase{"UnknownTrackKind", R"({"duration": 1, "tracks": [{"kind": "Nope"}]})", "unknown track kind"},
        BadTimelineCase{"TransformTrackWithoutTarget",
                        R"({"duration": 1, "tracks": [{"kind": "Transform", "keys": [
                                          {"time": 0, "position": [0, 0, 0], "lookAt": [0, 0, 1]}]}]})",
                        "\"target\""},
        BadTimelineCase{"KeysOffATransformTrack",
                        R"({"duration": 1, "tracks": [{"keys": []}, {"keys": [{"time": 0}]}]})", "track 1"},
        BadTimelineCase{"UnnamedMarker", R"({"duration": 1, "tracks": [{}, {"markers": [{"time": 0.5}]}]})",
                        "track 1: marker 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// B and D share 0.2 and are ordered by track; A and C share both time and track and keep the order
// they were written in. Each marker takes its payload and track index along when sorted.
TEST(TimelineAssetTest, MarkersSortByTimeThenTrackThenAuthoredOrder)
{
    const TimelineAsset asset = TimelineAsset::FromJson(Json::parse(R"({"duration": 1, "tracks": [
        {"markers": [{"time": 0.5, "name": "A"}, {"time": 0.2, "name": "B"}, {"time": 0.5, "name": "C"}]},
        {"markers": [{"time": 0.2, "name": "D", "payload": {"id": "RequestSpawn"}}]}]})"),
                                                        "t");
    Strings order;
    for (const TimelineMarker& marker : asset.markersByTime())
        order.push_back(marker.name);
    EXPECT_EQ(order, (Strings{"B", "D", "A", "C"}));
    EXPECT_EQ(asset.markersByTime()[1].payload["id"], "RequestSpawn");
    EXPECT_EQ(asset.markersByTime()[1].track, 1);
}

} // namespace
} // namespace sf
