// The start-up sequence as the game runs it: the real first scene and screens over the shipped assets, the
// world's game services with no definitions loaded yet, and the backend client on the fake SDK stocked as
// a new player. The steps are read from the log, the backend calls from the fake.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/ui/UITestHooks.h"
#include "game/app/App.h"
#include "game/app/DebugDefs.h"
#include "game/app/GameComponents.h"
#include "game/app/GameProgram.h"
#include "game/app/ScreenAppLoading.h"
#include "game/save/SaveDataController.h"
#include "game/save/SettingsSaveData.h"
#include "game/save/UserSaveData.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/FakeServerSdk.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/units/WorldUnitInputSource.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

namespace sf::testing
{
namespace
{

namespace fs = std::filesystem;

// Drives the start-up sequence frame by frame and checks which steps it takes, which backend calls
// it makes and which screen it ends on. Boot builds the services, loads the first scene and
// installs a fake SDK; a test then ticks the world until a condition holds. Step names come from
// captured log lines, calls from the fake's own record, and opened screens from the controller's
// activation event. Save files and changes to the stocked answers have to be in place before Boot,
// since Boot applies the answers and the sequence reads the save soon after.
constexpr const char* kSavedId = "0f8fad5b-d9cb-469f-a165-70867728950e";
// Steps() cuts this off the logged text, so "ScreenAppLoading: Complete" becomes "Complete". If
// the logged wording changes, every wait on a step runs into its frame limit.
constexpr const char* kStepPrefix = "ScreenAppLoading: ";
constexpr const char* kLogin = IServerSdk::kLoginRequestName;

// Builds an answer with one battle on offer. The count steers the destination: the tests that pass
// 1 or 2 finished battles end at the hub. The lands table keeps LandJorosRest whatever landId is,
// so passing another land moves only the battle.
Json BattleList(int battlesCompleteCount, const char* landId = "LandJorosRest")
{
    Json list = Json::parse(R"({"lands": {"LandJorosRest": {"reputationLock": 1}},
        "availableBattles": {"BattlePlunderJorosRestOnboarding1Info": {"battleId": "BattlePlunderJorosRestOnboarding1Info",
            "rewardsToDisplay": [], "starScoreRequirements": [40, 90, 140]}}})");
    list["battlesCompleteCount"] = battlesCompleteCount;
    list["availableBattles"]["BattlePlunderJorosRestOnboarding1Info"]["landId"] = landId;
    return list;
}

class AppLoadingTest : public ::testing::Test
{
protected:
    AppLoadingTest()
    {
        data = fs::temp_directory_path() /
               ("saltfire-app-loading-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(std::random_device{}()));
        // A parameterised test's name holds a slash, so the path can be more than one level deep
        // and needs the call that creates parents too.
        fs::create_directories(data);
        PlatformPaths::SetPersistentDataPath(data);
        RegisterGameComponents(registry);
    }
    ~AppLoadingTest() override
    {
        // The handlers capture this fixture and append to activated, so they are disconnected
        // before anything else goes. The services are then destroyed while the world, catalog and
        // registry they were built from still exist, and the folder is removed last.
        _connections.clear();
        services.reset();
        PlatformPaths::Reset();
        fs::remove_all(data);
    }

    // A player who has accepted the policy on an earlier run.
    void WriteAcceptedSave() const
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Boot runs. The id is a known one so that a test can look for it in the
        // login request.
        std::ofstream(data / UserSaveData::kFileName)
            << R"({"id":")" << kSavedId << R"(","language":1,"policyAcceptance":{"PrivacyPolicy":true}})";
    }

    // The first scene, as the program loads it; the controller opens the loading screen on the first frame.
    void Boot()
    {
        // Starting with no definitions leaves the loading to the sequence itself; the first-launch
        // test checks that they are all there by the time the policy screen shows.
        services.emplace(world, catalog, registry, 1, eGameDefinitions::None);
        services->ui().SetScreenSize(glm::vec2(1920, 1080));
        shipInput.emplace(world);
        world.SetActiveScene(&services->documents().LoadScene(GameProgram::kFirstSceneKey));
        server = App::server();
        screens = App::screen();
        auto fake = std::make_unique<FakeServerSdk>(server->mainThreadQueue());
        // The raw pointer is taken before ownership moves to the server below, and it stays usable
        // only while the server keeps this SDK.
        sdk = fake.get();
        ServerFixture::StockNewPlayer(*sdk);
        // Runs after the standard new player is stocked, so a test's own answers replace the
        // standard ones.
        if (stock)
            stock(*sdk);
        server->UseSdk(std::move(fake));
        server->SetClientIdentity(0, "Linux");
        // Subscribed before the first tick, so the opening of the loading screen itself is
        // counted. Tests that look for a restart therefore expect two activations of it, not one.
        _connections.push_back(screens->screenActivateStartedEvent().Subscribe(
            [this](ScreenBase& screen) { activated.push_back(screen.screenType()); }));
    }

