/*
 * Plays a JSON script of steps against the running game, frame by frame. LoadScript parses the
 * file and ParseScript checks each step against one table of verbs, so a malformed script is
 * refused before any step runs; CheckScriptRunnable then rules out steps this kind of run cannot
 * carry out. ScriptedPlay works through the list in AfterFrame, running steps until one has to
 * wait or fails, while BeforeFrame asks for screenshots. Taps go through the UI hooks, whereas
 * holds, drags and typed text are queued on a scripted input device. The first failure ends the
 * script.
 */
#include "game/app/ScriptedPlay.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/UITestHooks.h"
#include "game/app/ScriptedPlayView.h"
#include "game/cutscenes/OnboardingBlocker.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/UtcClock.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenController.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitUser.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace sf
{
namespace
{

namespace fs = std::filesystem;

// One row of the script language. The name is the JSON key that selects the verb and also the word
// used in messages.
struct VerbSpec
{
    eScriptVerb verb;
    const char* name;
    // The fields a step of this verb may carry beside the verb itself.
    std::vector<std::string> fields;
};

// A step shows once its screen has settled and the server has answered; a few seconds are plenty.
constexpr float kOnboardingTimeout = 20.0f;

// Parsing, the messages and ToText all read this one table. A new verb needs a row here, a larger
// array size, and a case in both ReadStep and Run. The table is static, so the pointers to its
// rows that ParseScript collects stay valid.
const std::array<VerbSpec, 14>& Verbs()
{
    static const std::array<VerbSpec, 14> verbs = {{
        {eScriptVerb::WaitScreen, "waitScreen", {"timeout"}},
        {eScriptVerb::Tap, "tap", {}},
        {eScriptVerb::Wait, "wait", {}},
        {eScriptVerb::Autopilot, "autopilot", {}},
        {eScriptVerb::ExpectText, "expectText", {}},
        {eScriptVerb::Dump, "dump", {}},
        {eScriptVerb::Screenshot, "screenshot", {}},
        {eScriptVerb::Hold, "hold", {"seconds"}},
        {eScriptVerb::Drag, "drag", {}},
        {eScriptVerb::Text, "text", {"submit"}},
        {eScriptVerb::AdvanceClock, "advanceClock", {}},
        {eScriptVerb::TapOnboarding, "tapOnboarding", {"timeout"}},
        {eScriptVerb::Onboarding, "onboarding", {}},
        {eScriptVerb::ReadDialogues, "readDialogues", {}},
    }};
    return verbs;
}

std::string VerbList()
{
    std::vector<std::string> names;
    for (const VerbSpec& spec : Verbs())
        names.emplace_back(spec.name);
    return fmt::format("{}", fmt::join(names, ", "));
}

// Walks the enum by number, so a screen placed after BattleSelect would be left out of the message
// until the upper bound is moved.
std::string ScreenList()
{
    std::vector<std::string_view> names;
    for (int value = static_cast<int>(eScreenType::AppLoading); value <= static_cast<int>(eScreenType::BattleSelect);
         ++value)
        names.push_back(ToText(static_cast<eScreenType>(value)));
    return fmt::format("{}", fmt::join(names, ", "));
}

// Gives refusals and failures that belong to a verb one shape, such as "script: step 3 (tap):
// ...".
std::string StepLine(int number, std::string_view verb, const std::string& reason)
{
    return fmt::format("script: step {} ({}): {}", number, verb, reason);
}

// The longest a wait or a screen's timeout may be: an hour of game time.
constexpr double kLongestWait = 3600.0;
// Summed frame times fall a hair short of whole seconds.
constexpr double kFrameTimeSlack = 1e-4;

// The range is tested on the double, before it is narrowed to float: 0 is refused, 0.5 and 3600
// pass. The isfinite test matters because a NaN would slip through both comparisons.
std::optional<float> ReadSeconds(const Json& value)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0.0 ||
        value.get<double>() > kLongestWait)
        return std::nullopt;
    return value.get<float>();
}

// An empty string is refused as well. As the text to expect it would be found in any shown text,
// and the step would prove nothing.
std::optional<std::string> ReadText(const Json& value)
{
    if (!value.is_string() || value.get<std::string>().empty())
        return std::nullopt;
    return value.get<std::string>();
}

