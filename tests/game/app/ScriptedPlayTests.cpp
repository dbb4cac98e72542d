// Scripted play: what a script may say, and how its steps pass and fail against the real screens.

#include "engine/core/GameObject.h"
#include "engine/ui/UITestHooks.h"
#include "game/app/ScriptedPlay.h"
#include "game/app/ScriptedPlayView.h"
#include "game/progression/UtcClock.h"
#include "game/save/SettingsSaveData.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "tests/game/app/ShippedAppWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace sf::testing
{
namespace
{

namespace fs = std::filesystem;

// Json::parse runs first, so each script passed here must be well-formed JSON and only the step
// rules are under test. "play.json" is just the label that whole-script errors quote, as in
// "play.json holds no steps"; no such file is read.
std::string ParseError(const std::string& script)
{
    return ParseScript(Json::parse(script), "play.json").error;
}

TEST(ScriptParseTest, RefusesABadStepBeforeAnythingRunsNamingTheStep)
{
    // The unknown-verb error recites the verbs in this order, so a verb added, renamed or moved in
    // the parser has to change here too.
    const std::string verbs = "waitScreen, tap, wait, autopilot, expectText, dump, screenshot, hold, drag, text, "
                              "advanceClock, tapOnboarding, onboarding, readDialogues";
    // Each case pairs a script with its complete error line. Steps count from 1, so the bad second
    // entry of the first case is "step 2 (jump)". A step without a readable verb, such as 3 or {},
    // is named by number alone, and an error about the whole script names no step.
    const struct
    {
        const char* script;
        std::string error;
    } cases[] = {
        {R"([{"wait": 1}, {"jump": 2}])", "script: step 2 (jump): unknown verb; the verbs are " + verbs},
        {R"([{"waitScreen": "Hub", "timeot": 5}])",
         R"(script: step 1 (waitScreen): unknown field "timeot" (waitScreen takes "timeout"))"},
        {R"([{"tap": "A", "seconds": 2}])",
         R"(script: step 1 (tap): unknown field "seconds" (tap takes nothing else))"},
        {R"([{"tap": "A", "wait": 1}])", R"(script: step 1 (tap): a step has one verb, and this one also has "wait")"},
        {R"([{"waitScreen": "Hub", "timeout": 0}])",
         R"(script: step 1 (waitScreen): "timeout" must be game seconds above 0 and at most 3600, not 0)"},
        {R"([{"wait": "2"}])", R"(script: step 1 (wait): wait takes game seconds above 0 and at most 3600, not "2")"},
        {R"([{"wait": -1}])", R"(script: step 1 (wait): wait takes game seconds above 0 and at most 3600, not -1)"},
        {R"([{"tap": ""}])", R"(script: step 1 (tap): tap takes an element's name or path end, not "")"},
        {R"([{"expectText": 3}])", R"(script: step 1 (expectText): expectText takes the text to find, not 3)"},
        {R"([{"dump": null}])", R"(script: step 1 (dump): dump takes a file to write, not null)"},
        {R"([{"autopilot": "yes"}])", R"(script: step 1 (autopilot): autopilot takes true or false, not "yes")"},
        {R"([{"hold": "NoSuchKey", "seconds": 1}])", R"(script: step 1 (hold): "hold" names no key: "NoSuchKey")"},
        {R"([{"hold": "W"}])", R"(script: step 1 (hold): "seconds" must be a number above 0 and at most 3600)"},
        {R"([{"drag": {"from": [0.2, 1.5], "to": [0, 0], "seconds": 1}}])",
         R"(script: step 1 (drag): "drag": "from" must be [x, y], fractions of the screen from 0 to 1)"},
        {R"([{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1, "speed": 2}}])",
         R"(script: step 1 (drag): "drag" has an unknown field "speed" (it takes "from", "to", "seconds"))"},
        {R"([{"text": 3}])", R"(script: step 1 (text): "text" takes the text to type, not 3)"},
        {R"([{"text": "Sea Wolf", "submit": "no"}])", R"(script: step 1 (text): "submit" is true or false, not "no")"},
        {R"([{"advanceClock": 0}])",
         R"(script: step 1 (advanceClock): advanceClock takes whole UTC seconds from 1 to 604800, not 0)"},
        {R"([{"advanceClock": 2.5}])",
         R"(script: step 1 (advanceClock): advanceClock takes whole UTC seconds from 1 to 604800, not 2.5)"},
        {R"([{"advanceClock": "3600"}])",
         R"(script: step 1 (advanceClock): advanceClock takes whole UTC seconds from 1 to 604800, not "3600")"},
        {R"([{"tapOnboarding": 3}])",
         R"(script: step 1 (tapOnboarding): tapOnboarding takes the name or former path end of the element the step lifts, not 3)"},
        {R"([{"tapOnboarding": "BattleButton", "timeout": -2}])",
         R"(script: step 1 (tapOnboarding): "timeout" must be game seconds above 0 and at most 3600, not -2)"},
        {R"([{"onboarding": "off"}])", R"(script: step 1 (onboarding): onboarding takes true or false, not "off")"},
        {R"([{"wait": 1}, 3])", R"(script: step 2: a step is an object with one verb, like {"wait": 1}, not 3)"},
        {R"([{}])", R"(script: step 1: a step is an object with one verb, like {"wait": 1}, not {})"},
        {R"({"wait": 1})", "script: play.json must hold a JSON array of steps, not an object"},
        {R"([])", "script: play.json holds no steps"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the streamed
    // script tells which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.script), c.error) << c.script;

    // rfind with position 0 can match only at the very start, so a result of 0 means "starts
    // with". Only the start is pinned because the list of screens goes on after AppLoading.
    EXPECT_EQ(ParseError(R"([{"waitScreen": "Hubb"}])")
                  .rfind(R"(script: step 1 (waitScreen): "Hubb" is no screen; the screens are AppLoading, )", 0),
              0u);
    EXPECT_NE(ParseError(R"([{"waitScreen": "None"}])"), "") << "None is no screen to wait for";
}

TEST(ScriptParseTest, ReadsEveryVerbWithItsDefaults)
{
    // The first waitScreen leaves out its timeout and the second gives one, so both the default
    // and the override are read back below.
    const ScriptLoad load = ParseScript(Json::parse(R"([
        {"waitScreen": "Policy"}, {"waitScreen": "Hub", "timeout": 5}, {"tap": "Slot2/ChestButton"}, {"wait": 2.5},
        {"autopilot": true}, {"expectText": "Battle"}, {"dump": "ui.json"}, {"screenshot": "hub.png"},
        {"hold": "W", "seconds": 2}, {"drag": {"from": [0.2, 0.8], "to": [0.3, 0.7], "seconds": 1}},
        {"advanceClock": 3600}])"),
                                        "play.json");
    // These two must be ASSERTs: the checks below index up to steps[10], which would run past the
    // end of a shorter vector.
    ASSERT_EQ(load.error, "");
    ASSERT_EQ(load.steps.size(), 11u);
    EXPECT_EQ(load.steps[0].screen, eScreenType::Policy);
    EXPECT_EQ(load.steps[0].seconds, ScriptedPlay::kDefaultScreenTimeout);
    // One seconds field serves several verbs: the timeout of waitScreen (5), the length of wait
    // (2.5) and, further down, the UTC seconds of advanceClock (3600).
    EXPECT_EQ(load.steps[1].seconds, 5.0f);
    EXPECT_EQ(load.steps[2].text, "Slot2/ChestButton");
    EXPECT_EQ(load.steps[3].seconds, 2.5f);
    EXPECT_TRUE(load.steps[4].autopilot);
    EXPECT_EQ(load.steps[9].verb, eScriptVerb::Drag);
    // The number is the step's place counted from 1, so index 9 holds 10. It is kept in the step
    // so that a later failure can name it as the parser does.
    EXPECT_EQ(load.steps[9].number, 10);
    EXPECT_EQ(load.steps[10].verb, eScriptVerb::AdvanceClock);
    EXPECT_EQ(load.steps[10].seconds, 3600.0f);

    // The flag after the steps says whether there is a window, and the optional one after it
    // whether this process runs the game server. Left out, it lets advanceClock through, as this
    // first call shows.
    EXPECT_EQ(CheckScriptRunnable(load.steps, true), "");
    EXPECT_EQ(CheckScriptRunnable(load.steps, true, false),
              "script: step 11 (advanceClock): the clock moves only with the game server this process runs, and "
              "this run talks to another through --backend (drop --backend to play against the embedded one)");
    // The screenshot sits at index 7 and is reported as step 8. The whole script is refused for
    // it, although the seven steps before it could run.
    EXPECT_EQ(CheckScriptRunnable(load.steps, false),
              "script: step 8 (screenshot): a screenshot needs a window and this run is headless (run without "
              "--headless, under xvfb-run -a where there is no display)");
}

TEST(ScriptParseTest, AFileThatIsMissingOrNotJsonIsRefused)
{
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path folder = fs::temp_directory_path() / ("saltfire-script-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path broken = folder / "broken.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScript opens it. The text stops after a comma with its array still open, so
    // it cannot parse.
    std::ofstream(broken) << R"([{"wait": 1},)";
    EXPECT_EQ(LoadScript(folder / "none.json").error, "script: cannot read " + (folder / "none.json").string());
    // The JSON parser's own message follows the colon, so only the part in front of it is
    // compared.
    EXPECT_EQ(LoadScript(broken).error.rfind("script: " + broken.string() + " is not JSON: ", 0), 0u);
    fs::remove_all(folder);
}

TEST(ScriptParseTest, ATapNamesAnElementOrTheEndOfItsPath)
{
    // A match has to begin at the start of a path segment. "hestButton" is a plain suffix of the
    // path but begins inside a name, so it is refused, and so is the empty string, which is a
    // suffix of everything.
    EXPECT_TRUE(PathMatches("ScreenHub/UI/Slot2/ChestButton", "ChestButton"));
    EXPECT_TRUE(PathMatches("ScreenHub/UI/Slot2/ChestButton", "Slot2/ChestButton"));
    EXPECT_TRUE(PathMatches("ChestButton", "ChestButton"));
    EXPECT_FALSE(PathMatches("ScreenHub/UI/Slot2/ChestButton", "hestButton"));
    EXPECT_FALSE(PathMatches("ScreenHub/UI/Slot2/ChestButton", "Slot1/ChestButton"));
    EXPECT_FALSE(PathMatches("ScreenHub/UI/Slot2/ChestButton", ""));
}

// Each test gets its own App world, and Play may be called several times within one test. Every
// call makes a new ScriptedPlay, so step numbers and game seconds start again, while the world
// keeps what earlier scripts did to it. Tests rely on this when they open screens first and then
// play scripts against them.
class ScriptedPlayTest : public ::testing::Test, protected ShippedAppWorld
{
protected:
    ScriptedPlayTest() : ShippedAppWorld("saltfire-scripted-") {}

    // Plays the script frame by frame as the program does; the failure line, or empty when it passed.
    std::string Play(const std::string& script, float maxSeconds = 30.0f)
    {
        ScriptLoad load = ParseScript(Json::parse(script), "play.json");
        EXPECT_EQ(load.error, "");
        ScriptedPlay play(std::move(load.steps), world, *controller, App::input());
        // The cap turns a script that never ends into a failed test instead of a hang: 30 seconds
        // at 1/30 s a frame is about 900 frames.
        for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrameTime); ++frame)
        {
            // BeforeFrame goes ahead of the world's tick and AfterFrame behind it, so a step can
            // act before the frame and judge the result afterwards. AfterFrame is given the same
            // time step the world ticked by, which keeps the script's game seconds in line with
            // the world's.
            play.BeforeFrame();
            Frames(1);
            if (play.AfterFrame(kFrameTime) != ScriptedPlay::eState::Running)
                break;
        }
        // Still Running here means that the loop used up its frames, not that a step failed.
        EXPECT_NE(play.state(), ScriptedPlay::eState::Running) << "the script never ended";
        // Copied out because the play is destroyed on return, while tests check the time it took.
        playedSeconds = play.gameSeconds();
        return play.failure();
    }
    // Returns the first shown element with exactly this name under the given root. The added "/"
    // stops "ScreenSettings" from also matching a root whose name merely begins that way. A helper
    // that returns a value cannot use ASSERT, so a miss is recorded with ADD_FAILURE and the empty
    // path goes back to the caller.
    std::string PathOf(const std::string& screenRoot, const std::string& name)
    {
        for (const ScriptedPlayElement& element : ShownElements(world))
            if (element.object->name() == name && element.path.rfind(screenRoot + "/", 0) == 0)
                return element.path;
        ADD_FAILURE() << "no " << name << " under " << screenRoot;
        return {};
    }
    void OpenPopupBesideSettings()
    {
        Open(eScreenType::Settings);
        OpenPopupBeside();
    }
    // Added on top of what is shown, which stays shown and takes taps.
    void OpenPopupBeside()
    {
        // None replaces Open's default of CacheCurrent, which would put the screen below into the
        // cache. Tests need both screens shown, for instance to have two elements named
        // CloseButton at once.
        Open(eScreenType::GenericPopup,
             std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::Errors, "ServerLoginFailedTitle",
                                                                "ServerLoginFailedDescription",
                                                                std::vector<std::string>{"ServerLoginFailedButton"}),
             eScreenActivationTransitionType::None);
    }

    // Game seconds of the latest Play only; each call overwrites it.
    double playedSeconds = 0.0;
};

// The activation is queued directly because Open would run 30 frames and play the opening out. The
// first script therefore meets the screen halfway and fails, and the second waits for that same
// activation to finish, with no new one queued.
TEST_F(ScriptedPlayTest, TapsThroughTheEventSystemOnceTheScreenIsShown)
{
    // While it opens, its input is off: the button shows but takes no tap yet.
    controller->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect(),
                                eScreenActivationTransitionType::None);
    const std::string early = Play(R"([{"tap": "AudioSfxButton"}])");
    EXPECT_EQ(early.rfind(R"(script: step 1 (tap): "AudioSfxButton" is shown but not interactable: )", 0), 0u) << early;
    EXPECT_EQ(Play(R"([{"waitScreen": "Settings"}, {"expectText": "Player ID: "}, {"tap": "AudioSfxButton"},
                       {"wait": 2.5}])"),
              "");
    EXPECT_TRUE(App::saveData()->settings()->IsSfxMuted()) << "the tap reached the button";
    // The wait alone takes 2.5 s. The extra second in the upper bound is room for the screen to
    // finish opening and for the other steps.
    EXPECT_GE(playedSeconds, 2.5);
    EXPECT_LT(playedSeconds, 2.5 + 1.0);
}

