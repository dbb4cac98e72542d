/*
 * Builds small arena scripts from JSON documents, switches their activator groups on and off, and
 * checks the results: screen status, object visibility, component switches and the analytics
 * events sent by groups with an id. Those events are the trace of which phase ran and how often,
 * so tests count them instead of looking inside the activators. A script is loaded and its pending
 * starts are run before a group is activated, because the starting hidden and disabled states are
 * part of what is checked. The later fixtures use the same activators on spawned ships, on a
 * complete arena and on a world screen opened through its controller.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/ContentCheck.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/battle/ScreenWorldPlunder.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/world/arena/ArenaComponents.h"
#include "game/world/arena/ScreenWorldActivatorCheck.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/arena/ScreenWorldDialogueActivator.h"
#include "game/world/arena/ScreenWorldObjective.h"
#include "game/world/arena/ScreenWorldObjectiveCompleteActivator.h"
#include "game/world/arena/ScreenWorldObjectiveDepleteUnitNpcSpawnPoint.h"
#include "game/world/arena/ScreenWorldObjectiveScoreAchieved.h"
#include "game/world/arena/ScreenWorldOnboardingDialogueActivator.h"
#include "game/world/arena/ScreenWorldTimelineActivator.h"
#include "game/world/battle/WorldBattleComponents.h"
#include "tests/engine/render/CaptureLogger.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"
#include "tests/game/world/battle/BattleArenaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using W = eScreenWorldStatus;

// A plunder screen with a small script under it, built from a document the way an arena's is.
class ActivatorTest : public ::testing::Test
{
protected:
    // The loader is built from the world, the registry and the catalog, so all three are declared
    // before it. Documents name their components by type string, so the types are registered here,
    // before a test loads its first document.
    ActivatorTest() : catalog(AssetCatalog::FindDefaultRoot()), documents(world, registry, catalog)
    {
        RegisterTimelineComponents(registry);
        RegisterUIComponents(registry);
        RegisterWorldBattleComponents(registry);
        RegisterArenaComponents(registry);
        RegisterBattleScreenComponents(registry);
        // Activations report to the captured analytics instead of a backend, and the tests read
        // the list of events back from it.
        world.SetService<IBattleAnalytics>(&analytics);
        world.SetService(&documents);
        scene = &world.CreateScene("Activators");
    }
    ~ActivatorTest() override
    {
        // The scene goes first, while the services and the members are still there for components
        // that react to being destroyed. The analytics pointer is cleared last because the capture
        // is declared after the world and so is destroyed before it; the world must not keep a
        // pointer to it.
        world.UnloadScene(*scene);
        world.RunDestructionPass();
        world.SetService<IBattleAnalytics>(nullptr);
    }

    // `children` go under a plunder screen, so status changes and scores have a screen to reach.
    void Load(Json children)
    {
        const Json document{
            {"objects", Json::array({Json{{"name", "Screen"},
                                          {"components", Json::array({Json{{"type", "ScreenWorldPlunder"}}})},
                                          {"children", std::move(children)}}})}};
        // The document has a single root, so the front of the returned list is the screen's
        // object. The screen pointer belongs to the scene and is good only until that scene is
        // unloaded; a test that rebuilds its scene calls Load again to renew it.
        screen = documents.Instantiate(document, "ActivatorTest.json", scene, nullptr)
                     .front()
                     ->GetComponent<ScreenWorldPlunder>();
        // Runs the starts without a tick, so tests can read the hidden and disabled starting
        // states right after Load with no time having passed.
        world.RunPendingStarts();
    }
    // Looks below the screen by name, while references inside a document such as
    // _completeActivateGroups go by id. GroupObject gives both the same value, but the bubble and
    // the clock have an id and a name that differ in case. Get uses the result unchecked, so the
    // name must exist in the loaded script.
    GameObject* Object(const std::string& name) const { return screen->gameObject().FindDescendant(name); }
    template <typename T> T* Get(const std::string& name) const { return Object(name)->GetComponent<T>(); }
    ScreenWorldActivatorGroup& Group(const std::string& name) const { return *Get<ScreenWorldActivatorGroup>(name); }
    // Activated the way the world screen starts a battle: the group is its own context.
    void Start(const std::string& name) { Group(name).Activate(Group(name)); }
    // Counts the reports of one group since the events were last cleared. An event without the id
    // property reads as an empty string, so it does not match a named group and does not throw.
    int Sent(const std::string& activatorId) const
    {
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [&](const auto& event)
                                              {
                                                  return event.first == "Battle Progressive Activator Activated" &&
                                                         event.second.value("Battle Activator Id", "") == activatorId;
                                              }));
    }
    static Json GroupObject(const std::string& id, const std::string& analyticsId, Json components = Json::array(),
                            Json children = Json::array())
    {
        // The arguments are taken by value, so the insert changes this copy and not the caller's
        // array. The group component goes in front of the activators it switches. For example,
        // GroupObject("next", "Next") gives an object with just a group on it, enough to be
        // started and to be counted by Sent("Next").
        components.insert(components.begin(),
                          Json{{"type", "ScreenWorldActivatorGroup"}, {"_analyticsReferenceId", analyticsId}});
        return Json{{"id", id}, {"name", id}, {"components", components}, {"children", children}};
    }

    // Declared first and so destroyed last, after the binding, the tween manager and the loader
    // that were built on it.
    World world;
    // The asset loader works on the world bound to the thread.
    World::ThreadBinding binding{world};
    TweenManager tweens{world};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader documents;
    CapturedAnalytics analytics;
    // Owned by the world. A test that unloads it must point this at a new scene, because the
    // destructor unloads whatever it finds here.
    Scene* scene = nullptr;
    ScreenWorldPlunder* screen = nullptr;
};

// Reporting belongs to the group and the guard against repeats to the activator. The first
// activation of "intro" sends an event and adds Playing; the second sends another event but
// changes no status, which leaves two events and one refresh.
TEST_F(ActivatorTest, AGroupWithAnAnalyticsIdReportsEveryActivationEvenWhenItsActivatorsAreAlreadyActive)
{
    Load(Json::array(
        {GroupObject("intro", "Intro",
                     Json::array({Json{{"type", "ScreenWorldStatusActivator"}, {"_activateAddStatus", "Playing"}}})),
         GroupObject("quiet", "")}));
    std::vector<W> refreshes;
    // Subscribed after Load, so a status set while the script is being built would not show up in
    // the list.
    auto connection = screen->worldStatusChangedEvent().Subscribe([&](W status) { refreshes.push_back(status); });
    Start("intro");
    Start("intro");
    Start("quiet");
    EXPECT_EQ(Sent("Intro"), 2);
    EXPECT_EQ(analytics.events.size(), 2u) << "a group without an id sends nothing";
    EXPECT_EQ(refreshes, std::vector<W>{W::Playing}) << "the active status activator ignored the second activation";
}

// The order shows in the list of refreshes. With Playing set, activating phase2 first gives
// Playing and Cutscene, then deactivating phase1 takes Cutscene away and leaves Playing. The other
// way round the removal would find no Cutscene to remove, and the screen would end up in the
// cutscene.
TEST_F(ActivatorTest, CompletingActivatesTheNextGroupsBeforeDeactivatingTheOldOnesOncePerActivation)
{
    // The old phase's deactivation removes Cutscene, the next one's activation adds it: removal wins.
    Load(Json::array({GroupObject("phase1", "",
                                  Json::array({Json{{"type", "ScreenWorldStatusActivator"},
                                                    {"_activateAddStatus", "Playing"},
                                                    {"_deactivateRemoveStatus", "Cutscene"}},
                                               Json{{"type", "ScreenWorldProgressionActivator"},
                                                    {"_completeActivateGroups", {"phase2"}},
                                                    {"_completeDeactivateGroups", {"phase1"}}}})),
                      GroupObject("phase2", "Phase2",
                                  Json::array({Json{{"type", "ScreenWorldStatusActivator"},
                                                    {"_activateAddStatus", "Cutscene"}}}))}));
    // Started before the subscription, so the list holds only the two changes that the completion
    // makes.
    Start("phase1");
    std::vector<W> refreshes;
    auto connection = screen->worldStatusChangedEvent().Subscribe([&](W status) { refreshes.push_back(status); });
    auto* progression = Get<ScreenWorldProgressionActivator>("phase1");
    progression->TriggerComplete();
    EXPECT_EQ(refreshes, (std::vector<W>{W::Playing | W::Cutscene, W::Playing}));
    EXPECT_EQ(screen->worldStatus(), W::Playing);
    EXPECT_FALSE(progression->isActive());

    // The completion has deactivated phase1 and with it this activator, so the repeated call must
    // not reach phase2 again. Starting phase1 anew arms it once more. Nothing in the script
    // deactivates phase2, so its second activation changes nothing in its status activator, and
    // the analytics count is what proves that it happened.
    progression->TriggerComplete();
    EXPECT_EQ(Sent("Phase2"), 1) << "a second completion in the same activation does nothing";
    Start("phase1");
    progression->TriggerComplete();
    EXPECT_EQ(Sent("Phase2"), 2) << "a new activation completes again";
}

// Every case runs on a freshly built script, because which objectives have been met is state held
// by the components. The completion is observed from outside, through the event that the "next"
// group sends when it is activated.
TEST_F(ActivatorTest, AnObjectiveCompleteActivatorCompletesOnceWhenEveryObjectiveHasBeenMetInAnyOrder)
{
    struct Case
    {
        const char* what;
        std::vector<int> completions; // objective indices, in order
        int completedAfter;           // how many completions it takes; 0 for never
    };
    // In {0, 0, 1} the repeated first objective adds nothing, so the completion comes with the
    // third call. In {0, 1, 1, 0} it comes with the second, and the two calls left over check that
    // it does not come again.
    const Case cases[] = {
        {"first then second", {0, 1}, 2},
        {"second then first", {1, 0}, 2},
        {"the first twice does not count twice", {0, 0, 1}, 3},
        {"met again after completing", {0, 1, 1, 0}, 2},
        {"only one of the two", {1, 1, 1}, 0},
    };
    for (const Case& c : cases)
    {
        // The old scene is torn down before the events are cleared, so anything sent during the
        // teardown cannot count for the next case. The first round just removes the empty scene
        // made by the constructor.
        world.UnloadScene(*scene);
        world.RunDestructionPass();
        analytics.events.clear();
        scene = &world.CreateScene("Activators");
        Load(Json::array(
            {GroupObject("step", "",
                         Json::array({Json{{"type", "ScreenWorldObjectiveCompleteActivator"},
                                           {"_completeActivateGroups", {"next"}}},
                                      Json{{"type", "ScreenWorldObjective"}}, Json{{"type", "ScreenWorldObjective"}}})),
             GroupObject("next", "Next")}));
        // Activating the group must also leave both objectives active. The script has no other
        // activator that could do it, so the objective-complete activator is what switches them
        // on.
        Start("step");
        std::vector<ScreenWorldObjective*> objectives;
        Object("step")->GetComponents(objectives);
        ASSERT_EQ(objectives.size(), 2u);
        EXPECT_TRUE(objectives[0]->isActive() && objectives[1]->isActive()) << c.what;
        // Counted from 1, so that 0 can stand for never. Only the first call after which "next"
        // has reported is recorded; a second report would not move this number, which is why the
        // total is checked separately after the loop.
        int completedAt = 0;
        for (std::size_t i = 0; i < c.completions.size(); ++i)
        {
            objectives[c.completions[i]]->Complete();
            if (completedAt == 0 && Sent("Next") > 0)
                completedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(completedAt, c.completedAfter) << c.what;
        EXPECT_LE(Sent("Next"), 1) << c.what;
    }
}

// The objective itself reports each score at or above 90, and the objective-complete activator is
// what reduces the reports to one completion.
TEST_F(ActivatorTest, TheScoreObjectiveIsMetAtItsThresholdAndCountsOnceThroughLaterScorings)
{
    Load(Json::array(
        {GroupObject("step", "",
                     Json::array({Json{{"type", "ScreenWorldObjectiveCompleteActivator"},
                                       {"_completeActivateGroups", {"next"}}},
                                  Json{{"type", "ScreenWorldObjectiveScoreAchieved"}, {"_requiredScore", 90}}})),
         GroupObject("next", "Next")}));
    auto* objective = Get<ScreenWorldObjectiveScoreAchieved>("step");
    // Nothing in the document names the screen; the objective has to find it from its place below
    // the screen's object.
    EXPECT_EQ(objective->battleScreen(), screen);
    Start("step");
    int met = 0;
    auto connection = objective->completeEvent().Subscribe([&](ScreenWorldObjective&) { ++met; });
    // Scores are handed straight to the handler: 89 is one short, 90 is exactly enough, and 140 is
    // a later score past the threshold. No item has to be picked up for this.
    for (int score : {40, 89, 90, 140})
        objective->ScoreChangedHandler(score);
    EXPECT_EQ(met, 2) << "met at 90 and again at 140";
    EXPECT_EQ(Sent("Next"), 1);
    // A plain objective is active once its group has started. This one reads inactive even though
    // it has just handled scores and reported twice, so its isActive must not be used to tell
    // whether it is listening.
    EXPECT_FALSE(objective->isActive()) << "the score objective leaves its flag alone";
}

// Follows the bubble through its whole course: hidden after loading, still hidden for an unmapped
// phase, grown for a mapped one, then shrunk and hidden again. The text is reached in steps: the
// phase "intro" maps to the dialogue "DialogueTest", whose line names the text key "Intro", which
// the table turns into the sentence.
TEST_F(ActivatorTest, AnOnboardingBubbleShowsOnlyForPhasesInItsMapAndShrinksAwayWhenDeactivated)
{
    // Both tables are static and shared by the whole test program, so they are filled before the
    // script is loaded and emptied at the end of the test.
    TextDefs::SetTables({{eTextType::Dialogue, {{"DialogueTest", {{"Intro", "Steer with the left stick."}}}}}});
    DialogueDefs::SetInfos({DialogueInfo{"DialogueTest", {{"CharacterFirstMate", "Intro"}}}});
    Load(Json::array(
        {GroupObject("intro", ""), GroupObject("other", ""),
         GroupObject(
             "hints", "", Json::array(),
             Json::array({Json{
                 {"id", "bubble"},
                 {"name", "Bubble"},
                 {"scale", {2, 2, 2}},
                 {"components", Json::array({Json{{"type", "ScreenWorldOnboardingDialogueActivator"},
                                                  {"_dialogueIdForActivePhase", {{"intro", "DialogueTest"}}},
                                                  {"_dialogueText", "text"}}})},
                 {"children", Json::array({Json{{"id", "text"},
                                                {"name", "Text"},
                                                {"components", Json::array({Json{{"type", "RectTransform"}},
                                                                            Json{{"type", "UIText"}}})}}})}}}))}));
    GameObject* bubble = Object("Bubble");
    auto* hint = bubble->GetComponent<ScreenWorldOnboardingDialogueActivator>();
    EXPECT_FALSE(bubble->activeSelf()) << "hidden when the arena starts";

    // The group passed in is the context that picks the entry in the map. It need not be the group
    // above the bubble, so the hint can be driven directly with either phase.
    hint->Activate(Group("other"));
    EXPECT_TRUE(hint->isActive());
    EXPECT_FALSE(bubble->activeSelf()) << "a phase without an entry leaves it hidden";

    // The hint is still active from the unmapped phase, yet it must answer this call. Unlike the
    // status activator, it may not ignore an activation just because it is already active.
    hint->Activate(Group("intro"));
    ASSERT_TRUE(bubble->activeSelf());
    EXPECT_EQ(hint->dialogueText()->text(), "Steer with the left stick.");
    // Thirty ticks of 0.02 make 0.6 seconds, enough for the bubble to finish growing. Its authored
    // scale is 2 and not 1, so an animation that ended at a fixed scale of 1 would be caught.
    for (int i = 0; i < 30; ++i)
        world.Tick(0.02f);
    EXPECT_NEAR(bubble->transform().localScale().x, 2.0f, 1e-3f) << "grown back to its authored scale";

    // Hiding the object at once would cut the shrinking short, so it has to stay active until the
    // animation is over and only then switch itself off.
    hint->Deactivate(Group("intro"));
    EXPECT_TRUE(bubble->activeSelf()) << "it shrinks first";
    for (int i = 0; i < 30; ++i)
        world.Tick(0.02f);
    EXPECT_FALSE(bubble->activeSelf());
    // Static tables outlive the fixture, so the test's dialogue is removed before another test
    // looks up its texts.
    TextDefs::SetTables({});
    DialogueDefs::SetInfos({});
}

// Covers three kinds of switch with the same life: off after loading, on with their group, off
// again with it. The transition is authored with isAutoControlled false, so finding it true later
// proves that the activator set it.
TEST_F(ActivatorTest, ObjectsStartHiddenAndComponentsDisabledUntilTheirPhaseSwitchesThem)
{
    Load(Json::array(
        {GroupObject("phase", "",
                     Json::array({Json{{"type", "ScreenWorldComponentActivator"}, {"_component", "clock"}},
                                  Json{{"type", "ScreenWorldElementTransitionActivator"},
                                       {"_isSetAutoControlledOnActivate", true}},
                                  Json{{"type", "ScreenUIScaleTransition"}, {"isAutoControlled", false}}}),
                     Json::array({Json{{"id", "clock"},
                                       {"name", "Clock"},
                                       {"components", Json::array({Json{{"type", "TimelineDirector"}}})}}})),
         GroupObject("reveal", "", Json::array({Json{{"type", "ScreenWorldSceneObjectActivator"}}}))}));
    auto* clock = Get<TimelineDirector>("Clock");
    auto* panel = Get<ScreenUIScaleTransition>("phase");
    EXPECT_FALSE(clock->enabled()) << "a component activator's component starts disabled";
    EXPECT_FALSE(Object("reveal")->activeSelf()) << "a scene-object activator's object starts hidden";

    // Activate is called on the group directly, which works although the object of "reveal" is
    // hidden at this point. A group that needed an active object could not bring its own object
    // back.
    Start("phase");
    Start("reveal");
    EXPECT_TRUE(clock->enabled());
    EXPECT_TRUE(panel->isAutoControlled());
    EXPECT_EQ(panel->currentDirection(), eScreenElementTransitionDirection::In);
    EXPECT_TRUE(Object("reveal")->activeSelf());

    // Deactivation is told apart by kind: the clock is disabled and the object hidden at once,
    // while the panel only turns its direction to Out and is not hidden by this.
    Group("phase").Deactivate(Group("phase"));
    Group("reveal").Deactivate(Group("reveal"));
    EXPECT_FALSE(clock->enabled());
    EXPECT_EQ(panel->currentDirection(), eScreenElementTransitionDirection::Out);
    EXPECT_FALSE(Object("reveal")->activeSelf());
}

TEST_F(ActivatorTest, TheContentCheckNamesScriptsThatCannotRun)
{
    struct Case
    {
        const char* what;
        Json children;
        const char* fault; // empty: no fault
    };
    const Json objective = Json{{"type", "ScreenWorldObjective"}};
    // Each unsound script breaks one rule only, because the loop expects exactly one fault per
    // case. The last script is the counterpart: the same objective as before, now next to an
    // objective-complete activator that has a group to start.
    const Case cases[] = {
        {"a group that switches nothing", Json::array({GroupObject("empty", "")}), "without activators does nothing"},
        {"an objective-complete activator with nothing to wait for",
         Json::array({GroupObject("step", "", Json::array({Json{{"type", "ScreenWorldObjectiveCompleteActivator"}}}))}),
         "without objectives never completes"},
        {"an empty group reference",
         Json::array({GroupObject(
             "step", "",
             Json::array({Json{{"type", "ScreenWorldProgressionActivator"}, {"_completeActivateGroups", {""}}}}))}),
         "_completeActivateGroups has an empty group reference"},
        {"an activator on no group",
         Json::array({Json{{"name", "Loose"},
                           {"components", Json::array({Json{{"type", "ScreenWorldSceneObjectActivator"}}})}}}),
         "is on no activator group"},
        {"an objective nobody switches",
         Json::array({GroupObject("step", "", Json::array({Json{{"type", "ScreenWorldStatusActivator"}}, objective}))}),
         "needs an objective-complete activator"},
        {"an NPC activator with no spawn point under it",
         Json::array({GroupObject("step", "", Json::array({Json{{"type", "ScreenWorldNpcSpawnPointActivator"}}}))}),
         "needs NPC spawn points under it"},
        {"a sound script",
         Json::array({GroupObject("step", "",
                                  Json::array({Json{{"type", "ScreenWorldObjectiveCompleteActivator"},
                                                    {"_completeActivateGroups", {"step"}}},
                                               objective}))}),
         ""},
    };
    for (const Case& c : cases)
    {
        // The check walks a whole scene, so the script of the previous case must be gone before
        // the next one is loaded.
        world.UnloadScene(*scene);
        world.RunDestructionPass();
        scene = &world.CreateScene("Activators");
        Load(c.children);
        ContentCheckContext ctx(catalog, documents);
        CheckArenaActivators(ctx, *scene, "Arena");
        if (std::string(c.fault).empty())
        {
            // The message after the check is evaluated only when the check fails, so the front of
            // the list is not read while the list is empty.
            EXPECT_TRUE(ctx.faults().empty()) << c.what << ": " << ctx.faults().front().message;
            continue;
        }
        // Stops the test when the count is wrong, because the checks below read the first fault
        // and need it to exist. The fault is matched by a part of its message, which leaves the
        // rest of the wording free.
        ASSERT_EQ(ctx.faults().size(), 1u) << c.what;
        EXPECT_NE(ctx.faults().front().message.find(c.fault), std::string::npos)
            << c.what << ": " << ctx.faults().front().message;
        // A reverse search limited to position 0 is a test for a prefix: the place must start with
        // the name given to the check, followed by the path of the object from the screen down.
        EXPECT_EQ(ctx.faults().front().where.rfind("Arena: Screen/", 0), 0u) << ctx.faults().front().where;
    }
}

// A cutscene phase whose end starts "next".
class TimelineActivatorTest : public ActivatorTest
{
protected:
    void SetUp() override
    {
        // The cutscene's group object is the timeline activator's: hidden until the phase starts.
        Load(Json::array({GroupObject("cutscene", "",
                                      Json::array({Json{{"type", "ScreenWorldStatusActivator"},
                                                        {"_activateAddStatus", "Cutscene"},
                                                        {"_deactivateRemoveStatus", "Cutscene"}},
                                                   Json{{"type", "ScreenWorldTimelineActivator"},
                                                        {"_completeActivateGroups", {"next"}},
                                                        {"_completeDeactivateGroups", {"cutscene"}}},
                                                   Json{{"type", "TimelineDirector"}}})),
                          GroupObject("next", "Next")}));
        // The director sits on the same object as the group and the timeline activator. It gets
        // its timeline from code, one second long and without tracks, so the tests depend on its
        // length alone and not on an asset.
        director = Get<TimelineDirector>("cutscene");
        director->SetTimeline(std::make_shared<const TimelineAsset>(
            TimelineAsset::FromJson(Json{{"duration", 1.0}, {"tracks", Json::array()}}, "Intro.json")));
        activator = Get<ScreenWorldTimelineActivator>("cutscene");
    }
    void Seconds(float seconds)
    {
        // The half added before the cut to a whole number rounds to the nearest tick. Without it a
        // quotient such as 0.3 / 0.02 that comes out slightly under 15 would give 14 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.Tick(0.02f);
    }

    TimelineDirector* director = nullptr;
    ScreenWorldTimelineActivator* activator = nullptr;
};

// The one-second timeline ends within the 1.5 seconds. Its end starts "next" and then deactivates
// "cutscene", and that deactivation reaches the same timeline activator again. The count must stay
// at 1 all the same, and the status activator on the group takes Cutscene off the screen.
TEST_F(TimelineActivatorTest, TheCutsceneEndingMovesOnOnceAndItsOwnDeactivationDoesNotReenter)
{
    EXPECT_FALSE(Object("cutscene")->activeSelf()) << "hidden when the arena starts";
    Start("cutscene");
    ASSERT_EQ(director->state(), eTimelinePlayState::Playing);
    EXPECT_EQ(screen->worldStatus(), W::Cutscene);
    Seconds(1.5f);
    EXPECT_EQ(Sent("Next"), 1);
    EXPECT_FALSE(activator->isActive());
    EXPECT_FALSE(Object("cutscene")->activeSelf());
    EXPECT_EQ(screen->worldStatus(), W::None) << "the cutscene group's deactivation ended the pause";
}

// Here the order is turned round: the deactivation comes first and stops the director 0.3 seconds
// in, and the stop counts as the end of the cutscene. The completion then lists the very group
// that is being deactivated. The extra 1.5 seconds would bring out a second completion from the
// original end time.
TEST_F(TimelineActivatorTest, StoppingAPlayingCutsceneByDeactivatingItCompletesItOnce)
{
    Start("cutscene");
    Seconds(0.3f);
    Group("cutscene").Deactivate(Group("cutscene"));
    EXPECT_EQ(Sent("Next"), 1);
    EXPECT_EQ(director->state(), eTimelinePlayState::Stopped);
    Seconds(1.5f);
    EXPECT_EQ(Sent("Next"), 1);
}

TEST_F(TimelineActivatorTest, UnloadingTheArenaMidCutsceneStartsNoNextPhase)
{
    Start("cutscene");
    Seconds(0.3f);
    // A director that stops while the arena goes must not be heard any more.
    const Ref<TimelineDirector> player(director);
    // Unloading and destroying are separate steps, and the director may still exist between them.
    // It is stopped in that gap if the reference still finds it, which is the moment at which a
    // leftover subscription would start "next".
    world.UnloadScene(*scene);
    if (TimelineDirector* live = player.Get())
        live->Stop();
    world.RunDestructionPass();
    EXPECT_EQ(Sent("Next"), 0);
    // Gives the fixture's destructor a scene to unload in place of the one that is gone.
    scene = &world.CreateScene("Activators");
}

// Depletion objectives on the real battle world: ships spawned by a unit controller and sunk.
class DepletionObjectiveTest : public BattleArenaTest
{
protected:
    void SetUp() override
    {
        // Takes the place of the base class's SetUp, which is not called, so the battle has only
        // what Build puts into it. The captured analytics are set before a script is loaded.
        battle = std::make_unique<BattleArenaWorld>(11);
        battle->world().SetService<IBattleAnalytics>(&analytics);
        scene = &battle->world().CreateScene("Depletion");
    }

    // Three watched points under the objective; `withEffect` of them play a spawn effect first.
    void Build(bool useGlobal, int remaining, int withEffect)
    {
        Json points = Json::array();
        for (int i = 0; i < 3; ++i)
        {
            Json point{{"type", "WorldUnitNpcSpawnPoint"}};
            // The effects go to the last points, so the first point is the one that spawns at
            // once. With withEffect 2 the condition holds for points 1 and 2; with 0 it holds for
            // none of them.
            if (i >= 3 - withEffect)
                point["_spawnVfxTemplateReference"] = "World/Arenas/Effects/SpawnSplash";
            points.push_back(Json{{"name", "Point" + std::to_string(i)},
                                  {"position", {10.0f * static_cast<float>(i), 0, 0}},
                                  {"components", Json::array({point})}});
        }
        // All the parts of a wave sit on one object: the spawn activator sends out the ships of
        // the points below it, the depletion objective watches those points, and the
        // objective-complete activator starts "next" once the objective is met.
        const Json wave{{"id", "wave"},
                        {"name", "Wave"},
                        {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"}},
                                                    Json{{"type", "ScreenWorldNpcSpawnPointActivator"}},
                                                    Json{{"type", "ScreenWorldObjectiveCompleteActivator"},
                                                         {"_completeActivateGroups", {"next"}}},
                                                    Json{{"type", "ScreenWorldObjectiveDepleteUnitNpcSpawnPoint"},
                                                         {"_useGlobalSpawnPointCount", useGlobal},
                                                         {"_completeOnRemainingUnitCount", remaining}}})},
                        {"children", points}};
        const Json next{{"id", "next"},
                        {"name", "Next"},
                        {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"},
                                                         {"_analyticsReferenceId", "Next"}}})}};
        const Json document{
            {"objects", Json::array({Json{{"name", "UnitController"},
                                          {"components", Json::array({Json{{"type", "ScreenWorldUnitController"}}})},
                                          {"children", Json::array({wave, next})}}})}};
        controller = battle->loader()
                         .Instantiate(document, "Depletion.json", scene, nullptr)
                         .front()
                         ->GetComponent<ScreenWorldUnitController>();
        // The document names no unit for its points, so each gets the test NPC here, before the
        // starts run and before the wave is activated.
        for (WorldUnitNpcSpawnPoint* point : controller->npcSpawnPoints())
            point->SetUnitInfo(TestNpc());
        battle->world().RunPendingStarts();
        group = controller->gameObject().FindDescendant("Wave")->GetComponent<ScreenWorldActivatorGroup>();
    }
    bool Completed() const
    {
        // Looks at the id alone. In these scripts only the "next" group has an analytics id, so a
        // match means that the wave has completed.
        return std::any_of(analytics.events.begin(), analytics.events.end(),
                           [](const auto& event) { return event.second.value("Battle Activator Id", "") == "Next"; });
    }
    // The deaths it took to complete, or 0 when it never did.
    int SinkInTurn()
    {
        int deaths = 0;
        for (WorldUnitNpcSpawnPoint* point : controller->npcSpawnPoints())
        {
            // A point whose ship is still in its spawn effect has no occupant and is passed over,
            // so only ships that are afloat are sunk and counted.
            if (point->occupied() == nullptr)
                continue;
            Kill(*point->occupied());
            ++deaths;
            // Asked after each single death and without a tick in between, so the completion must
            // follow from the death itself and the returned number names the death that caused it.
            if (Completed())
                return deaths;
        }
        return 0;
    }

    Scene* scene = nullptr;
    ScreenWorldActivatorGroup* group = nullptr;
};

TEST_F(DepletionObjectiveTest, TheRemainingCountDecidesWhichDeathCompletes)
{
    struct Case
    {
        const char* what;
        bool useGlobal;
        int remaining;
        int withEffect;
        int completesAtDeath;
    };
    // With one ship afloat and two still spawning, the first death leaves 0 in the global count,
    // and the objective is met. The local count still includes the two that are on their way, so
    // the same death leaves 2 and the wave goes on; the 0 in that row stands for never.
    const Case cases[] = {
        {"remaining 0: the third death", false, 0, 0, 3},
        {"remaining 1: the second death", false, 1, 0, 2},
        {"global, all afloat: the third death as well", true, 0, 0, 3},
        // Two ships are still in their spawn effect, so none is afloat once the first sinks.
        {"global, two still spawning: the first death", true, 0, 2, 1},
        {"local, two still spawning: never by the spawned one alone", false, 0, 2, 0},
    };
    for (const Case& c : cases)
    {
        analytics.events.clear();
        Build(c.useGlobal, c.remaining, c.withEffect);
        group->Activate(*group);
        // No time passes between the activation and this check, so the points with an effect have
        // not put out their ships: 3 - 2 leaves one afloat.
        EXPECT_EQ(controller->npcUnitCount(), 3 - c.withEffect) << c.what;
        EXPECT_EQ(SinkInTurn(), c.completesAtDeath) << c.what;
        // The points, the group and the controller go with the scene, so their pointers are stale
        // until the next Build sets them again.
        battle->world().UnloadScene(*scene);
        battle->world().RunDestructionPass();
        scene = &battle->world().CreateScene("Depletion");
    }
}

// The onboarding arena's own script: its waves follow each other as their ships sink, and round again.
class LandJorosRestWavesTest : public BattleArenaTest
{
protected:
    std::vector<WorldUnitNpcSpawnPoint*> Points(const std::string& group) const
    {
        std::vector<WorldUnitNpcSpawnPoint*> points;
        // A point belongs to a wave when its direct parent has the wave's name, so points nested
        // any deeper would not be found.
        for (WorldUnitNpcSpawnPoint* point : controller->npcSpawnPoints())
            if (point->gameObject().parent()->name() == group)
                points.push_back(point);
        return points;
    }
    // Sinks the wave's ships once they have spawned; the ships' count sunk.
    int SinkWave(const std::string& group)
    {
        // The wave was activated by the last death of the one before it, or by the test, and needs
        // this time to put its ships out. Empty points are not counted, so a ship that failed to
        // appear shows as a lower number.
        battle->Seconds(2.0f);
        int sunk = 0;
        for (WorldUnitNpcSpawnPoint* point : Points(group))
            if (WorldUnitNpc* ship = point->occupied())
            {
                Kill(*ship);
                ++sunk;
            }
        return sunk;
    }
};

TEST_F(LandJorosRestWavesTest, EachSunkWaveBringsTheNextAndTheLastBringsTheFirstRoundAgain)
{
    // No group is handed in, so the starting group has to be found by searching the arena's scene.
    ScreenWorldActivatorGroup* start = ScreenWorldActivatorGroup::FindStartingGroup(nullptr, battle->arena());
    ASSERT_NE(start, nullptr);
    start->Activate(*start);
    EXPECT_EQ(items->itemCount(), 2) << "the opening wave's loot";
    EXPECT_EQ(SinkWave("StartingGroup"), 2);
    EXPECT_EQ(SinkWave("Wave2"), 2);
    EXPECT_EQ(items->itemCount(), 5) << "the second wave's loot joins the first";
    EXPECT_EQ(SinkWave("Wave3"), 2);
    EXPECT_EQ(SinkWave("StartingGroup"), 2) << "the last wave sends the first round again";
    std::vector<std::string> phases;
    for (const auto& [name, properties] : analytics.events)
        if (name == "Battle Progressive Activator Activated")
            phases.push_back(properties.value("Battle Activator Id", ""));
    // Five activations for four sunk waves: the start reports the first, and each sunk wave
    // reports its successor. The last two entries are the second round, which must begin at the
    // first wave and go on from there.
    EXPECT_EQ(phases, (std::vector<std::string>{"JorosRestWave1", "JorosRestWave2", "JorosRestWave3", "JorosRestWave1",
                                                "JorosRestWave2"}));
}

// The onboarding battle's world screen, opened through the screen controller.
class WorldScreenActivatorTest : public testing::ScreenWorldTest
{
};

// The screen's own starting group and its art scene are both passed to the search. The group found
// must know this screen, since otherwise its status activator would have nothing to set Cutscene
// on.
TEST_F(WorldScreenActivatorTest, TheArenasStartingGroupIsFoundFromTheScreenAndStartsPlaying)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    // How the screen starts its battle once the ships are out.
    ScreenWorldActivatorGroup* start = ScreenWorldActivatorGroup::FindStartingGroup(screen->startingActivatorGroup(),
                                                                                    screen->artSceneInstance().scene);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->battleScreen(), screen) << "an art-scene group reaches the running screen";
    start->Activate(*start);
    EXPECT_EQ(screen->worldStatus(), W::Cutscene) << "the onboarding battle opens on its cutscene";
}

// A dialogue that cannot be shown has to count as finished, or the battle would wait for it with
// no way to go on. The script puts a status activator behind the dialogue, so Playing on the
// screen proves that the progression went through.
TEST_F(WorldScreenActivatorTest, ADialogueWithNoScreenToShowItNeitherCachesTheBattleNorHoldsItsProgression)
{
    // Opened before the dialogue is activated, so the warning is caught when it is written.
    test::ScopedCaptureLogger log;
    ScreenWorldPlunder* world_ = Open();
    ASSERT_NE(world_, nullptr);
    const Json document{
        {"objects", Json::array({Json{{"id", "talk"},
                                      {"name", "Talk"},
                                      {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"}},
                                                                  Json{{"type", "ScreenWorldDialogueActivator"},
                                                                       {"_dialogueId", "DialogueJorosRestOnboarding1"},
                                                                       {"_completeActivateGroups", {"after"}}}})}},
                                 Json{{"id", "after"},
                                      {"name", "After"},
                                      {"components", Json::array({Json{{"type", "ScreenWorldActivatorGroup"}},
                                                                  Json{{"type", "ScreenWorldStatusActivator"},
                                                                       {"_activateAddStatus", "Playing"}}})}}})}};
    // Placed under the running screen's object with no scene given, so that the groups in the
    // document reach this screen. "Talk" comes first in the document and is therefore the front of
    // the result.
    GameObject* talk = documents.Instantiate(document, "Dialogue.json", nullptr, &world_->gameObject()).front();
    auto* group = talk->GetComponent<ScreenWorldActivatorGroup>();
    group->Activate(*group);
    Frames(3);
    // Tested flag by flag, because only Cached and Playing matter here and the screen may carry
    // other flags from its own start.
    EXPECT_FALSE(HasAllFlags(world_->worldStatus(), W::Cached)) << ToText(world_->worldStatus());
    EXPECT_TRUE(HasAllFlags(world_->worldStatus(), W::Playing)) << "the next phase ran";
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(controller->currentScreen(), world_);
    const bool warned =
        std::any_of(log.entries().begin(), log.entries().end(),
                    [](const auto& entry)
                    { return entry.level == "Warning" && entry.text.find("no Dialogue screen") != std::string::npos; });
    EXPECT_TRUE(warned);
}

} // namespace
} // namespace sf