// A step's optional "timeout" into `out.seconds`; the reason it is refused, or empty.
std::string ReadTimeout(const Json& json, float fallback, ScriptStep& out)
{
    // Set first, so a step without the field keeps the verb's own default.
    out.seconds = fallback;
    if (!json.contains("timeout"))
        return {};
    const std::optional<float> timeout = ReadSeconds(json["timeout"]);
    if (!timeout)
        return fmt::format("\"timeout\" must be game seconds above 0 and at most {}, not {}", kLongestWait,
                           json["timeout"].dump());
    out.seconds = *timeout;
    return {};
}

// The reason a step is refused, or empty; fills `out` from it.
std::string ReadStep(const Json& json, const VerbSpec& spec, ScriptStep& out)
{
    // The key is present, because ParseScript chose this spec by finding it. Reading a missing key
    // from a const object would be undefined.
    const Json& value = json[spec.name];
    out.verb = spec.verb;
    // The verbs share the fields of ScriptStep: `seconds` holds a wait, a timeout or the clock's
    // shift, `text` a name, a phrase or a file, and `autopilot` the on/off value of three
    // different verbs.
    switch (spec.verb)
    {
    case eScriptVerb::TapOnboarding:
    {
        const std::optional<std::string> name = ReadText(value);
        if (!name)
            return "tapOnboarding takes the name or former path end of the element the step lifts, not " + value.dump();
        out.text = *name;
        return ReadTimeout(json, kOnboardingTimeout, out);
    }
    case eScriptVerb::WaitScreen:
    {
        const std::optional<std::string> name = ReadText(value);
        // EnumFromText fills out.screen as part of the test. The order counts: the name is only
        // read once it is known to be there.
        if (!name || !EnumFromText(*name, out.screen) || out.screen == eScreenType::None)
            return fmt::format("{} is no screen; the screens are {}", value.dump(), ScreenList());
        out.text = *name;
        return ReadTimeout(json, ScriptedPlay::kDefaultScreenTimeout, out);
    }
    case eScriptVerb::Wait:
    {
        const std::optional<float> seconds = ReadSeconds(value);
        if (!seconds)
            return fmt::format("wait takes game seconds above 0 and at most {}, not {}", kLongestWait, value.dump());
        out.seconds = *seconds;
        return {};
    }
    case eScriptVerb::AdvanceClock:
    {
        // Whole seconds forward, as far as a week: chest timers run for hours at most.
        constexpr double kLongestAdvance = 7.0 * 24 * 3600;
        // Comparing with the floor refuses fractions such as 1.5. A NaN is refused by the same
        // test, since it equals nothing.
        if (!value.is_number() || value.get<double>() < 1.0 || value.get<double>() > kLongestAdvance ||
            value.get<double>() != std::floor(value.get<double>()))
            return fmt::format("advanceClock takes whole UTC seconds from 1 to {}, not {}", kLongestAdvance,
                               value.dump());
        // The largest value, 604800, is one a float holds exactly, so the cast back to whole
        // seconds in Run loses nothing.
        out.seconds = static_cast<float>(value.get<double>());
        return {};
    }
    case eScriptVerb::Autopilot:
    case eScriptVerb::Onboarding:
    case eScriptVerb::ReadDialogues:
        if (!value.is_boolean())
            return fmt::format("{} takes true or false, not {}", spec.name, value.dump());
        out.autopilot = value.get<bool>();
        return {};
    case eScriptVerb::Tap:
    case eScriptVerb::ExpectText:
    case eScriptVerb::Dump:
    case eScriptVerb::Screenshot:
    {
        // Words for the refusal below. at() throws on a verb without an entry, so a verb added to
        // this group of cases needs one here too.
        static const std::map<eScriptVerb, const char*> kWhat = {{eScriptVerb::Tap, "an element's name or path end"},
                                                                 {eScriptVerb::ExpectText, "the text to find"},
                                                                 {eScriptVerb::Dump, "a file to write"},
                                                                 {eScriptVerb::Screenshot, "a PNG file to write"}};
        const std::optional<std::string> text = ReadText(value);
        if (!text)
            return fmt::format("{} takes {}, not {}", spec.name, kWhat.at(spec.verb), value.dump());
        out.text = *text;
        return {};
    }
    case eScriptVerb::Hold:
    case eScriptVerb::Drag:
    case eScriptVerb::Text:
    {
        // Drag keeps its extra keys inside its own object, where the field check in ParseScript
        // does not look, so they are checked here. A value that is not an object is left for
        // QueueStep to judge.
        if (spec.verb == eScriptVerb::Drag && value.is_object())
            for (const auto& [key, ignored] : value.items())
                if (key != "from" && key != "to" && key != "seconds")
                    return fmt::format("\"drag\" has an unknown field \"{}\" (it takes \"from\", \"to\", \"seconds\")",
                                       key);
        // The hands check the step as they would queue it; these are thrown away.
        ScriptedInputDevice scratch;
        if (std::optional<std::string> error = scratch.QueueStep(json))
            return *error;
        // The whole step is kept, not just the verb's value, because fields such as "seconds" and
        // "submit" stand beside the verb and QueueStep is given them together.
        out.hand = json;
        return {};
    }
    }
    return {};
}

} // namespace

