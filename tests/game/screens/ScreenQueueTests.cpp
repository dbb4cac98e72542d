/*
 * Queues screen activations and deactivations on the fixture's controller and checks the order in
 * which their transitions run. A test usually makes its requests first, reads the state at once or
 * after Frames(1) to catch the queue partway, then calls Settle() and checks the end state. The
 * evidence comes from the shared hook log, whose entries look like "Hub:SetUp", from the
 * controller's events and from the types left in the hierarchy. Event handlers capture local
 * vectors by reference, so each connection is declared after its vector and is destroyed before
 * it.
 */
#include "tests/support/LogCapture.h"

#include "ScreenFixture.h"

#include <algorithm>

namespace sf::testing
{
namespace
{

// A screen class other than the test screen, to ask for by mistake.
class ScreenSettingsLike : public ScreenBase
{
public:
    eScreenType screenType() const override { return eScreenType::Settings; }
};

using Types = std::vector<std::string>;

// Counts exact matches in the shared hook log, so an entry has to be spelled in full, screen and
// hook; a hook that did not run gives 0.
int CountOf(const std::string& entry)
{
    return static_cast<int>(std::count(HookLog().begin(), HookLog().end(), entry));
}

// Gives the position of the first match. A missing entry gives the log's size, which is past every
// real index, so an order check made with EXPECT_LT also needs another assertion that the later
// hook ran, such as a look at the hierarchy.
std::size_t IndexOf(const std::string& entry)
{
    return static_cast<std::size_t>(std::find(HookLog().begin(), HookLog().end(), entry) - HookLog().begin());
}

TEST_F(ScreenTest, TwoActivationsInOneFrameRunOneAfterTheOther)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Settings});
    std::vector<std::string> started;
    ScopedConnection c = controller->screenActivateStartedEvent().Subscribe(
        [&](ScreenBase& s) { started.emplace_back(ToText(s.screenType())); });
    controller->QueueActivation(eScreenType::Hub);
    controller->QueueActivation(eScreenType::Settings);
    // One frame is enough to start the first request but not to finish it, which is the only
    // moment when the waiting second request can be told apart from one that runs beside it.
    Frames(1);
    EXPECT_EQ(started, Types{"Hub"}) << "the second waits for the first's activation to finish";
    Settle();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(started, (Types{"Hub", "Settings"}));
    EXPECT_LT(IndexOf("Hub:ActivatePost"), IndexOf("Settings:SetUp"));
    EXPECT_EQ(TypesInHierarchy(), (Types{"Hub", "Settings"}));
    // The sorting order is the number of screens below.
    EXPECT_EQ(Screen(eScreenType::Hub)->ui()->sortingOrder(), 0);
    EXPECT_EQ(Screen(eScreenType::Settings)->ui()->sortingOrder(), 1);
}

TEST_F(ScreenTest, CacheCurrentKeepsTheScreenBelowAndClosingBringsItBack)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Settings});
    controller->QueueActivation(eScreenType::Hub);
    Settle();
    controller->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect(),
                                eScreenActivationTransitionType::CacheCurrent);
    Settle();
    TestScreen* hub = Screen(eScreenType::Hub);
    TestScreen* settings = Screen(eScreenType::Settings);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(hub->status(), eScreenStatus::Cached);
    EXPECT_TRUE(hub->associatedSceneInstance().scene->isLoaded());
    EXPECT_TRUE(hub->isInputEnabled()) << "caching leaves input on";
    EXPECT_EQ(settings->ui()->sortingOrder(), 1);

    std::vector<std::string> analytics;
    // Subscribed only now, with both screens already in, so the list holds just what the closing
    // reports and not the two activations before it.
    ScopedConnection a = ScreenBase::analyticsEvent().Subscribe(
        [&](const std::string& name, const std::string& key, const std::string& value)
        { analytics.push_back(name + "/" + key + "=" + value); });
    std::vector<std::string> finished;
    ScopedConnection f = controller->screenDeactivateFinishedEvent().Subscribe(
        [&](ScreenBase& s) { finished.emplace_back(ToText(s.screenType())); });
    controller->QueueDeactivation(*settings);
    EXPECT_FALSE(settings->isInputEnabled()) << "input goes at once";
    // A request that has started may have left the queue and show only as busy, so the two are
    // added: two queued and idle, or one queued and one running, both give 2.
    EXPECT_EQ(controller->queuedCount() + (controller->isBusy() ? 1u : 0u), 2u) << "a deactivation and an uncache";
    Settle();
    EXPECT_EQ(finished, Types{"Settings"});
    EXPECT_LT(IndexOf("Settings:DeactivatePost"), IndexOf("Hub:UncachePre")) << "the uncache waits for the unload";
    EXPECT_EQ(hub->status(), eScreenStatus::Active);
    EXPECT_EQ(TypesInHierarchy(), Types{"Hub"});
    EXPECT_EQ(world.activeScene(), hub->associatedSceneInstance().scene);
    EXPECT_EQ(analytics, Types{"Screen Activated/Screen Name=Hub"}) << "uncaching reports the screen again";
}