// The two steps add up: 3600 + 60 = 3660 seconds. The offset belongs to the process and not to
// this world, so it has to be reset or later tests would see a shifted clock. It is reset only
// after the difference is taken, since the reset would wipe out what is being measured.
TEST_F(ScriptedPlayTest, AdvanceClockMovesTheProcesssUtcClockAtOnceAndOnlyForward)
{
    const auto before = UtcClock::Now();
    EXPECT_EQ(Play(R"([{"advanceClock": 3600}, {"advanceClock": 60}])"), "");
    const auto moved = std::chrono::duration_cast<std::chrono::seconds>(UtcClock::Now() - before).count();
    UtcClock::ResetOffset();
    EXPECT_GE(moved, 3660);
    EXPECT_LT(moved, 3660 + 5) << "no game time has to pass for it";
    EXPECT_LT(playedSeconds, 0.5);
}

// Goes through the ways a tap can miss: no match, several matches, a match that is not
// interactable, and a match that lies under something else. Each failed script leaves both screens
// open for the next one, so the script that closes the popup has to come last.
TEST_F(ScriptedPlayTest, ATapThatMatchesNothingOrSeveralListsTheCandidates)
{
    OpenPopupBesideSettings();
    const std::string settingsClose = PathOf("ScreenSettings", "CloseButton");
    const std::string popupClose = PathOf("ScreenGenericPopup", "CloseButton");
    const std::string popupTitle = PathOf("ScreenGenericPopup", "Title");

    const std::string none = Play(R"([{"tap": "NoSuchButton"}])");
    EXPECT_EQ(none.rfind(R"(script: step 1 (tap): no shown, interactable element matches "NoSuchButton"; )"
                         "the shown, interactable ones: ",
                         0),
              0u)
        << none;
    EXPECT_NE(none.find(popupClose), std::string::npos) << none;
    EXPECT_NE(none.find(PathOf("ScreenGenericPopup", "ActionButton0")), std::string::npos) << none;

    // Candidates come topmost screen first, so the popup's path stands before the one from
    // Settings. The line is compared in full, which pins that order.
    EXPECT_EQ(Play(R"([{"tap": "CloseButton"}])"),
              R"(script: step 1 (tap): "CloseButton" matches 2 shown, interactable elements: )" + popupClose + ", " +
                  settingsClose + "; name one by more of its path");
    // Both titles are shown but take no taps. That gets its own message, so that a script's author
    // can tell it from a misspelt name.
    EXPECT_EQ(Play(R"([{"tap": "Title"}])"), R"(script: step 1 (tap): "Title" is shown but not interactable: )" +
                                                 popupTitle + ", " + PathOf("ScreenSettings", "Title"));

    // The popup's shade lies over the screen beside it: a player's finger would land on the shade.
    const std::string covered = Play(R"([{"tap": ")" + settingsClose + R"("}])");
    EXPECT_EQ(
        covered.rfind("script: step 1 (tap): " + settingsClose + " is covered at its centre by ScreenGenericPopup/", 0),
        0u)
        << covered;

    // Named by its whole path, the popup's own button closes it.
    EXPECT_EQ(Play(R"([{"tap": ")" + popupClose + R"("}, {"waitScreen": "Settings", "timeout": 2}])"), "");
    // Checks that the popup has left the hierarchy, which says more than Settings being the shown
    // screen again.
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::GenericPopup));
}