std::string_view ToText(eScriptVerb verb)
{
    for (const VerbSpec& spec : Verbs())
        if (spec.verb == verb)
            return spec.name;
    return "?";
}

// Stops at the first refusal and puts the reason in load.error. Steps read before that point
// remain in load.steps, so a caller has to look at the error before using them.
ScriptLoad ParseScript(const Json& script, std::string_view fileName)
{
    ScriptLoad load;
    if (!script.is_array())
    {
        load.error =
            fmt::format("script: {} must hold a JSON array of steps, not {}", fileName, DescribeJsonType(script));
        return load;
    }
    // AfterFrame would report a script without steps as passed on its first frame, so it is
    // refused here.
    if (script.empty())
    {
        load.error = fmt::format("script: {} holds no steps", fileName);
        return load;
    }
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        const Json& json = script[i];
        const int number = static_cast<int>(i) + 1;
        if (!json.is_object() || json.empty())
        {
            load.error = fmt::format("script: step {}: a step is an object with one verb, like {{\"wait\": 1}}, not {}",
                                     number, json.dump());
            return load;
        }
        // Collects every verb the object holds, so that a second one can be named. The order is
        // the table's, not the file's: {"wait": 1, "tap": "A"} is reported under tap, which "also
        // has" wait.
        std::vector<const VerbSpec*> found;
        for (const VerbSpec& spec : Verbs())
            if (json.contains(spec.name))
                found.push_back(&spec);
        // Empty objects were refused above, so begin() has a key to name.
        if (found.empty())
        {
            load.error = StepLine(number, json.begin().key(), "unknown verb; the verbs are " + VerbList());
            return load;
        }
        const VerbSpec& spec = *found.front();
        if (found.size() > 1)
        {
            load.error = StepLine(number, spec.name,
                                  fmt::format("a step has one verb, and this one also has \"{}\"", found[1]->name));
            return load;
        }
        // A stray key is an error and is not skipped; a misspelt "timeout" would otherwise leave
        // the default in force without a word.
        for (const auto& [key, ignored] : json.items())
            if (key != spec.name && std::find(spec.fields.begin(), spec.fields.end(), key) == spec.fields.end())
            {
                const std::string takes = spec.fields.empty() ? std::string("nothing else")
                                                              : fmt::format("\"{}\"", fmt::join(spec.fields, "\", \""));
                load.error = StepLine(number, spec.name,
                                      fmt::format("unknown field \"{}\" ({} takes {})", key, spec.name, takes));
                return load;
            }
        ScriptStep step;
        step.number = number;
        if (std::string reason = ReadStep(json, spec, step); !reason.empty())
        {
            load.error = StepLine(number, spec.name, reason);
            return load;
        }
        load.steps.push_back(std::move(step));
    }
    return load;
}