TEST_F(ScreenTest, ClosingAScreenThatIsNotOnTopQueuesNoUncache)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Shipyard, eScreenType::Settings});
    controller->QueueActivation(eScreenType::Hub);
    controller->QueueActivation(eScreenType::Shipyard);
    controller->QueueActivation(eScreenType::Settings);
    Settle();
    controller->QueueDeactivation(*Screen(eScreenType::Shipyard));
    // Settings stays on top of the closed Shipyard, so no screen comes back into view and the
    // deactivation is the only request.
    EXPECT_EQ(controller->queuedCount() + (controller->isBusy() ? 1u : 0u), 1u);
    Settle();
    EXPECT_EQ(TypesInHierarchy(), (Types{"Hub", "Settings"}));
    EXPECT_EQ(CountOf("Hub:UncachePre") + CountOf("Settings:UncachePre"), 0);
}

TEST_F(ScreenTest, DeactivateAllTakesEveryScreenOutThenActivatesOnce)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Shipyard, eScreenType::Settings, eScreenType::BattleSelect,
                  eScreenType::GenericPopup});
    controller->QueueActivation(eScreenType::Hub);
    controller->QueueActivation(eScreenType::Shipyard);
    controller->QueueActivation(eScreenType::Settings);
    Settle();

    // One shared effect object reaches every screen, and the deactivations start together, top first.
    struct CountingEffect : ScreenTransitionEffectTrigger
    {
        std::vector<std::string> preps;
        void PrepTransitionEffect(ScreenBase&, eScreenElementTransitionDirection d) override
        {
            preps.push_back(d == eScreenElementTransitionDirection::Out ? "out" : "in");
        }
    };
    auto effect = std::make_shared<CountingEffect>();
    std::vector<std::string> finished;
    ScopedConnection f = controller->screenDeactivateFinishedEvent().Subscribe(
        [&](ScreenBase& s) { finished.emplace_back(ToText(s.screenType())); });
    // Drops the hooks of the three activations above, so that what the next frame logs belongs to
    // the deactivations alone.
    HookLog().clear();
    controller->QueueActivation(eScreenType::BattleSelect, {}, nullptr, effect, nullptr,
                                eScreenActivationTransitionType::DeactivateAll);
    Frames(1);
    // Works on a copy, because sorting the log itself would destroy the order that the IndexOf
    // check further down depends on. The sort leaves the order among the three screens out of this
    // comparison.
    std::vector<std::string> started = HookLog();
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (Types{"Hub:DeactivatePre", "Settings:DeactivatePre", "Shipyard:DeactivatePre"}))
        << "all three in the same frame";
    EXPECT_EQ(effect->preps, (Types{"out", "out", "out"}));
    EXPECT_TRUE(controller->IsScreenInQueueToActivate(eScreenType::BattleSelect));

    // Queued while the screens are going: it must wait for the new screen, not run beside it.
    controller->QueueActivation(eScreenType::GenericPopup);
    Settle();
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (Types{"Hub", "Settings", "Shipyard"})) << "every screen unloads and is announced";
    // Three screens went out for this one request, so a count of 3 would mean that the activation
    // was tied to each deactivation instead of to the last.
    EXPECT_EQ(CountOf("BattleSelect:SetUp"), 1);
    EXPECT_EQ(TypesInHierarchy(), (Types{"BattleSelect", "GenericPopup"}));
    EXPECT_LT(IndexOf("BattleSelect:ActivatePost"), IndexOf("GenericPopup:SetUp"));
    EXPECT_EQ(Screen(eScreenType::GenericPopup)->ui()->sortingOrder(), 1);
}