TEST_F(ScriptedPlayTest, AScreenThatNeverShowsTimesOutInGameSecondsSayingWhatIsShown)
{
    Open(eScreenType::Settings);
    // Settings is already open, so step 1 costs next to nothing and nearly all the measured time
    // is the 1.5 s timeout of step 2.
    EXPECT_EQ(Play(R"([{"waitScreen": "Settings"}, {"waitScreen": "Hub", "timeout": 1.5}])"),
              "script: step 2 (waitScreen): Hub was not shown within 1.5 s: the screens are Settings (topmost first)");
    // A timeout can be noticed only at the end of a frame, so the time may be off by one frame of
    // 1/30 s; the 1e-3 covers rounding.
    EXPECT_NEAR(playedSeconds, 1.5, kFrameTime + 1e-3);

    OpenPopupBeside();
    EXPECT_EQ(Play(R"([{"waitScreen": "Settings", "timeout": 0.2}])"),
              "script: step 1 (waitScreen): Settings was not shown within 0.2 s: the screens are GenericPopup, "
              "Settings (topmost first)")
        << "a screen under the topmost one is not the shown one";
}

TEST_F(ScriptedPlayTest, ExpectTextListsTheShownTextsWhenNoneHasIt)
{
    Open(eScreenType::Settings);
    // Any part of a shown text is enough: "Player ID" is found although the label goes on after
    // it.
    EXPECT_EQ(Play(R"([{"expectText": "Settings"}, {"expectText": "Player ID"}])"), "");
    const std::string failure = Play(R"([{"expectText": "Treasure"}])");
    EXPECT_EQ(failure.rfind(R"(script: step 1 (expectText): no shown text contains "Treasure"; the shown texts: )", 0),
              0u)
        << failure;
    EXPECT_NE(failure.find(R"("Settings")"), std::string::npos) << failure;
}