// Turns a file that cannot be opened and text that is not JSON into load.error, so callers handle
// both like a refused step and need no try block of their own.
ScriptLoad LoadScript(const fs::path& file)
{
    ScriptLoad load;
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        load.error = fmt::format("script: cannot read {}", file.string());
        return load;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json script;
    try
    {
        script = Json::parse(text.str());
    }
    catch (const Json::exception& e)
    {
        load.error = fmt::format("script: {} is not JSON: {}", file.string(), e.what());
        return load;
    }
    return ParseScript(script, file.string());
}

// Needs only the steps and two facts about the run, so a script can be refused before play starts
// instead of at the step that cannot work. An empty result means the script may run.
std::string CheckScriptRunnable(const std::vector<ScriptStep>& steps, bool hasWindow, bool hasEmbeddedBackend)
{
    for (const ScriptStep& step : steps)
    {
        if (step.verb == eScriptVerb::Screenshot && !hasWindow)
            return StepLine(step.number, ToText(step.verb),
                            "a screenshot needs a window and this run is headless (run without --headless, under "
                            "xvfb-run -a where there is no display)");
        if (step.verb == eScriptVerb::AdvanceClock && !hasEmbeddedBackend)
            return StepLine(step.number, ToText(step.verb),
                            "the clock moves only with the game server this process runs, and this run talks to "
                            "another through --backend (drop --backend to play against the embedded one)");
    }
    return {};
}

// Keeps references to the world and the screen controller, so both must outlive this object. The
// input controller may be null, and then no device is attached or removed.
ScriptedPlay::ScriptedPlay(std::vector<ScriptStep> steps, World& world, ScreenController& screens,
                           InputController* input)
    : _steps(std::move(steps)), _world(world), _screens(screens), _input(input)
{
    if (_input != nullptr)
        _input->AddDevice(&_hands);
    // The handler captures this object, so it must stay at the same address while the subscription
    // lasts.
    _screenStarted = _screens.screenActivateStartedEvent().Subscribe([this](ScreenBase& screen)
                                                                     { ScreenActivateStartedHandler(screen); });
}

// The input controller was given the address of _hands, so the device has to be taken out before
// the member is destroyed.
ScriptedPlay::~ScriptedPlay()
{
    if (_input != nullptr)
        _input->RemoveDevice(&_hands);
}

// Has to run before the frame is drawn, with AfterFrame following it. Moving on to Asked makes the
// request go out once and tells Screenshot that a frame has been asked for.
void ScriptedPlay::BeforeFrame()
{
    if (_state != eState::Running || _screenshot != eScreenshotPhase::WantsFrame)
        return;
    // _next is a valid index here: WantsFrame is set only while the step it points at is a
    // screenshot step, and that step is still waiting.
    Display::Get().RequestScreenshot(_steps[_next].text);
    _screenshot = eScreenshotPhase::Asked;
}

// Works beside the steps while readDialogues is on, pressing Space for 0.05 s whenever a settled
// dialogue is on top. A waitScreen step can thus get past a dialogue without the script counting
// its lines.
void ScriptedPlay::ReadDialogue()
{
    // A second a line: long enough for its typing to finish, so each tap moves on.
    constexpr double kReadingSeconds = 1.0;
    const ScreenBase* top = _screens.currentScreen();
    if (!_readDialogues || top == nullptr || top->screenType() != eScreenType::Dialogue ||
        top->status() != eScreenStatus::Active || top->transitionStatus() != eScreenTransitionStatus::None ||
        _time - _lastDialogueTap < kReadingSeconds)
        return;
    _lastDialogueTap = _time;
    _hands.QueueStep(Json{{"hold", "Space"}, {"seconds", 0.05}});
}

// Goes straight on to the next step when one is done, so a row of immediate steps takes a single
// frame. A waiting step returns and is run again after the next frame. Once the script has passed
// or failed, calls only return that result.
ScriptedPlay::eState ScriptedPlay::AfterFrame(float deltaSeconds)
{
    if (_state != eState::Running)
        return _state;
    _time += deltaSeconds;
    // Repeated each frame, since a ship can appear or be rebuilt long after the autopilot step has
    // run.
    ApplyAutopilot();
    ReadDialogue();
    while (_next < _steps.size())
    {
        const ScriptStep& step = _steps[_next];
        // The start is noted once per step, not on each retry, or a timeout would begin anew every
        // frame.
        if (!_stepStarted)
        {
            _stepStarted = true;
            _stepStartTime = _time;
        }
        const eProgress progress = Run(step);
        if (progress == eProgress::Waiting)
            return _state;
        if (progress == eProgress::Failed)
        {
            _state = eState::Failed;
            return _state;
        }
        DebugEx::Log(DebugLoggerChannels::kGeneral,
                     fmt::format("script: step {} ({}) passed at {:.2f} s", step.number, ToText(step.verb), _time));
        ++_next;
        _stepStarted = false;
    }
    _state = eState::Passed;
    return _state;
}

