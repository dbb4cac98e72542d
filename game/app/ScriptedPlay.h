#pragma once
// `saltfire --script FILE`: plays a JSON array of steps in the running game, one verb a step, the way a
// player would (taps through the UI's event system, hands on keys and the screen), and says which step
// failed and why. Steps wait in game seconds, so a headless run plays a two-minute battle in seconds.

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "game/input/ScriptedInputDevice.h"
#include "game/screens/framework/ScreenTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class GameObject;
class InputController;
class ScreenBase;
class ScreenController;
class ScreenWorld;
class World;

enum class eScriptVerb
{
    WaitScreen,
    Tap,
    Wait,
    Autopilot,
    ExpectText,
    Dump,
    Screenshot,
    Hold,
    Drag,
    Text,
    AdvanceClock,
    TapOnboarding,
    Onboarding,
    ReadDialogues
};
std::string_view ToText(eScriptVerb verb);

struct ScriptStep
{
    int number = 0; // from 1, as messages name it
    eScriptVerb verb = eScriptVerb::Wait;
    // The screen's name (waitScreen), the element (tap, tapOnboarding), the text (expectText) or the file (dump,
    // screenshot).
    std::string text;
    eScreenType screen = eScreenType::None;
    // wait's game seconds, waitScreen's and tapOnboarding's timeout, advanceClock's UTC seconds.
    float seconds = 0.0f;
    // autopilot's, onboarding's and readDialogues' switch.
    bool autopilot = false;
    // hold and drag: the step as the scripted hands take it.
    Json hand;
};

struct ScriptLoad
{
    std::vector<ScriptStep> steps;
    std::string error; // the whole message line; empty when the script is good
};

// Every step checked before anything runs: an unknown verb, a missing or unknown field or a bad value
// refuses the script, naming the step.
ScriptLoad ParseScript(const Json& script, std::string_view fileName);
ScriptLoad LoadScript(const std::filesystem::path& file);
// What the run cannot do (a screenshot without a window, the clock moved with a game server of another
// process), as the failure line; empty when it can.
std::string CheckScriptRunnable(const std::vector<ScriptStep>& steps, bool hasWindow, bool hasEmbeddedBackend = true);

class ScriptedPlay
{
public:
    static constexpr int kFailedExitCode = 3;
    static constexpr float kDefaultScreenTimeout = 60.0f;

    enum class eState
    {
        Running,
        Passed,
        Failed
    };

    // The hands join `input` (when given) for as long as the runner lives.
    ScriptedPlay(std::vector<ScriptStep> steps, World& world, ScreenController& screens, InputController* input);
    ~ScriptedPlay();
    ScriptedPlay(const ScriptedPlay&) = delete;
    ScriptedPlay& operator=(const ScriptedPlay&) = delete;

    // Before the frame's input is read: asks for the screenshot a step waits for.
    void BeforeFrame();
    // After the frame has run and been drawn: `deltaSeconds` of game time passed; runs every step that can
    // finish now and stops at the first that must wait or fails.
    eState AfterFrame(float deltaSeconds);
    // The run ended before the script did (the window closed).
    void Abandon(std::string_view why);

    eState state() const { return _state; }
    // "script: step N (verb): reason" once failed.
    const std::string& failure() const { return _failure; }
    double gameSeconds() const { return _time; }
    std::size_t stepCount() const { return _steps.size(); }

private:
    enum class eProgress
    {
        Done,
        Waiting,
        Failed
    };
    eProgress Run(const ScriptStep& step);
    eProgress WaitScreen(const ScriptStep& step);
    eProgress Tap(const ScriptStep& step);
    eProgress TapOnboarding(const ScriptStep& step);
    // Presses `target` as a finger would, unless something else covers its centre.
    eProgress Press(const ScriptStep& step, GameObject& target, const std::string& path);
    eProgress ExpectText(const ScriptStep& step);
    eProgress Dump(const ScriptStep& step);
    eProgress Screenshot(const ScriptStep& step);
    eProgress Fail(const ScriptStep& step, std::string reason);
    double StepSeconds() const { return _time - _stepStartTime; }

    // Autopilot: the player's record in every battle, and the ship afloat (a respawned one too).
    void ScreenActivateStartedHandler(ScreenBase& screen);
    void ApplyAutopilot();
    // While on: a dialogue on top gets a tap once a second, as a player reads through it.
    void ReadDialogue();
    ScreenWorld* Battle() const;

    std::vector<ScriptStep> _steps;
    World& _world;
    ScreenController& _screens;
    InputController* _input = nullptr;
    ScriptedInputDevice _hands;
    ScopedConnection _screenStarted;
    std::size_t _next = 0;
    bool _stepStarted = false;
    double _time = 0.0;
    double _stepStartTime = 0.0;
    // Set once a step has said: until then the battle keeps what the command line chose.
    bool _autopilotSet = false;
    bool _autopilot = false;
    bool _readDialogues = false;
    double _lastDialogueTap = -1.0;
    enum class eScreenshotPhase
    {
        None,
        WantsFrame, // the next frame is asked for it
        Asked       // the frame just drawn was
    };
    eScreenshotPhase _screenshot = eScreenshotPhase::None;
    eState _state = eState::Running;
    std::string _failure;
};

} // namespace sf