TEST_F(ScreenTest, AnActivationWithoutASceneIsReportedAndTheQueueMovesOn)
{
    SetUpScreens({eScreenType::Hub});
    LogCapture log;
    controller->QueueActivation(eScreenType::Reputation); // no scene linked
    // Queued behind the request that fails: Hub can only arrive if the failure releases the
    // controller for the next entry.
    controller->QueueActivation(eScreenType::Hub);
    Settle();
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "No valid scene supplied to activate a new screen"));
    EXPECT_EQ(TypesInHierarchy(), Types{"Hub"});
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(ScreenTest, APreStepOverNothingGoesStraightToTheActivation)
{
    for (eScreenActivationTransitionType type :
         {eScreenActivationTransitionType::CacheCurrent, eScreenActivationTransitionType::DeactivateCurrent,
          eScreenActivationTransitionType::DeactivateAll})
    {
        // True on the first pass at most, so the later transition types run on the same
        // controller, after a full open and close.
        if (controller == nullptr)
            SetUpScreens({eScreenType::Hub});
        controller->QueueActivation(eScreenType::Hub, {}, nullptr, nullptr, nullptr, type);
        Settle();
        ASSERT_EQ(TypesInHierarchy(), Types{"Hub"}) << static_cast<int>(type);
        // Takes Hub out again so that the next transition type also starts with no screen to cache
        // or deactivate.
        controller->QueueDeactivation(*Screen(eScreenType::Hub));
        Settle();
        EXPECT_TRUE(TypesInHierarchy().empty());
    }
}

TEST_F(ScreenTest, QueriesSeeRequestsFromTheMomentTheyAreQueued)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Debug});
    EXPECT_FALSE(controller->IsScreenInHierarchyOrQueue(eScreenType::Debug));
    controller->QueueActivation(eScreenType::Hub);
    controller->QueueActivation(eScreenType::Debug);
    EXPECT_TRUE(controller->IsScreenInHierarchyOrQueue(eScreenType::Debug))
        << "a second request can be refused at once";
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::Debug));
    Settle();
    EXPECT_TRUE(controller->IsScreenInHierarchy(eScreenType::Debug));
    EXPECT_FALSE(controller->IsScreenInQueueToActivate(eScreenType::Debug));
    EXPECT_TRUE(controller->IsCurrentScreen<TestScreen>());

    // Asking for the wrong class is an error, not a bad cast.
    LogCapture log;
    // Hub is in the hierarchy, so the lookup by type finds a screen and only the class check can
    // turn the result into null.
    EXPECT_EQ(controller->GetScreenFromHierarchy<ScreenSettingsLike>(eScreenType::Hub), nullptr);
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "not the class asked for"));
}

TEST_F(ScreenTest, InitialiseDataReachesSetUpUntouched)
{
    SetUpScreens({eScreenType::Hub});
    struct HubData : IScreenInitialiseData
    {
        int value = 42;
    };
    auto data = std::make_shared<HubData>();
    controller->QueueActivation(eScreenType::Hub, {}, data);
    Settle();
    // Compares the pointers, so a copy with the same value would fail: SetUp has to get the very
    // object that was queued.
    EXPECT_EQ(Screen(eScreenType::Hub)->setUpData, data);
}

} // namespace
} // namespace sf::testing