// Ends a running script as failed for a reason that does not come from a step, and names the step
// it had reached. A result that already stands is left alone.
void ScriptedPlay::Abandon(std::string_view why)
{
    if (_state != eState::Running)
        return;
    _state = eState::Failed;
    _failure = _next < _steps.size() ? StepLine(_steps[_next].number, ToText(_steps[_next].verb), std::string(why))
                                     : fmt::format("script: {}", why);
}

// Called again after each frame while a step returns Waiting, so a case that acts at once must
// return Done on its first call or it would act again.
ScriptedPlay::eProgress ScriptedPlay::Run(const ScriptStep& step)
{
    switch (step.verb)
    {
    case eScriptVerb::WaitScreen:
        return WaitScreen(step);
    case eScriptVerb::Tap:
        return Tap(step);
    case eScriptVerb::TapOnboarding:
        return TapOnboarding(step);
    case eScriptVerb::ReadDialogues:
        _readDialogues = step.autopilot;
        return eProgress::Done;
    case eScriptVerb::Onboarding:
        // For a script that visits screens out of the first hour's order; steps already shown stay.
        OnboardingBlockerCollection::SetEnabled(_world, step.autopilot);
        return eProgress::Done;
    case eScriptVerb::Wait:
        // Thirty frames of 1/30 s may add up to slightly less than 1. With the slack of 0.0001 a
        // wait of 1 still ends on that frame, not one frame late.
        return StepSeconds() + kFrameTimeSlack >= step.seconds ? eProgress::Done : eProgress::Waiting;
    case eScriptVerb::Autopilot:
        _autopilot = step.autopilot;
        // From here on the script decides the control in every battle it meets; until the first
        // autopilot step, the battle's own setting stands.
        _autopilotSet = true;
        // Changes the record of a battle that is already open. ApplyAutopilot then turns the ship
        // afloat, and ScreenActivateStartedHandler takes care of battles opened later.
        if (ScreenWorld* battle = Battle())
            if (std::shared_ptr<BattleUserData> player = battle->playerUserData())
                player->SetAutopilot(_autopilot);
        ApplyAutopilot();
        return eProgress::Done;
    case eScriptVerb::ExpectText:
        return ExpectText(step);
    case eScriptVerb::Dump:
        return Dump(step);
    case eScriptVerb::Screenshot:
        return Screenshot(step);
    case eScriptVerb::AdvanceClock:
        // Only the UTC clock moves. The script's own _time is untouched, so waits and timeouts do
        // not jump with it.
        UtcClock::Advance(std::chrono::seconds(static_cast<std::int64_t>(step.seconds)));
        DebugEx::Log(DebugLoggerChannels::kGeneral,
                     fmt::format("script: the UTC clock moved {} s forward", static_cast<std::int64_t>(step.seconds)));
        return eProgress::Done;
    case eScriptVerb::Hold:
    case eScriptVerb::Drag:
    case eScriptVerb::Text:
        // Done here means queued, not played out. After a hold of 2 seconds the next step starts
        // in the same frame, so a script that needs the release first has to add a wait.
        if (std::optional<std::string> error = _hands.QueueStep(step.hand))
            return Fail(step, *error);
        return eProgress::Done;
    }
    return eProgress::Done;
}

// Records the message and returns Failed, so a step can end with a single return. The change of
// state is left to AfterFrame.
ScriptedPlay::eProgress ScriptedPlay::Fail(const ScriptStep& step, std::string reason)
{
    _failure = StepLine(step.number, ToText(step.verb), reason);
    return eProgress::Failed;
}