    // A frame is a fixed 1/30 of a simulated second, so the default limit of 600 frames in
    // RunUntil is 20 seconds and Frames(60) is 2.
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(1.0f / 30.0f);
    }
    // Ticks until `done` holds, at most `limit` frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            // Tested before the tick, so a condition that already holds costs no frame and the
            // state is left exactly as it was.
            if (done())
                return true;
            Frames();
        }
        // One last look, for a condition that only the final tick made true.
        return done();
    }
    // Being the current screen is not enough: it must also be active, out of its transition and
    // with the controller idle. A press sent earlier could meet a screen that is still moving or
    // covered.
    bool IsShown(eScreenType type) const
    {
        const ScreenBase* top = screens->currentScreen();
        return top != nullptr && top->screenType() == type && top->status() == eScreenStatus::Active &&
               top->transitionStatus() == eScreenTransitionStatus::None && !screens->isBusy();
    }
    // Runs until the sequence has completed `times` times in all; the destination it queued is still pending.
    bool RunUntilComplete(int times = 1)
    {
        // The count covers the whole test, not the time since the last call, so waiting for a
        // restart to finish means asking for 2.
        return RunUntil([&] { return CountSteps("Complete") >= times; });
    }

    // The steps in the order they began.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps;
        // The prefix may stand anywhere in an entry, and entries without it are skipped, so other
        // log output does not disturb the order.
        for (const LogEntry& entry : log.entries)
            if (const auto at = entry.text.find(kStepPrefix); at != std::string::npos)
                steps.push_back(entry.text.substr(at + std::string(kStepPrefix).size()));
        return steps;
    }
    int CountSteps(const std::string& step) const
    {
        const std::vector<std::string> steps = Steps();
        return static_cast<int>(std::count(steps.begin(), steps.end(), step));
    }
    // Dereferences the result unchecked, so it may be called only after Boot has loaded the scene
    // that holds the harbour.
    GameObject& Backdrop() const { return *App::screen()->gameObject().parent()->FindDescendant("Harbour"); }
    int CountActivated(eScreenType type) const
    {
        return static_cast<int>(std::count(activated.begin(), activated.end(), type));
    }
    // A missing element and an element without text both give an empty string, so use FindElement
    // to prove that something is absent.
    std::string TextOf(const std::string& name)
    {
        GameObject* element = ui::FindElement(world, name);
        return element ? ui::TextOf(*element).value_or("") : "";
    }
    // A covered button fails the test and names the element that took the hit, but the test goes
    // on; callers that depend on the press can check the result.
    bool Press(const std::string& name)
    {
        const ui::PressResult result = ui::Press(world, name);
        EXPECT_TRUE(result.reached) << name << " is covered by " << result.hitName;
        return result.reached;
    }

    // Declared first, so it is built before the world and destroyed after it, and covers what both
    // log in between.
    LogCapture log;
    fs::path data;
    World world;
    AssetCatalog catalog{AssetCatalog::FindDefaultRoot()};
    TypeRegistry registry;
    // Empty until Boot, which lets a test write its save file before any service exists. It is
    // declared after the world, catalog and registry because it is built from them.
    std::optional<GameServices> services;
    std::optional<WorldUnitInputSource> shipInput;
    // Changes to the new player's answers, applied before the first frame.
    std::function<void(FakeServerSdk&)> stock;
    // These three pointers own nothing and are null until Boot fills them.
    ServerController* server = nullptr;
    ScreenController* screens = nullptr;
    FakeServerSdk* sdk = nullptr;
    // Every activation that started, in order and with repeats. A screen that is only queued is
    // not in it yet.
    std::vector<eScreenType> activated;

private:
    std::vector<ScopedConnection> _connections;
};

// The spellings have to match the log exactly. The positions matter too: the first three entries
// are what runs up to the policy screen, and a restart runs from the third entry to the end.
const std::vector<std::string> kWholeSequence = {"LoadInfos",   "LoadAppSaveData",  "RequestPrivacyData",
                                                 "ServerLogin", "LoadGameSaveSata", "Complete"};

