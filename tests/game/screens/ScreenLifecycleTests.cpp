/*
 * Follows screens from queueing to removal, then the controller's fade overlay, then the slide and
 * scale transitions of single panels. Screen tests queue work and tick until the controller is
 * idle, reading the hook log and the statuses. Overlay tests watch the fade image's alpha; panel
 * tests build a small UI tree from JSON and compare its position or scale with worked-out values.
 * Effects advance only while frames are ticked, so a test has to run enough of them to cover an
 * effect's duration before checking its end.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/screens/framework/ScreenControllerUI.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/ui/ColorOverlayUI.h"

#include "ScreenFixture.h"

namespace sf::testing
{
namespace
{

using Types = std::vector<std::string>;

TEST_F(ScreenTest, ActivationRunsItsStepsInOrderAndFinishesAFrameAfterLoadPost)
{
    SetUpScreens({eScreenType::Hub});
    std::vector<std::string> statuses;
    std::int64_t finishedFrame = -1;
    // The connection has to be held in a variable, since the subscription ends with it. The event
    // comes while the status is still None, so listeners see the screen before it is active.
    ScopedConnection started = controller->screenActivateStartedEvent().Subscribe(
        [&](ScreenBase& s) { EXPECT_EQ(s.status(), eScreenStatus::None) << "set up and on top, not yet active"; });
    controller->QueueActivation(eScreenType::Hub);
    // The limit of 20 ends the loop if the activation never finishes; the checks below then fail
    // instead of the test hanging.
    for (int i = 0; i < 20 && controller->isBusy(); ++i)
    {
        Frames(1);
        // Null during the first frames, until the scene is loaded.
        if (TestScreen* hub = Screen(eScreenType::Hub))
        {
            statuses.push_back(std::to_string(static_cast<int>(hub->transitionStatus())));
            // Keeps the first frame in which the screen is seen active. If LoadPost ran in frame
            // 7, this has to be 8.
            if (hub->status() == eScreenStatus::Active && finishedFrame < 0)
                finishedFrame = world.time().frameCount;
        }
    }
    TestScreen* hub = Screen(eScreenType::Hub);
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "1"), statuses.end()) << "Activating on the way";
    EXPECT_EQ(hub->transitionStatus(), eScreenTransitionStatus::None);
    EXPECT_EQ(finishedFrame, hub->loadPostFrame + 1) << "with no effect, one frame after LoadPost";
    // Load lies between ActivatePre and ActivatePost, so a screen must not expect its loaded
    // content in ActivatePre.
    EXPECT_EQ(HookLog(), (Types{"Hub:SetUp", "Hub:ActivatePre", "Hub:Load", "Hub:ActivatePost"}));
    EXPECT_TRUE(hub->isInputEnabled());
    EXPECT_TRUE(hub->ui()->IsInteractable());
}

TEST_F(ScreenTest, InputIsOnBeforeTheInEffectPlaysAndOffFromCreation)
{
    SetUpScreens({eScreenType::Hub});
    // An effect that takes no time: it samples the input state at the moment it is asked to play
    // and returns at once.
    struct Probe : ScreenTransitionEffectTrigger
    {
        bool inputDuringPlay = false;
        Task<> PlayTransitionEffect(ScreenBase& screen, eScreenElementTransitionDirection) override
        {
            inputDuringPlay = screen.isInputEnabled() && screen.ui()->IsInteractable();
            co_return;
        }
    };
    auto probe = std::make_shared<Probe>();
    // Starts as true so that the check fails if the event never comes.
    bool interactableWhenLoaded = true;
    ScopedConnection c = controller->screenActivateStartedEvent().Subscribe(
        [&](ScreenBase& s) { interactableWhenLoaded = s.ui()->IsInteractable(); });
    // The fifth argument is the effect that brings the new screen in.
    controller->QueueActivation(eScreenType::Hub, {}, nullptr, nullptr, probe);
    Settle();
    EXPECT_FALSE(interactableWhenLoaded) << "a screen ignores input until its activation enables it";
    EXPECT_TRUE(probe->inputDuringPlay);
}

TEST_F(ScreenTest, AScreenWithoutUiGoesThroughEveryStep)
{
    SetUpScreens({eScreenType::Hub, eScreenType::Settings}, false);
    controller->QueueActivation(eScreenType::Hub, {}, nullptr, nullptr, PlainEffect());
    // CacheCurrent keeps the hub loaded beneath the new screen instead of removing it, which is
    // why it can come back below.
    controller->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, FadeEffect(0.2f),
                                eScreenActivationTransitionType::CacheCurrent);
    Settle();
    TestScreen* hub = Screen(eScreenType::Hub);
    EXPECT_EQ(hub->ui(), nullptr);
    EXPECT_EQ(hub->status(), eScreenStatus::Cached);
    // Taking the top screen away uncaches the one beneath it. The last hook being the hub's
    // UncachePost shows that this return runs after the hooks of the screen that leaves.
    controller->QueueDeactivation(*Screen(eScreenType::Settings), FadeEffect(0.2f), PlainEffect());
    Settle();
    EXPECT_EQ(hub->status(), eScreenStatus::Active);
    EXPECT_EQ(HookLog().back(), "Hub:UncachePost");
}

TEST_F(ScreenTest, APopupOverlayGoesWithItsScreenAndTheDeactivationWaitsForIt)
{
    SetUpScreens({eScreenType::Hub, eScreenType::GenericPopup});
    controller->QueueActivation(eScreenType::Hub);
    controller->QueueActivation(eScreenType::GenericPopup, {}, nullptr, nullptr, nullptr,
                                eScreenActivationTransitionType::CacheCurrent);
    Settle();
    TestScreen* popup = Screen(eScreenType::GenericPopup);
    popup->ui()->CreateBackgroundColorOverlay(kColorBlack, 0.3f);
    // Three frames of 0.1 s cover the 0.15 s the overlay needs to reach 0.3.
    Frames(3);
    ColorOverlayUI* overlay = popup->ui()->backgroundColorOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject().name(), "FadeOverlay");
    EXPECT_NEAR(overlay->alpha(), 0.3f, 1e-4f) << "0.3 at speed 2 takes 0.15 s";

    controller->QueueDeactivation(*popup);
    int frames = 0;
    // The deactivation is only queued at this point and the status has not changed yet, so the
    // frames == 0 part forces the first tick. Without it the loop could end before anything
    // started.
    while (popup->transitionStatus() == eScreenTransitionStatus::Deactivating || frames == 0)
    {
        // Steps of 0.05 s split the 0.15 s fade into three frames, which makes the wait for the
        // overlay visible in the count.
        Frames(1, 0.05f);
        ++frames;
        if (frames > 50)
            break;
    }
    // The overlay's fade (0.3 / 2 = 0.15 s) outlasts the one frame the effectless deactivation needs.
    EXPECT_GE(frames, 3);
    Settle();
    EXPECT_EQ(TypesInHierarchy(), Types{"Hub"});
}

// The controller's overlay as the game authors it.
constexpr const char* kOverlay = R"({"objects": [{"name": "ScreenControllerUI", "components": [
    {"type": "RectTransform", "stretch": true}, {"type": "Canvas", "sortingOrder": 1000}, {"type": "CanvasScaler"},
    {"type": "ScreenControllerUI", "fadeImage": "fade"}],
    "children": [{"id": "fade", "name": "FadeImage", "active": false,
                  "components": [{"type": "RectTransform", "stretch": true}, {"type": "UIImage", "color": "#00000000"}]}]}]})";

// Adds the overlay document under the controller's object. The document's fadeImage field names
// the child by its id, and that image starts inactive and clear.
class FadeOverlayTest : public ScreenTest
{
protected:
    FadeOverlayTest()
    {
        // The base constructor has already registered the types, and this call creates the loader
        // and the controller that the next statement needs.
        SetUpScreens({eScreenType::Hub, eScreenType::Shipyard});
        GameObject* root =
            loader->Instantiate(Json::parse(kOverlay), "overlay", nullptr, &controller->gameObject()).at(0);
        overlay = root->GetComponent<ScreenControllerUI>();
    }
    UIImage& image() { return *overlay->fadeImage(); }
    ScreenControllerUI* overlay = nullptr;
};

TEST_F(FadeOverlayTest, AFadeRunsToItsEndAndAStartedFadeCompletesTheRunningOne)
{
    // Counts the fades that were waited for to their end; done goes up only once the awaited
    // transition has returned.
    struct Waiter : Component
    {
        ScreenControllerUI* overlay = nullptr;
        int done = 0;
        void Go(float from, float to)
        {
            // The lambda takes its values as parameters and captures nothing. The lambda object is
            // a temporary that is gone after this statement, while parameters live in the
            // coroutine's own frame until it ends.
            StartTask(
                [](Waiter& self, float a, float b) -> Task<>
                {
                    co_await self.overlay->FadeTransition(kColorBlack, a, b, 1.0f);
                    ++self.done;
                }(*this, from, to),
                "fade");
        }
    };
    auto* waiter = world.CreateObject("Waiter")->AddComponent<Waiter>();
    waiter->overlay = overlay;
    waiter->Go(0.0f, 1.0f);
    // After 0.3 s the fade from 0 to 1 is still under way, so the alpha must lie strictly between
    // the two.
    Frames(3);
    EXPECT_TRUE(image().gameObject().activeSelf());
    EXPECT_GT(image().alpha(), 0.0f);
    EXPECT_LT(image().alpha(), 1.0f);

    // Another fade completes the running one, so whoever waits on it goes on.
    overlay->SetFade({1, 1, 1, 1}, 0.25f);
    // Gives the waiting task frames in which to resume.
    Frames(2);
    EXPECT_EQ(waiter->done, 1);
    // The completed fade must not leave its own end value, black at alpha 1, over the colour set
    // after it.
    EXPECT_EQ(image().color(), glm::vec4(1, 1, 1, 0.25f));

    waiter->Go(1.0f, 0.0f);
    // 1.5 s, longer than the fade needs.
    Frames(15);
    EXPECT_EQ(waiter->done, 2);
    EXPECT_TRUE(image().gameObject().activeSelf()) << "it stays up, clear, after a fade in";
    EXPECT_FLOAT_EQ(image().alpha(), 0.0f);
    EXPECT_FALSE(image().raycastTarget()) << "clear, it lets touches through to the screen";
    overlay->SetFade(kColorBlack, 0.5f);
    EXPECT_TRUE(image().raycastTarget()) << "showing, it holds them back";
    // Unlike a fade to clear, which leaves the image active, this switches the object off.
    overlay->ClearFade();
    EXPECT_FALSE(image().gameObject().activeSelf());
}

TEST_F(FadeOverlayTest, AWholeViewChangeFadesOutAndIn)
{
    controller->QueueActivation(eScreenType::Hub);
    Settle();
    // The fourth argument is the effect for leaving, the fifth the one for arriving. DeactivateAll
    // removes the hub instead of caching it.
    controller->QueueActivation(eScreenType::Shipyard, {}, nullptr, FadeEffect(0.5f), FadeEffect(0.5f),
                                eScreenActivationTransitionType::DeactivateAll);
    // Black at the swap: the new screen is loaded behind a fully faded overlay.
    float darkest = 0.0f;
    bool blackWhenSwapped = false;
    // At most 60 frames of 0.1 s, so 6 s for two half-second fades and the load between them.
    for (int i = 0; i < 60 && (controller->isBusy() || controller->queuedCount() > 0); ++i)
    {
        Frames(1);
        darkest = std::max(darkest, image().alpha());
        // Set as soon as a frame has both the new screen loaded and an alpha of at least 0.99.
        if (Screen(eScreenType::Shipyard) != nullptr && !blackWhenSwapped)
            blackWhenSwapped = image().alpha() >= 0.99f;
    }
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_TRUE(blackWhenSwapped);
    EXPECT_EQ(TypesInHierarchy(), Types{"Shipyard"});
    EXPECT_FLOAT_EQ(image().alpha(), 0.0f) << "faded back in over the new screen";
}

// A panel with an element transition under a screen's UI, built by document.
class ElementTransitionTest : public ScreenTest
{
protected:
    // The panels need the loader and registry that this sets up; the hub itself is never queued
    // here.
    ElementTransitionTest() { SetUpScreens({eScreenType::Hub}); }
    // With `safeContent`, the panel sits in a content root kept to the safe area, as shipped screens do.
    GameObject* Panel(const Json& transition, const Json& rect, bool safeContent = false)
    {
        Json components = Json::array({rect, transition});
        Json panel = {{"name", "Panel"}, {"components", components}};
        if (safeContent)
            panel = {{"name", "Content"},
                     {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "SafeArea"}}}},
                     {"children", {panel}}};
        const Json doc = {{"objects",
                           {{{"name", "UI"},
                             {"components",
                              {{{"type", "RectTransform"}, {"stretch", true}},
                               {{"type", "Canvas"}},
                               {{"type", "CanvasScaler"}},
                               {{"type", "ScreenBaseUI"}}}},
                             {"children", {panel}}}}}};
        GameObject* root = loader->Instantiate(doc, "panel", nullptr, nullptr).at(0);
        // The out position depends on laid-out sizes, so the layout has to be brought up to date
        // before the panel is handed back.
        ui.ForceUpdateCanvases();
        GameObject* content = root->FindChild("Content");
        // Finds the panel in both shapes of the tree.
        return (content ? content : root)->FindChild("Panel");
    }
};

TEST_F(ElementTransitionTest, SlideOffScreenLeavesPastTheScreensEdgeNotTheSafeAreas)
{
    // A notch of 100 on the right and a home bar of 60 at the bottom of a 1920 × 1080 screen.
    ui.SetSafeArea(UIRect{{0, 0}, {1820, 1020}});
    struct Case
    {
        const char* direction;
        glm::vec2 anchor;
        glm::vec2 expected;
    };
    // Going down, the panel rests on the safe area's bottom, 60 above the screen's, so it must
    // move 60 plus its height of 200. To the right it is the inset of 100 plus the width of 400,
    // so 500. The top has no inset, which leaves just the height of 200.
    const Case cases[] = {
        {"Down", {0.5f, 0.0f}, {0, -60 - 200}},
        {"Right", {1.0f, 0.5f}, {100 + 400, 0}},
        {"Up", {0.5f, 1.0f}, {0, 200}},
    };
    for (const Case& c : cases)
    {
        // Pivot and anchor are the same point, so at position zero the panel lies flush with the
        // safe area's edge and the expected values are pure distances.
        GameObject* panel = Panel({{"type", "ScreenUISlideOffScreenTransition"}, {"outDirection", c.direction}},
                                  {{"type", "RectTransform"},
                                   {"anchorMin", {c.anchor.x, c.anchor.y}},
                                   {"anchorMax", {c.anchor.x, c.anchor.y}},
                                   {"pivot", {c.anchor.x, c.anchor.y}},
                                   {"sizeDelta", {400, 200}}},
                                  true);
        const glm::vec2 out = panel->GetComponent<ScreenUISlideOffScreenTransition>()->OutPosition();
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f) << c.direction;
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f) << c.direction;
        // Panel, Content, UI: two steps up is the root, so the whole tree goes before the next
        // case.
        panel->parent()->parent()->Destroy();
        Frames(1);
    }
    ui.SetSafeArea(std::nullopt);
}

TEST_F(ElementTransitionTest, APanelPutOutStaysOutOfSightWhenTheScreenWidens)
{
    // Anchored top right and leaving by the left, as the HUD's perk list does: its out point is a whole
    // screen's width away, so a wider screen than the one it was put out on would show it at the left edge.
    GameObject* panel = Panel({{"type", "ScreenUISlideOffScreenTransition"}, {"outDirection", "Left"}},
                              {{"type", "RectTransform"},
                               {"anchorMin", {1, 1}},
                               {"anchorMax", {1, 1}},
                               {"pivot", {1, 1}},
                               {"anchoredPosition", {-36, -150}},
                               {"sizeDelta", {400, 200}}});
    auto* slide = panel->GetComponent<ScreenUISlideOffScreenTransition>();
    auto* rect = panel->GetComponent<RectTransform>();
    // With anchor and pivot at the right, being out by the left on a width of 1920 means x =
    // -1920. On a canvas 2400 wide that same x would put the right edge at 480, in plain sight, so
    // the panel has to follow the new width.
    slide->SetOut();
    // The frame's drawing lays the wider screen out; the next frame's late update follows it.
    ui.SetScreenSize(glm::vec2(2400, 1080));
    ui.ForceUpdateCanvases();
    Frames(1);
    // Laid out once more, so that worldRect is read after the move made during the tick.
    ui.ForceUpdateCanvases();
    EXPECT_LE(rect->worldRect().max.x, 0.01f) << "its right edge at or past the screen's left one";
    slide->TransitionIn();
    // 40 frames are 4 s, well beyond the slide.
    Frames(40);
    // The authored x of -36 has to survive both being put out and the change of width.
    EXPECT_NEAR(rect->anchoredPosition().x, -36.0f, 1e-3f) << "and it still comes back to its place";
}

TEST_F(ElementTransitionTest, SlideOffScreenLeavesJustPastEachEdge)
{
    struct Case
    {
        const char* direction;
        glm::vec2 anchor;
        glm::vec2 pivot;
        glm::vec2 expected;
    };
    // The panel is 400 × 200 with its pivot at `pivot`, on a 1920 × 1080 screen.
    const Case cases[] = {
        {"Down", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, -200}}, // anchored bottom centre, pivot y 0: y = -h
        {"Down", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -540 - 100}}, {"Up", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 200}},
        {"Left", {0.0f, 0.5f}, {0.0f, 0.5f}, {-400, 0}},       {"Right", {1.0f, 0.5f}, {0.5f, 0.5f}, {200, 0}},
        {"None", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
    };
    // A centred panel going down covers half the screen, 540, plus half its height, 100, so -640.
    // One anchored at the right edge with a centred pivot needs only half its width, 200. With no
    // direction the out position is the resting one.
    for (const Case& c : cases)
    {
        GameObject* panel = Panel({{"type", "ScreenUISlideOffScreenTransition"}, {"outDirection", c.direction}},
                                  {{"type", "RectTransform"},
                                   {"anchorMin", {c.anchor.x, c.anchor.y}},
                                   {"anchorMax", {c.anchor.x, c.anchor.y}},
                                   {"pivot", {c.pivot.x, c.pivot.y}},
                                   {"sizeDelta", {400, 200}}});
        auto* slide = panel->GetComponent<ScreenUISlideOffScreenTransition>();
        EXPECT_NEAR(slide->OutPosition().x, c.expected.x, 1e-3f) << c.direction;
        EXPECT_NEAR(slide->OutPosition().y, c.expected.y, 1e-3f) << c.direction;

        // The slide ends there, on unscaled time, even while the game is paused.
        world.time().timeScale = 0.0f;
        slide->TransitionOut();
        // 11 frames are 1.1 s of unscaled time. On scaled time the panel would not have moved at
        // all, because the scale is 0.
        Frames(11);
        // The direction stays at Out after the slide has ended; isTransitioning tells whether it
        // is still running.
        EXPECT_EQ(slide->currentDirection(), eScreenElementTransitionDirection::Out);
        EXPECT_FALSE(slide->isTransitioning());
        const glm::vec2 at = panel->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.direction;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.direction;
        // Put back because the next case and its ticks share this world.
        world.time().timeScale = 1.0f;
        // There is no content root here, so the panel's parent is already the root.
        panel->parent()->Destroy();
        Frames(1);
    }
}

TEST_F(ElementTransitionTest, AScalePanelAuthoredOutIsHiddenFirstAndGrowsInWithItsScreen)
{
    GameObject* panel =
        Panel({{"type", "ScreenUIScaleTransition"}, {"outScale", {0, 0, 0}}, {"startingDirection", "Out"}},
              {{"type", "RectTransform"}, {"sizeDelta", {400, 200}}});
    // The full scale is the look the panel should return to, while its authored starting direction
    // is Out.
    panel->transform().SetLocalScale(glm::vec3(1.0f));
    auto* scale = panel->GetComponent<ScreenUIScaleTransition>();
    // Started in its creation frame: the starting look still applies first.
    std::vector<Task<>> waits;
    // Requested before the panel has had its first update, so the starting look and the transition
    // meet in the same frame.
    waits.push_back(scale->TransitionInAsync());
    // An empty component, needed because StartTask runs a task on behalf of a component.
    struct Runner : Component
    {
    };
    auto* runner = world.CreateObject("Runner")->AddComponent<Runner>();
    runner->StartTask(WaitAll(std::move(waits)), "scale in");
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f)) << "nothing moves before the first update";
    // A step of 0.01 s samples the scale close to its start. A value below 0.2 shows that it grows
    // from zero and did not stay at the 1 seen just before.
    Frames(1, 0.01f);
    EXPECT_LT(panel->transform().localScale().x, 0.2f) << "it starts from the out look";
    // Another 0.4 s, enough for the scale to reach exactly 1 and for the transition to report its
    // end.
    Frames(40, 0.01f);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(scale->isTransitioning());
}

TEST_F(ElementTransitionTest, ThePlainEffectSkipsDisabledAndHandDrivenPanels)
{
    // The first panel comes from a document and is switched off below; the second is built in code
    // beside it and opts out through its field.
    GameObject* a =
        Panel({{"type", "ScreenUISlideTransition"}, {"outPosition", {0, -900}}}, {{"type", "RectTransform"}});
    GameObject* b = world.CreateObject("Manual", a->parent());
    b->AddComponent<RectTransform>();
    Json manualFields = {{"outPosition", {0, -900}}, {"isAutoControlled", false}};
    LoadContext ctx("test", &registry);
    auto* manual = b->AddComponent<ScreenUISlideTransition>();
    // Sets the fields by their document names through the registry, as a component added in code
    // gets none from a document.
    registry.ApplyFields(*manual, *registry.Find("ScreenUISlideTransition"), manualFields, ctx);
    a->GetComponent<ScreenUISlideTransition>()->SetEnabled(false);

    auto* screenObject = world.CreateObject("Screen");
    // Moves the whole UI tree under the screen's object, so that both panels belong to the screen
    // when the effect plays.
    a->parent()->SetParent(screenObject);
    struct Probe : ScreenBase
    {
        eScreenType screenType() const override { return eScreenType::Hub; }
    };
    auto* screen = screenObject->AddComponent<Probe>();
    screen->PlayTransitionEffect(PlainEffect(), eScreenElementTransitionDirection::Out);
    // 1.5 s of ticks give the effect time to move something. A panel it had taken along would be
    // heading for (0, -900), while both must still be at their resting place.
    Frames(15);
    EXPECT_EQ(a->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(0, 0));
}

} // namespace
} // namespace sf::testing