TEST_F(ScriptedPlayTest, ADumpWritesTheShownScreensAndElementsInItsStableShape)
{
    OpenPopupBesideSettings();
    // The test never makes the "dumps" folder, so writing the dump must create missing parent
    // folders.
    const fs::path file = data / "dumps" / "ui.json";
    EXPECT_EQ(Play(R"([{"dump": ")" + file.string() + R"("}])"), "");
    std::ifstream in(file);
    const Json dump = Json::parse(in);
    // The array is compared whole, so order counts as well as content: topmost screen first.
    EXPECT_EQ(dump["screens"], Json::parse(R"([{"type": "GenericPopup", "status": "Active"},
                                               {"type": "Settings", "status": "Active"}])"));
    EXPECT_FALSE(dump.contains("battle")) << "no battle is loaded";
    const Json* close = nullptr;
    const Json* title = nullptr;
    for (const Json& element : dump["elements"])
    {
        // Every element carries the same five fields, which are the ones read below: path, name,
        // interactable, rect and text. A field added to the dump must be counted here.
        ASSERT_EQ(element.size(), 5u) << element.dump();
        if (element["path"] == PathOf("ScreenGenericPopup", "CloseButton"))
            close = &element;
        if (element["path"] == PathOf("ScreenGenericPopup", "Title"))
            title = &element;
    }
    // The pointers stay null when the loop finds no such path, and the lines below dereference
    // them.
    ASSERT_NE(close, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*close)["name"], "CloseButton");
    EXPECT_TRUE((*close)["interactable"].get<bool>());
    const glm::vec2 centre = *ui::ScreenCenterOf(*ui::FindElement(world, "CloseButton"));
    const Json& rect = (*close)["rect"];
    // A rect is x, y, width, height, so its centre is x + width / 2: with x 100 and width 40 that
    // is 120. One unit of tolerance absorbs rounding.
    EXPECT_NEAR(rect[0].get<float>() + rect[2].get<float>() / 2, centre.x, 1.0f);
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>() / 2, centre.y, 1.0f);
    EXPECT_GT(rect[2].get<float>(), 0.0f);
    // The popup was opened with the key ServerLoginFailedTitle; the dump holds the text looked up
    // for it, as the player reads it.
    EXPECT_EQ((*title)["text"], "Connection Lost");
    EXPECT_FALSE((*title)["interactable"].get<bool>());
    // An element under App/ is accepted too, since the App object can have a canvas of its own
    // above the screens.
    EXPECT_TRUE(dump["elements"][0]["path"].get<std::string>().rfind("ScreenGenericPopup/", 0) == 0 ||
                dump["elements"][0]["path"].get<std::string>().rfind("App/", 0) == 0)
        << "the topmost canvas comes first";
}

} // namespace
} // namespace sf::testing