TEST_F(AppLoadingTest, AFirstLaunchAsksForThePolicyBeforeAnyBackendCallThenSailsTheFirstBattleWithTheOwnShip)
{
    // Level 3 differs from the weapon's 1 checked below, so a hull level filled in from a default
    // would not pass.
    stock = [](FakeServerSdk& fake) { fake.inventory.items[0].customData["level"] = "3"; };
    Boot();
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::Policy); }));
    // The sequence is held in its third step while the policy is on screen, so neither the login
    // nor anything after it has been logged.
    EXPECT_EQ(Steps(), std::vector<std::string>(kWholeSequence.begin(), kWholeSequence.begin() + 3));
    EXPECT_TRUE(sdk->calls().empty()) << "nothing reaches the backend before the policy is accepted";
    EXPECT_TRUE(fs::exists(data / UserSaveData::kFileName));
    EXPECT_TRUE(fs::exists(data / SettingsSaveData::kFileName));
    EXPECT_TRUE(screens->IsScreenInHierarchy(eScreenType::AppLoading)) << "cached under the policy";
    EXPECT_TRUE(services->loadedDefinitions() == eGameDefinitions::All);

    Press("AcceptButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::WorldPlunder); }));
    EXPECT_EQ(Steps(), kWholeSequence);
    EXPECT_EQ(sdk->CallCount(kLogin), 1);
    const auto& users = ScreenWorld::initialiseData()->battleData()->userDatas();
    ASSERT_EQ(users.size(), 1u) << "the player sails alone";
    // Ties the battle's player to the id in the local save, which this first launch had to create.
    EXPECT_EQ(users[0]->userId(), App::saveData()->user()->id);
    EXPECT_EQ(users[0]->unitLoadout().components.hullId(), "UnitUserHullVikingLongship");
    EXPECT_EQ(users[0]->hullLevel(), 3) << "the cached inventory's level";
    EXPECT_EQ(users[0]->weaponLevel(), 1);
    EXPECT_FALSE(screens->IsScreenInHierarchy(eScreenType::AppLoading));
    EXPECT_FALSE(Backdrop().activeSelf()) << "the start-up's harbour does not show through the arena";
}

TEST_F(AppLoadingTest, TheFirstBattlesEndIsCompletedWithTheBackendSoTheNextLaunchIsAReturningOne)
{
    WriteAcceptedSave();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::WorldPlunder); }));
    // The backend now counts a finished battle.
    sdk->SetFunctionAnswer("CompleteBattle", FakeServerSdk::Answer::Result(Json{
                                                 {"rewardsResponse", Json::object()},
                                                 {"battlesUpdateResponse", BattleList(1)},
                                             }));
    // Later fetches of the battle list must agree with the completed battle, or a refresh would
    // bring back the new player's count.
    sdk->SetFunctionAnswer("GetUserBattles", FakeServerSdk::Answer::Result(BattleList(1)));
    // Past the battle's opening cutscene, into its first wave.
    ASSERT_TRUE(RunUntil(
        [&] { return ScreenWorld::Current() != nullptr && !ScreenWorld::Current()->IsGameplayPaused(); }, 900));
    // The override is forced on just for the early end, then cleared with nullopt so that it does
    // not carry over into later tests.
    DebugDefs::SetDebugOnForTesting(true);
    Frames(30);
    DebugDefs::TriggerBattleEndEarly(world);
    DebugDefs::SetDebugOnForTesting(std::nullopt);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // The cached list can be empty, so it is tested before its count is read. Waiting for
            // an idle controller as well lets the results screen settle before the checks.
            const auto& battles = server->cachedData().battleSelectData();
            return battles && battles->battlesCompleteCount == 1 && !screens->isBusy();
        },
        1200));
    EXPECT_EQ(sdk->CallCount("CompleteBattle"), 1);
    EXPECT_EQ(sdk->CallsOf("CompleteBattle").at(0).parameters["battleId"], "BattlePlunderJorosRestOnboarding1Info");
    EXPECT_TRUE(screens->IsScreenInHierarchy(eScreenType::BattleResults));
}