// Being on top is not enough: the screen must be active and out of its transition, with the
// controller idle and its queue empty. Otherwise the next step could act on a screen that is about
// to be replaced.
ScriptedPlay::eProgress ScriptedPlay::WaitScreen(const ScriptStep& step)
{
    const ScreenBase* top = _screens.currentScreen();
    const bool isTop = top != nullptr && top->screenType() == step.screen;
    const bool isSettled = isTop && top->status() == eScreenStatus::Active &&
                           top->transitionStatus() == eScreenTransitionStatus::None && !_screens.isBusy() &&
                           _screens.queuedCount() == 0;
    if (isSettled)
        return eProgress::Done;
    // Tested after success, so a screen that settles on the very last frame still passes.
    if (StepSeconds() + kFrameTimeSlack < step.seconds)
        return eProgress::Waiting;
    // The time is up. What follows only gathers what was on show for the message.
    std::string shown;
    if (top == nullptr)
        shown = "no screen is shown";
    else if (isTop)
        shown = fmt::format("{} is on top but {}", step.text,
                            top->transitionStatus() != eScreenTransitionStatus::None ? "still in its transition"
                                                                                     : "a transition is still queued");
    else
    {
        std::vector<std::string_view> stack;
        const std::vector<ScreenBase*> screens = _screens.screens();
        // Walked backwards so that the topmost screen is printed first.
        for (auto it = screens.rbegin(); it != screens.rend(); ++it)
            stack.push_back(ToText((*it)->screenType()));
        shown = fmt::format("the screens are {} (topmost first)", fmt::join(stack, ", "));
    }
    return Fail(step, fmt::format("{} was not shown within {:g} s: {}", step.text, step.seconds, shown));
}

// Presses only when exactly one shown, interactable element matches. It looks once and does not
// wait, so a script should put a waitScreen step before a tap on a new screen.
ScriptedPlay::eProgress ScriptedPlay::Tap(const ScriptStep& step)
{
    const std::vector<ScriptedPlayElement> elements = ShownElements(_world);
    // An element the onboarding lifted still answers to the path it stood at.
    const std::optional<ScriptedPlayOnboardingStep> onboarding = ShownOnboardingStep(_screens);
    auto matches = [&](const ScriptedPlayElement& element)
    {
        if (PathMatches(element.path, step.text))
            return true;
        if (!onboarding || onboarding->isolated == nullptr)
            return false;
        // Swaps the lifted element's present path for the one it stood at. With "Blocker/Play"
        // lifted from "Hub/Menu/Play", the child "Blocker/Play/Label" leaves "/Label" and is also
        // tested as "Hub/Menu/Play/Label", so a script's names hold with or without the
        // onboarding.
        const std::string& lifted = onboarding->isolated->Path();
        return element.path.compare(0, lifted.size(), lifted) == 0 &&
               PathMatches(onboarding->isolatedFrom + element.path.substr(lifted.size()), step.text);
    };
    // Two lists, so the failure can tell an element that is shown but takes no tap from one that
    // is not there. Both point into `elements`, which must not change while they are used.
    std::vector<const ScriptedPlayElement*> named;
    std::vector<const ScriptedPlayElement*> tappable;
    for (const ScriptedPlayElement& element : elements)
        if (matches(element))
        {
            named.push_back(&element);
            if (element.interactable)
                tappable.push_back(&element);
        }
    auto paths = [](const std::vector<const ScriptedPlayElement*>& list)
    {
        std::vector<std::string_view> joined;
        for (const ScriptedPlayElement* element : list)
            joined.push_back(element->path);
        return joined.empty() ? std::string("none") : fmt::format("{}", fmt::join(joined, ", "));
    };
    if (tappable.empty() && !named.empty())
        return Fail(step, fmt::format("\"{}\" is shown but not interactable: {}", step.text, paths(named)));
    if (tappable.empty())
    {
        std::vector<const ScriptedPlayElement*> candidates;
        for (const ScriptedPlayElement& element : elements)
            if (element.interactable)
                candidates.push_back(&element);
        return Fail(step, fmt::format("no shown, interactable element matches \"{}\"; the shown, interactable ones: {}",
                                      step.text, paths(candidates)));
    }
    // An ambiguous name fails instead of taking the first match, which might press a different
    // element whenever the order of the elements changed.
    if (tappable.size() > 1)
        return Fail(step,
                    fmt::format("\"{}\" matches {} shown, interactable elements: {}; name one by more of its path",
                                step.text, tappable.size(), paths(tappable)));
    return Press(step, *tappable.front()->object, tappable.front()->path);
}

