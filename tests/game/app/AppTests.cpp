/*
 * Boots an App from small JSON scenes in a temporary folder and checks which services it creates,
 * in what order, and when their slots are emptied. Boot writes the scene, builds a catalog over
 * the folder and lets the document loader turn the text into objects, using the component names
 * registered in SetUp. The slots, display, paths, focus log and logging interface are shared by
 * the whole process, so the tests reset or reinstall those they depend on. The remaining tests
 * need no boot and cover the frame counter, the stars passed from results to hub, resolution caps,
 * log channels, command line options and frame statistics.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformPaths.h"
#include "game/app/App.h"
#include "game/app/BattleResultsHubSpew.h"
#include "game/app/FPSTracker.h"
#include "game/app/FrameStats.h"
#include "game/app/GameOptions.h"
#include "game/audio/AudioController.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/notifications/LocalNotificationController.h"
#include "game/platform/PlatformController.h"
#include "game/save/SaveDataController.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"
#include "game/server/ServerController.h"
#include "game/world/battle/BattleDefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using testing::LogCapture;

// The recording component is created by the loader, out of a test's direct reach, so its calls go
// to one static list. SetUp clears it, since it outlives each test.
std::vector<std::string>& FocusCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Records the order of calls in place of real notifications. It gets into the app through the
// template below, which names the type SetUp registers.
class RecordingNotifications final : public LocalNotificationController
{
public:
    void SchedulePlayReminder() override { FocusCalls().push_back("schedule reminder"); }
    void CancelPlayReminder() override { FocusCalls().push_back("cancel reminder"); }
    void DoApplicationFocus(bool hasFocus) override
    {
        FocusCalls().push_back(hasFocus ? "manager focus" : "manager no focus");
    }
};

// Notes on each update whether the input was already refreshed in the current frame. If this ran
// before the App, the input would still carry an earlier frame number and the entry would be
// false.
struct EarlyReader : Component
{
    static constexpr int kExecutionOrder = -899;
    void Update() override { sawCurrentInput.push_back(App::input()->updatedFrame() == time().frameCount); }
    std::vector<bool> sawCurrentInput;
};

// Holds just the parts a scene must author: the frame counter, audio and screens. Platform, save
// data, input, analytics, attribution and server are left out, so finding them after a boot proves
// that the App added them.
constexpr const char* kFullScene = R"({"objects": [{"name": "App",
    "components": [{"type": "App"}, {"type": "FPSTracker"}],
    "children": [
        {"name": "AudioController", "components": [{"type": "AudioController"}]},
        {"name": "ScreenController", "components": [{"type": "ScreenController", "startingScreen": "ScreenAppLoading"}]}
    ]}]})";

constexpr const char* kNotificationTemplate =
    R"({"objects": [{"name": "LocalNotificationController", "components": [{"type": "RecordingNotifications"}]}]})";

// Boots an App from a small assets folder of the test's own, in a fresh world with empty slots.
class AppBootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before it is filled, so files left by an interrupted run cannot reach this one.
        root = testing::TestTempFolder("saltfire-app-test");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets/resources/App/LocalNotificationController");
        Write("assets/catalog.json", R"({"assets": [{"key": "Scenes/App", "path": "app.json", "type": "Scene"}]})");
        Write("assets/resources/App/LocalNotificationController/LocalNotificationController.json",
              kNotificationTemplate);
        // Both paths must be set before Boot, because the platform controller takes its storage
        // path from them while the scene loads.
        PlatformPaths::SetPersistentDataPath(root / "data");
        PlatformPaths::SetDataPath(root / "assets");
        Display::Get().Reset();
        FocusCalls().clear();
        // The loader finds components by name in this registry, so the registrations have to come
        // before a scene is loaded.
        RegisterAppComponents(registry);
        registry.Register<RecordingNotifications>("RecordingNotifications");
    }

    void TearDown() override
    {
        PlatformPaths::Reset();
        Display::Get().Reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    // Returns the scene's first root, or null for a scene without objects. The text is written
    // before the catalog is made, and "Scenes/App" leads to it through the catalog.json from
    // SetUp.
    GameObject* Boot(const char* sceneText = kFullScene)
    {
        Write("assets/app.json", sceneText);
        catalog = std::make_unique<AssetCatalog>(root / "assets");
        loader = std::make_unique<DocumentLoader>(world, registry, *catalog);
        world.SetService(loader.get());
        Scene& scene = loader->LoadScene("Scenes/App");
        return scene.roots().empty() ? nullptr : scene.roots().front();
    }

    std::filesystem::path root;
    TypeRegistry registry;
    World world;
    // Built from the world, so it must stay declared after it; it is then also released before the
    // world is destroyed.
    World::ThreadBinding binding{world};
    std::unique_ptr<AssetCatalog> catalog;
    // Made from the world, the registry and the catalog, and declared after all three so that it
    // is destroyed before them.
    std::unique_ptr<DocumentLoader> loader;
};

TEST_F(AppBootTest, CreatesEveryServiceInOrderOnTheBasePlatform)
{
    LogCapture log;
    GameObject* app = Boot();
    ASSERT_NE(app, nullptr);

    // Compares the exact dynamic type: a derived platform controller would pass a null check or a
    // cast but fails here.
    EXPECT_EQ(typeid(*App::platform()), typeid(PlatformController)) << "a desktop run gets the base controller";
    EXPECT_EQ(App::fpsTracker(), app->GetComponent<FPSTracker>());
    EXPECT_EQ(App::audioController(), app->GetComponentInChildren<AudioController>());
    EXPECT_EQ(App::screen(), app->GetComponentInChildren<ScreenController>());
    ASSERT_NE(App::localNotificationController(), nullptr);
    EXPECT_EQ(App::localNotificationController()->gameObject().parent(), app);
    // The services have unrelated types, so their pointers are cast to void to share one list.
    for (const void* slot : {static_cast<const void*>(App::saveData()), static_cast<const void*>(App::input()),
                             static_cast<const void*>(App::analytics()), static_cast<const void*>(App::attribution()),
                             static_cast<const void*>(App::server())})
        EXPECT_NE(slot, nullptr);
    // The areas below the app reach the same services through the world.
    EXPECT_EQ(world.service<PlatformController>(), App::platform());
    EXPECT_EQ(world.service<SaveDataController>(), App::saveData());
    EXPECT_EQ(world.service<AudioController>(), App::audioController());
    EXPECT_EQ(world.service<ServerController>(), App::server());
    EXPECT_EQ(world.service<ScreenController>(), App::screen());

    // Added services sit on the App's object in creation order, after the authored ones.
    std::vector<std::string> kinds;
    std::vector<Component*> components;
    app->GetComponents(components);
    for (Component* component : components)
        kinds.push_back(registry.Find(typeid(*component)) ? registry.Find(typeid(*component))->name : "?");
    // Audio, screens and notifications are missing from this list because they sit on child
    // objects, while GetComponents looks at the App's own object.
    const std::vector<std::string> expected{"App",
                                            "FPSTracker",
                                            "PlatformController",
                                            "SaveDataController",
                                            "InputController",
                                            "AnalyticsController",
                                            "AttributionController",
                                            "ServerController"};
    EXPECT_EQ(kinds, expected);

    // The platform's creation work ran at once: storage exists before any save is touched.
    EXPECT_EQ(App::platform()->storagePath(), (root / "data").string());
    EXPECT_TRUE(std::filesystem::is_directory(App::platform()->storagePath()));
    EXPECT_EQ(Display::Get().targetFrameRate(), 30);
    EXPECT_FALSE(Display::Get().vSync());
    EXPECT_FALSE(log.Contains(eLogEntryType::Error, "App:"));
}

TEST_F(AppBootTest, EmptyAuthoredSlotsAreReportedOnGeneral)
{
    LogCapture log;
    // This scene has neither the frame counter nor the two children, which gives one error for
    // each of the three authored slots.
    Boot(R"({"objects": [{"name": "App", "components": [{"type": "App"}]}]})");
    EXPECT_EQ(App::audioController(), nullptr);
    for (const char* slot : {"'fpsTracker'", "'audioController'", "'screen'"})
        EXPECT_TRUE(log.Contains(eLogEntryType::Error, slot)) << slot;
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "[General]"));
    EXPECT_NE(App::platform(), nullptr) << "the rest of the services are still created";
}

TEST_F(AppBootTest, SlotsAreWrittenOnceEvenWithASecondApp)
{
    LogCapture log;
    Boot();
    PlatformController* first = App::platform();
    GameObject* second = world.CreateObject("Second App");
    // Adding the component is enough to make the second App try the slots; the error is checked
    // without a tick in between.
    second->AddComponent<App>();
    EXPECT_EQ(App::platform(), first);
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "already set"));

    // Only the App that filled the slots empties them, and only when it goes.
    second->Destroy();
    world.Tick(0.1f);
    EXPECT_EQ(App::platform(), first);
    EXPECT_EQ(world.service<PlatformController>(), first);
    // The platform controller sits on the App's own object, so this destroys the first App
    // together with its services.
    first->gameObject().Destroy();
    world.Tick(0.1f);
    EXPECT_EQ(App::platform(), nullptr);
    EXPECT_EQ(App::saveData(), nullptr);
    EXPECT_EQ(world.service<PlatformController>(), nullptr);
    EXPECT_EQ(world.service<SaveDataController>(), nullptr);
}

TEST_F(AppBootTest, FocusChangesReachTheReminderBeforeTheManager)
{
    Boot();
    // Losing focus schedules the reminder and regaining it cancels it, each time before the focus
    // call itself. Swapping the two calls inside the handler changes the recorded order and fails
    // the test.
    AppEvents::focusChangedEvent().Raise(false);
    AppEvents::focusChangedEvent().Raise(true);
    const std::vector<std::string> expected{"schedule reminder", "manager no focus", "cancel reminder",
                                            "manager focus"};
    EXPECT_EQ(FocusCalls(), expected);
}

TEST_F(AppBootTest, FocusWithoutNotificationsDoesNothing)
{
    // Replaces the template from SetUp, and must do so before Boot loads it. The object still
    // loads but carries no notification component, which leaves the slot null.
    Write("assets/resources/App/LocalNotificationController/LocalNotificationController.json",
          R"({"objects": [{"name": "Empty"}]})");
    LogCapture log;
    GameObject* app = Boot();
    EXPECT_EQ(App::localNotificationController(), nullptr);
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "'localNotificationController'"));
    // Called directly on the App to show that its handler copes with the null slot.
    app->GetComponent<App>()->OnApplicationFocus(false);
    EXPECT_TRUE(FocusCalls().empty());
}

TEST_F(AppBootTest, InputIsCurrentBeforeAnyOtherComponentUpdates)
{
    // Made before the App and ordered just after it: only the execution order can put the App first.
    auto* reader = world.CreateObject("Reader")->AddComponent<EarlyReader>();
    Boot();
    // Two ticks, so that the match must hold again once the frame number has moved on.
    world.Tick(0.1f);
    world.Tick(0.1f);
    EXPECT_EQ(reader->sawCurrentInput, (std::vector<bool>{true, true}));
}

TEST(FPSTrackerTest, StaysFiniteUntilTimeHasPassedThenAveragesEverything)
{
    World world;
    auto* tracker = world.CreateObject("Tracker")->AddComponent<FPSTracker>();
    // The frame is counted although no time has passed: one frame over zero seconds reads as 0. It
    // still belongs to the average afterwards, where three frames over 0 + 0.5 + 0.5 seconds give
    // 3.
    tracker->CountFrame(0.0f);
    EXPECT_EQ(tracker->fps(), 0.0f) << "a zero-length first frame must not give infinity";
    tracker->CountFrame(0.5f);
    tracker->CountFrame(0.5f);
    EXPECT_FLOAT_EQ(tracker->fps(), 3.0f) << "three frames in one second";
    tracker->Reset();
    EXPECT_EQ(tracker->fps(), 0.0f);
    EXPECT_EQ(tracker->frameCount(), 0);
    tracker->CountFrame(0.25f);
    // One frame of a quarter second gives 4, so neither the old frames nor the old time survived
    // the reset.
    EXPECT_FLOAT_EQ(tracker->fps(), 4.0f);
}

TEST(FPSTrackerTest, ABattleStartRestartsTheCount)
{
    World world;
    auto* tracker = world.CreateObject("Tracker")->AddComponent<FPSTracker>();
    tracker->CountFrame(0.5f);
    tracker->CountFrame(0.5f);
    // The tracker is not touched directly. The battle start reaches it through the world they
    // share, and drops the two frames counted above.
    BattleDefs::MarkBattleStart(world, "BattlePlunderJorosRest1Info");
    EXPECT_EQ(tracker->frameCount(), 0) << "the battle's end reports the battle's own frame rate";
    EXPECT_EQ(tracker->fps(), 0.0f);
}

TEST(BattleResultsHubSpewTest, TheResultsStarsReachTheHubOfTheirOwnWorld)
{
    World world;
    World::ThreadBinding binding(world);
    {
        BattleResultsHubSpew bridge(world);
        ASSERT_EQ(world.service<IScreenBattleResultsSpewReceiver>(), &bridge);
        UserStarSystemSlot slot(eStarSystemSlotState::Unacquired, "ChestStarter", 1, -1, UtcClock::Now());
        world.service<IScreenBattleResultsSpewReceiver>()->SetStarSpewData({glm::vec2(960, 540), {slot}});
        // The hub's data is static and outlives the bridge, so the results screen can hand over
        // its stars without holding a hub object.
        const auto& spew = ScreenHubUIStarChestRewards::spewData();
        ASSERT_TRUE(spew.has_value());
        EXPECT_EQ(spew->iconSpewOrigin(), glm::vec2(960, 540));
        ASSERT_EQ(spew->startingSlotData().size(), 1u);
        EXPECT_EQ(spew->startingSlotData()[0].stars(), 1);
    }
    EXPECT_EQ(world.service<IScreenBattleResultsSpewReceiver>(), nullptr) << "gone with the App";
}

TEST_F(AppBootTest, TheRenderSizeFollowsAResizedWindow)
{
    Display::Get().SetScreenSize({1280, 720});
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(Display::Get().resolution(), glm::ivec2(1280, 720));
    // Dragged to a 4:3 shape: rendered at that shape (under the line cap), not the old one stretched.
    Display::Get().SetScreenSize({1024, 768});
    // The new size is picked up during a frame, so the resolution is checked after a tick.
    world.Tick(0.1f);
    EXPECT_EQ(Display::Get().resolution(), glm::ivec2(960, 720));
    Display::Get().SetScreenSize({2400, 1080});
    world.Tick(0.1f);
    EXPECT_EQ(Display::Get().resolution(), glm::ivec2(1600, 720));
}

TEST(PlatformControllerTest, RenderResolutionIsCappedByLines)
{
    struct Case
    {
        glm::ivec2 screen;
        eDeviceType device;
        glm::ivec2 expected;
    };
    // The cap is 720 lines, or 1080 on a tablet, and the width follows the screen's shape:
    // 3840x2160 becomes 1280x720, and a 2560x1600 tablet gets 2560 x 1080 / 1600 = 1728. A screen
    // at or below its cap, such as 800x480, keeps its size and is not scaled up.
    const Case cases[] = {
        {{2400, 1080}, eDeviceType::Unknown, {1600, 720}}, {{1280, 720}, eDeviceType::Unknown, {1280, 720}},
        {{800, 480}, eDeviceType::Unknown, {800, 480}},    {{3840, 2160}, eDeviceType::Unknown, {1280, 720}},
        {{2560, 1600}, eDeviceType::Tablet, {1728, 1080}}, {{1920, 1080}, eDeviceType::Tablet, {1920, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformController::CappedResolution(c.screen, c.device), c.expected)
            << c.screen.x << "x" << c.screen.y;
}

TEST(PlatformControllerTest, ClientVersionsAndTheDesktopShareWarning)
{
    World world;
    // Set before the components are added, since the share image path checked below lies in this
    // folder.
    PlatformPaths::SetPersistentDataPath(testing::TestTempFolder("saltfire-platform-test"));
    GameObject* object = world.CreateObject("Platform");
    auto* base = object->AddComponent<PlatformController>();
    auto* android = object->AddComponent<AndroidPlatformController>();
    EXPECT_LE(base->GetClientVersion(), 0) << "the base platform skips the backend's version check";
    EXPECT_EQ(android->GetClientVersion(), 49);
    EXPECT_EQ(base->GetDeviceType(), eDeviceType::Unknown);
    EXPECT_FALSE(base->isSharingSupported());
    EXPECT_TRUE(android->isSharingSupported());
    EXPECT_EQ(android->shareImagePath(),
              (PlatformPaths::persistentDataPath() / PlatformController::_kShareImageFileName).string());

    // Installed here because the logging interface is shared by the process: the channel tag in
    // the expected text comes from this logger, and another test may have left a different one.
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    LogCapture log;
    base->Share("Look at my ship", "");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, eLogEntryType::Warning);
    // The match stops at the opening bracket, so whatever the message puts inside it is left open.
    EXPECT_NE(log.entries[0].text.find("[Platform]</color> Share Failed: Sharing not implemented on this platform ("),
              std::string::npos)
        << log.entries[0].text;
    PlatformPaths::Reset();
    Display::Get().Reset();
}

TEST(DebugLoggerChannelsTest, DefaultClientLoggerFiltersAndTagsAsShipped)
{
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    struct Case
    {
        // A function pointer per case lets one table cover info, warning and error calls.
        void (*log)(const std::string&, const LogValue&);
        const char* channel;
        LogValue message;
        std::vector<testing::LogEntry> expected;
    };
    // An empty expected list means the entry is dropped. Plain info is dropped on "Save Data",
    // "Text", "Platform" and the unknown "Nowhere", while the warnings and errors tried on three
    // of them get through. An unknown channel gets white as its colour, and null and true are
    // written as "Null" and "True".
    const Case cases[] = {
        {DebugEx::Log, "Save Data", LogValue("saved"), {}},
        {DebugEx::Log, "Text", LogValue("missing"), {}},
        {DebugEx::Log, "Platform", LogValue(1), {}},
        {DebugEx::LogWarning,
         "Save Data",
         LogValue("slow"),
         {{eLogEntryType::Warning, " <color=#FFE4B5>[Save Data]</color> slow"}}},
        {DebugEx::LogError,
         "Platform",
         LogValue(2.5f),
         {{eLogEntryType::Error, " <color=#FFE4B5>[Platform]</color> 2.5"}}},
        {DebugEx::Log, "General", LogValue(nullptr), {{eLogEntryType::Info, " <color=#ff6900>[General]</color> Null"}}},
        {DebugEx::Log, "Quest", LogValue("found"), {{eLogEntryType::Info, " <color=#2391EF>[Quest]</color> found"}}},
        {DebugEx::Log, "Debug", LogValue(true), {{eLogEntryType::Info, " <color=#8700CF>[Debug]</color> True"}}},
        {DebugEx::LogWarning,
         "Nowhere",
         LogValue(""),
         {{eLogEntryType::Warning, " <color=#ffffff>[Nowhere]</color> "}}},
        {DebugEx::Log, "Nowhere", LogValue("dropped"), {}},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps earlier entries out of the comparison.
        LogCapture log;
        c.log(c.channel, c.message);
        EXPECT_EQ(log.entries, c.expected) << c.channel;
    }
    const auto& colours = *DebugLoggerChannels::logChannelHexColors();
    ASSERT_EQ(colours.size(), 11u);
    // The channels are kept as an ordered list of pairs, and its two ends are pinned here, so
    // reordering the list fails as well as changing its length.
    EXPECT_EQ(colours.front().first, "General");
    EXPECT_EQ(colours.back().first, "Cutscene");
}

TEST(GameOptionsTest, ParsesTheCommandLineAndRefusesBadInput)
{
    struct Case
    {
        std::vector<std::string_view> args;
        const char* error; // fragment, or null when the line is good
    };
    // The checks after the loop pick cases by position (0, 9, 13, 15 and the fourth from the end).
    // Inserting or removing a line shifts them, so update those indexes too.
    const Case cases[] = {
        {{"--headless", "--frames", "300", "--seed", "7", "--data-dir", "d"}, nullptr},
        {{"--frames", "60", "--screenshot", "shot.png"}, nullptr},
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "12x"}, "whole number"},
        {{"--seed", "-3"}, "whole number"},
        {{"--data-dir", "--headless"}, "needs a value"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--headless", "--screenshot", "x.png"}, "needs a window"},
        {{"--window", "2400x1080"}, nullptr},
        {{"--window", "2400"}, "needs a size WxH"},
        {{"--window", "2400x-5"}, "needs a size WxH"},
        {{"--window", "10x10"}, "each from 64"},
        {{"--window", "2048x1536", "--headless"}, nullptr},
        {{"--stats", "--frames", "10"}, nullptr},
        {{"--headless", "--script", "play.json", "--battle", "B"}, nullptr},
        {{"--script"}, "needs a value"},
        {{"--script", "play.json", "--frames", "10"}, "both say when the run ends"},
        {{"--script", "play.json", "--screenshot", "x.png"}, "screenshot steps"},
        {{"--safe-area", "notch"}, nullptr},
        {{"--safe-area", "132,0,132,63"}, nullptr},
        {{"--safe-area", "132,0,132"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "1,2,3,-4"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "1,2,3,4,5"}, "LEFT,TOP,RIGHT,BOTTOM"},
    };
    for (const Case& c : cases)
    {
        const GameOptionsResult result = ParseGameOptions(c.args);
        if (c.error == nullptr)
            EXPECT_EQ(result.error, "") << c.args.front();
        else
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    const GameOptions good = ParseGameOptions(cases[0].args).options;
    EXPECT_TRUE(good.headless);
    EXPECT_EQ(good.frames, 300);
    EXPECT_EQ(good.seed, 7u);
    EXPECT_EQ(good.dataDir, "d");
    // Without --window the size stays unset, so a caller can tell "not given" from a chosen size.
    EXPECT_EQ(good.windowSize, std::nullopt);
    EXPECT_EQ(ParseGameOptions(cases[9].args).options.windowSize, glm::ivec2(2400, 1080));
    EXPECT_EQ(ParseGameOptions(cases[15].args).options.scriptPath, "play.json");
    // A headless run lays its frames out for the size it is given, as a check of a phone's screens needs.
    EXPECT_EQ(ParseGameOptions(cases[13].args).options.windowSize, glm::ivec2(2048, 1536));
    EXPECT_EQ(ParseGameOptions(cases[std::size(cases) - 4].args).options.safeArea, "132,0,132,63");
}

TEST(FrameStatsTest, PercentilesByNearestRankAndMeansPerFrame)
{
    FrameStats stats;
    EXPECT_EQ(stats.Summarize().frames, 0u) << "an empty stretch summarises to zeros";
    // Frames of 1 to 100 ms, the CPU a tenth of each, 3 draw calls every frame and 103 on the last.
    for (int i = 1; i <= 100; ++i)
        stats.Add(i / 1000.0, i / 10000.0, i == 100 ? 103 : 3);
    const FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_NEAR(s.seconds, 5.05, 1e-9);
    EXPECT_NEAR(s.frameP50, 50.0, 1e-9);
    // Nearest rank takes a real sample and does not interpolate: of 100 sorted frames, the 95th is
    // the 95 ms one.
    EXPECT_NEAR(s.frameP95, 95.0, 1e-9);
    EXPECT_NEAR(s.frameP99, 99.0, 1e-9);
    EXPECT_NEAR(s.cpuMean, 5.05, 1e-9);
    EXPECT_NEAR(s.cpuP95, 9.5, 1e-9);
    // 99 frames with 3 calls and one with 103 make 400, or 4 per frame.
    EXPECT_NEAR(s.drawCallsMean, 4.0, 1e-9);
    const std::string line = FrameStats::Format("whole run", s);
    EXPECT_NE(line.find("whole run, 100 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("p99 99.00 ms"), std::string::npos) << line;

    // Without the clear, the 100 earlier frames would keep the 99th percentile far above the
    // single 20 ms frame added next.
    stats.Clear();
    stats.Add(0.02, 0.01, 0);
    EXPECT_NEAR(stats.Summarize().frameP99, 20.0, 1e-9) << "one frame is every percentile";
}

} // namespace
} // namespace sf