TEST_F(AppLoadingTest, AReturningPlayerSeesOnlyTheLoadingScreenAndThenTheHub)
{
    WriteAcceptedSave();
    stock = [](FakeServerSdk& fake)
    { fake.SetFunctionAnswer("GetUserBattles", FakeServerSdk::Answer::Result(BattleList(2))); };
    Boot();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(Steps(), kWholeSequence);
    // The hub is queued but has not started when Complete is logged, which is why the activation
    // list below holds the loading screen alone.
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Hub));
    EXPECT_EQ(activated, std::vector<eScreenType>{eScreenType::AppLoading});
    // The login must use the id from the file written before Boot, not a newly made one.
    EXPECT_EQ(sdk->CallsOf(kLogin).at(0).parameters["customId"], kSavedId);

    // The settings show the backend's id of the player who logged in.
    ASSERT_TRUE(RunUntil([&] { return !screens->isBusy(); }));
    screens->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect(),
                             eScreenActivationTransitionType::CacheCurrent);
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::Settings); }));
    EXPECT_EQ(TextOf("UserId"), "Player ID: " + sdk->loginResult.playerId);
}

TEST_F(AppLoadingTest, ARestartFromLoadInfosKeepsTheDefinitionsAndSavesAndLogsInAgain)
{
    WriteAcceptedSave();
    stock = [](FakeServerSdk& fake)
    { fake.SetFunctionAnswer("GetUserBattles", FakeServerSdk::Answer::Result(BattleList(1))); };
    Boot();
    ASSERT_TRUE(RunUntilComplete());
    // Kept as a pointer and compared by address later: a reload that built a new save object would
    // show even if its contents were equal.
    const UserSaveData* save = App::saveData()->user();
    const auto battleDefs = services->battleDefs();
    // A marker the shipped definitions would overwrite if the restart loaded them again.
    UserDefs::SetBotLoadoutNames({"Marker"});
    // The log keeps growing across the restart, so this marks where the second run begins. After
    // one full run it is 6, and the slice below holds the four steps from RequestPrivacyData to
    // Complete.
    const std::size_t before = Steps().size();

    ASSERT_TRUE(RunUntil([&] { return !screens->isBusy(); }));
    EXPECT_TRUE(QueueAppLoadingRestart(*screens));
    ASSERT_TRUE(RunUntilComplete(2));
    const std::vector<std::string> steps = Steps();
    EXPECT_EQ(std::vector<std::string>(steps.begin() + static_cast<long>(before), steps.end()),
              std::vector<std::string>(kWholeSequence.begin() + 2, kWholeSequence.end()))
        << "the policy step first: accepted, so no screen";
    EXPECT_EQ(App::saveData()->user(), save) << "the saves in memory stay";
    EXPECT_EQ(UserDefs::botLoadoutNames(), std::vector<std::string>{"Marker"}) << "the definitions stay";
    EXPECT_EQ(services->battleDefs(), battleDefs);
    EXPECT_EQ(sdk->CallCount(kLogin), 2);
    EXPECT_EQ(CountActivated(eScreenType::Policy), 0);
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Hub));
}

TEST_F(AppLoadingTest, AScreenOpenedAndClosedOverTheLoadingScreenDoesNotRunTheSequenceAgain)
{
    WriteAcceptedSave();
    Boot();
    // The login waits while the backend client drains no answers.
    ASSERT_TRUE(RunUntil([&] { return CountSteps("ServerLogin") == 1; }));
    // Switched off right after the login step begins, so the sequence is still waiting when the
    // settings screen covers it.
    server->SetEnabled(false);
    screens->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect(),
                             eScreenActivationTransitionType::CacheCurrent);
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::Settings); }));
    EXPECT_EQ(ui::FindElement(world, "LogoText"), nullptr) << "the screen over it brings its own title";
    screens->QueueDeactivation(*screens->currentScreen(), PlainEffect(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::AppLoading); }));
    EXPECT_EQ(CountSteps("LoadGameSaveSata"), 0) << "the uncache waits for the login like the rest";
    EXPECT_NE(ui::FindElement(world, "LogoText"), nullptr);

    server->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::WorldPlunder); }));
    // Two more simulated seconds give a wrongly repeated sequence time to show up in the log.
    Frames(60);
    EXPECT_EQ(Steps(), kWholeSequence) << "every step once";
    EXPECT_EQ(CountActivated(eScreenType::WorldPlunder), 1);
}