ScriptedPlay::eProgress ScriptedPlay::Press(const ScriptStep& step, GameObject& target, const std::string& path)
{
    // A tap that would land on something else fails without pressing it, so the failure changes nothing.
    const ui::PressResult aim = ui::AimAt(target);
    if (!aim.reached)
        return Fail(step, fmt::format("{} is covered at its centre by {}", path,
                                      aim.hitPath.empty() ? std::string("nothing that takes a touch") : aim.hitPath));
    ui::PressElement(target);
    return eProgress::Done;
}

// Unlike Tap, this step waits. Any mismatch, including the right button not taking taps yet,
// counts as waiting until the timeout, and only then is it sorted into one of the messages below.
ScriptedPlay::eProgress ScriptedPlay::TapOnboarding(const ScriptStep& step)
{
    // Only once the screen has settled: a step's element is in place after the screen's transition.
    const ScreenBase* top = _screens.currentScreen();
    const bool settled = top != nullptr && top->transitionStatus() == eScreenTransitionStatus::None &&
                         !_screens.isBusy() && _screens.queuedCount() == 0;
    const std::optional<ScriptedPlayOnboardingStep> shown =
        settled ? ShownOnboardingStep(_screens) : std::optional<ScriptedPlayOnboardingStep>();
    // Null covers two cases: no step is shown, or the shown step lifts no element.
    GameObject* button = shown ? shown->button : nullptr;
    // The text may be the lifted element's name, the end of the path it stood at, or the end of
    // the button's present path. Testing `button` first keeps the other reads from touching an
    // absent step.
    const bool matches = button != nullptr &&
                         (shown->isolated->name() == step.text || PathMatches(shown->isolatedFrom, step.text) ||
                          PathMatches(button->Path(), step.text)) &&
                         IsInteractableElement(*button);
    if (matches)
        return Press(step, *button, button->Path());
    if (StepSeconds() + kFrameTimeSlack < step.seconds)
        return eProgress::Waiting;
    // The tests go from least to most known, so each message reads only what is there: first no
    // step, then a step without a button, then a step that lifts something else.
    if (!shown)
        return Fail(step, fmt::format("no onboarding step was shown within {:g} s", step.seconds));
    if (button == nullptr)
        return Fail(step, fmt::format("the onboarding step \"{}\" on {} lifts no element", shown->step->textId(),
                                      ToText(shown->screen->screenType())));
    return Fail(step,
                fmt::format("the onboarding step \"{}\" on {} lifts {} (from {}), not \"{}\"{}", shown->step->textId(),
                            ToText(shown->screen->screenType()), shown->isolated->Path(), shown->isolatedFrom,
                            step.text, IsInteractableElement(*shown->isolated) ? "" : ", and it takes no tap now"));
}

// Looks once at what is shown now, without waiting. The match is case-sensitive and stays within
// one element, so a phrase split over two labels is not found. The list of texts is gathered on
// the way, for the failure message.
ScriptedPlay::eProgress ScriptedPlay::ExpectText(const ScriptStep& step)
{
    constexpr std::size_t kListedTexts = 30;
    constexpr std::size_t kListedLength = 60;
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (const ScriptedPlayElement& element : ShownElements(_world))
    {
        if (!element.text)
            continue;
        // Tested on the full text, before it is cut for the list, and also for elements past the
        // thirtieth listed one.
        if (element.text->find(step.text) != std::string::npos)
            return eProgress::Done;
        std::string line = *element.text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        if (line.size() > kListedLength)
        {
            // Cut between characters, not inside one.
            std::size_t cut = kListedLength;
            // Bytes inside a UTF-8 character have the top bits 10, which the mask 0xC0 turns into
            // 0x80. If byte 60 is the second byte of a two-byte letter, the cut moves back to 59
            // and the whole letter is left out.
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            line = line.substr(0, cut) + "…";
        }
        // Each distinct line is listed once, which keeps repeated labels from using up the thirty
        // places.
        if (!line.empty() && seen.insert(line).second && texts.size() < kListedTexts)
            texts.push_back("\"" + line + "\"");
    }
    return Fail(step, fmt::format("no shown text contains \"{}\"; the shown texts: {}", step.text,
                                  texts.empty() ? std::string("none") : fmt::format("{}", fmt::join(texts, ", "))));
}