TEST_F(AppLoadingTest, AFailedLoginShowsTheErrorsPopupOverTheLoadingScreenAndPressesRestartOnce)
{
    WriteAcceptedSave();
    // Replaces the standard login with one that fails until ClearOperationFailure is called, so a
    // restart ends at the same popup again.
    stock = [](FakeServerSdk& fake) { fake.FailOperation(kLogin, 503, "unavailable"); };
    Boot();
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::GenericPopup); }));
    EXPECT_TRUE(screens->IsScreenInHierarchy(eScreenType::AppLoading)) << "cached under the popup";
    EXPECT_EQ(TextOf("Title"), "Connection Lost");
    EXPECT_EQ(TextOf("Description"), "We couldn't reach the game server. Check your connection and try again.");
    EXPECT_EQ(TextOf("ActionButton0"), "Retry");

    // The popup stays open under its callback: every press, its button's or the close button's, restarts.
    Press("ActionButton0");
    // No frame passes between these presses, so the second and third arrive while the first
    // restart is still queued. They must add nothing: one original loading screen plus one restart
    // gives the 2 below.
    Press("ActionButton0");
    Press("CloseButton");
    // The old popup is still showing right after the presses, so IsShown alone would hold at once.
    // The activation count makes the wait last until the restarted run has failed too.
    ASSERT_TRUE(
        RunUntil([&] { return IsShown(eScreenType::GenericPopup) && CountActivated(eScreenType::AppLoading) > 1; }));
    EXPECT_EQ(CountActivated(eScreenType::AppLoading), 2);
    EXPECT_EQ(sdk->CallCount(kLogin), 2);

    // Cleared while the popup is up, so the next restart logs in normally: two failed logins and
    // this one make 3.
    sdk->ClearOperationFailure(kLogin);
    Press("CloseButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::WorldPlunder); }));
    EXPECT_EQ(sdk->CallCount(kLogin), 3);
}

TEST_F(AppLoadingTest, TheRestartHandlerDoesNothingWhileALoadingScreenIsAlreadyOnItsWay)
{
    WriteAcceptedSave();
    stock = [](FakeServerSdk& fake) { fake.FailOperation(kLogin, 503, "unavailable"); };
    Boot();
    ASSERT_TRUE(RunUntil([&] { return IsShown(eScreenType::GenericPopup); }));
    // Another part of the app (the debug screen after a reset) has already asked for the loading screen.
    ASSERT_TRUE(QueueAppLoadingRestart(*screens));
    Press("ActionButton0");
    // The loading screen asked for above is still on its way, so a further request is refused and
    // reported as false.
    EXPECT_FALSE(QueueAppLoadingRestart(*screens));
    ASSERT_TRUE(
        RunUntil([&] { return IsShown(eScreenType::GenericPopup) && CountActivated(eScreenType::AppLoading) > 1; }));
    Frames(60);
    EXPECT_EQ(CountActivated(eScreenType::AppLoading), 2);
    EXPECT_EQ(sdk->CallCount(kLogin), 2);
}

// One way the first battle can be impossible to start, with the answers that cause it and the log
// text that must explain it.
struct FallbackCase
{
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<void(FakeServerSdk&)> stock;
    // A fragment to look for in the error entries, so the rest of the message may change freely.
    const char* error;
};

// The first case moves the only battle to another land but keeps the count at 0, so the player is
// still on a first run. The second leaves the battles alone and takes the loadouts away.
const FallbackCase kFallbacks[] = {
    {"NoBattleInJorosRest",
     [](FakeServerSdk& fake)
     { fake.SetFunctionAnswer("GetUserBattles", FakeServerSdk::Answer::Result(BattleList(0, "LandFireLands"))); },
     "offers no battle in \"LandJorosRest\""},
    {"NoActiveLoadout",
     [](FakeServerSdk& fake)
     {
         fake.SetFunctionAnswer("GetUnitLoadouts", FakeServerSdk::Answer::Result(
                                                       Json::parse(R"({"activeLoadoutKey": "", "loadouts": {}})")));
     },
     "the player has no active loadout"},
};

class AppLoadingFallbackTest : public AppLoadingTest, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(AppLoadingFallbackTest, AFirstRunThatCannotStartTheFirstBattleLogsWhyAndOpensTheHub)
{
    WriteAcceptedSave();
    stock = GetParam().stock;
    Boot();
    // Checked at Complete because the destination is still in the queue then; a few frames later
    // it would have been taken out and opened.
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, GetParam().error));
    EXPECT_TRUE(screens->IsScreenInQueueToActivate(eScreenType::Hub));
    EXPECT_FALSE(screens->IsScreenInQueueToActivate(eScreenType::WorldPlunder));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppLoadingFallbackTest, ::testing::ValuesIn(kFallbacks),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

} // namespace
} // namespace sf::testing