ScriptedPlay::eProgress ScriptedPlay::Dump(const ScriptStep& step)
{
    const fs::path file(step.text);
    std::error_code error;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), error);
    // An error from creating the folder is not looked at, because the file then fails to open and
    // the test below reports it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << DescribeShown(_world, _screens).dump(1) << "\n";
    // Closed before the stream is tested, so a write that fails only in the final flush is
    // reported too.
    out.close();
    if (!out)
        return Fail(step, "cannot write " + step.text);
    return eProgress::Done;
}

// Spread over two calls. The first removes the old file and sets WantsFrame; BeforeFrame then asks
// for the picture and sets Asked; the call after that frame looks for the file.
ScriptedPlay::eProgress ScriptedPlay::Screenshot(const ScriptStep& step)
{
    if (_screenshot == eScreenshotPhase::None)
    {
        // What is there afterwards is the next frame's picture, not an older one.
        std::error_code error;
        fs::remove(step.text, error);
        _screenshot = eScreenshotPhase::WantsFrame;
    }
    if (_screenshot == eScreenshotPhase::WantsFrame)
        return eProgress::Waiting;
    // Reset before the check, so the next screenshot step begins at its first phase.
    _screenshot = eScreenshotPhase::None;
    // The old file was removed in the first call, so a file found here counts as the new picture.
    if (!fs::exists(step.text))
        return Fail(step, step.text + " was not written (the log says why)");
    return eProgress::Done;
}

// Searches the whole stack and not just the top, so a battle with another screen over it is still
// found. Returns null when there is none.
ScreenWorld* ScriptedPlay::Battle() const
{
    for (ScreenBase* screen : _screens.screens())
        if (auto* battle = dynamic_cast<ScreenWorld*>(screen))
            return battle;
    return nullptr;
}

// Carries the script's choice over to battles that open after the autopilot step ran, by writing
// it to the player's record.
void ScriptedPlay::ScreenActivateStartedHandler(ScreenBase& screen)
{
    // Set up but not loaded: the ships are built under the right control from the start.
    auto* battle = dynamic_cast<ScreenWorld*>(&screen);
    if (!_autopilotSet || battle == nullptr)
        return;
    if (std::shared_ptr<BattleUserData> player = battle->playerUserData())
        player->SetAutopilot(_autopilot);
}

// Returns quietly while there is no battle, unit controller or player ship; AfterFrame calls it
// again after the next frame, so the choice takes hold once a ship exists.
void ScriptedPlay::ApplyAutopilot()
{
    if (!_autopilotSet)
        return;
    ScreenWorld* battle = Battle();
    ScreenWorldUnitController* units = battle != nullptr ? battle->unitController() : nullptr;
    WorldUnitUser* ship = units != nullptr ? units->playerUnit() : nullptr;
    if (ship == nullptr)
        return;
    // A ship afloat when the switch came, or one its spawn point rebuilt from the record it kept.
    const eWorldUnitControlType wanted = _autopilot ? eWorldUnitControlType::AI : eWorldUnitControlType::Player;
    std::vector<WorldUnitControl*> controls;
    ship->gameObject().GetComponentsInChildren(controls, true);
    // Controls without a type are left alone, and so are those already of the wanted type. Calling
    // this each frame therefore does not activate the same control over and over.
    for (WorldUnitControl* control : controls)
        if (control->controlType() != eWorldUnitControlType::None && control->controlType() != wanted)
        {
            // The order matters: ActivateStoredType takes no argument and works from the type
            // stored just before.
            control->SetStoredControlType(wanted);
            control->ActivateStoredType();
        }
}

} // namespace sf
