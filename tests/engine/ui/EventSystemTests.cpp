/*
 * Feeds made-up pointer presses, moves and releases to the event system and checks which object
 * gets them. Buttons built here carry a handler that appends a line to one log shared by the whole
 * fixture, so a test can compare the order of callbacks across several objects. Positions are
 * written as canvas points, turned into screen pixels and then passed in. Other tests skip the log
 * and ask the raycast, the press-by-name helper or the visibility and text queries directly. The
 * last test counts the change announcements of a canvas group and checks how nested groups
 * combine.
 */
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UITestHooks.h"

#include "UITestFixture.h"

#include <string>
#include <vector>

namespace sf::testing
{
namespace
{

// Records what reaches it, like a button would.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler
{
public:
    // Must point at a live vector before the first event arrives, because Add writes through it
    // unconditionally.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }

private:
    void Add(const char* what, const PointerEventData& d)
    {
        // One entry reads name:event:pointer, for example "Play:down:0", so a single comparison
        // covers the receiver, the kind of event and the finger.
        log->push_back(gameObject().name() + ":" + what + ":" + std::to_string(d.pointerId));
    }
};

class EventSystemTest : public UITest
{
protected:
    // The image gives the raycast something to hit and the recorder on the same object takes the
    // callbacks. Position is an offset from the canvas centre, so {0, 0} with the default size
    // covers x 860 to 1060 and y 490 to 590 on the test screen.
    Recorder* MakeButton(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size = {200, 100})
    {
        UIImage* image = MakeImage(parent, name, position, size);
        auto* recorder = image->gameObject().AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }
    // Screen pixels (+y down) of a canvas point on the 1920 × 1080 test screen.
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }

    // Shared by the recorders of one test. Tests clear it between gestures so that each
    // expectation covers one gesture alone.
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ClickIsDownUpAndClickOnTheSameHandler)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeButton(canvas->gameObject(), "Play", {0, 0});
    EventSystem& events = ui.events();
    events.PointerDown(0, Screen({960, 540}));
    events.PointerUp(0, Screen({960, 540}));
    EXPECT_EQ(log, (std::vector<std::string>{"Play:down:0", "Play:up:0", "Play:click:0"}));

    // Let go elsewhere: up still goes to the pressed handler, no click.
    log.clear();
    events.PointerDown(0, Screen({960, 540}));
    // (100, 100) lies well outside the button, whose left edge is at x 860.
    events.PointerUp(0, Screen({100, 100}));
    EXPECT_EQ(log, (std::vector<std::string>{"Play:down:0", "Play:up:0"}));
}

TEST_F(EventSystemTest, ChildGraphicsPassTouchesToTheHandlerAbove)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Recorder* button = MakeButton(canvas->gameObject(), "Button", {0, 0});
    // The caption has no pointer handler of its own, so the click in the log has to come from the
    // recorder on its parent.
    UIText* caption = MakeElement(button->gameObject(), "Caption")->gameObject().AddComponent<UIText>();
    caption->SetRaycastTarget(true);
    ui.events().PointerDown(1, Screen({960, 540}));
    ui.events().PointerUp(1, Screen({960, 540}));
    EXPECT_EQ(log.back(), "Button:click:1");
}

TEST_F(EventSystemTest, HigherSortingOrderAndLaterSiblingsTakeTheTouch)
{
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 1);
    // OnHigh is created before OnLow on purpose: if creation order decided, OnLow would win. The
    // sorting order of the canvases has to outrank it.
    MakeButton(high->gameObject(), "OnHigh", {0, 0});
    MakeButton(low->gameObject(), "OnLow", {0, 0});
    EXPECT_EQ(ui.events().Raycast(Screen({960, 540}))->name(), "OnHigh");

    // Within a canvas the last drawn is on top.
    MakeButton(high->gameObject(), "Later", {50, 0});
    // Later spans x 910 to 1110 and OnHigh 860 to 1060. Both contain 1000, where the later sibling
    // wins, while 880 is inside OnHigh alone.
    EXPECT_EQ(ui.events().Raycast(Screen({1000, 540}))->name(), "Later");
    EXPECT_EQ(ui.events().Raycast(Screen({880, 540}))->name(), "OnHigh");
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockRaycastsLetTouchesThroughAndNonTargetsAreSkipped)
{
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 1);
    MakeButton(low->gameObject(), "Below", {0, 0});
    Recorder* cover = MakeButton(high->gameObject(), "Cover", {0, 0}, {1000, 1000});
    // The group sits on the canvas object, so its setting has to reach Cover, a child, for the
    // touch to fall through to the lower canvas.
    auto* group = high->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(ui.events().Raycast(Screen({960, 540}))->name(), "Below");
    // Blocking is switched back on first, so that the next raycast can pass through Cover for one
    // reason only: its image is no longer a target.
    group->SetBlocksRaycasts(true);
    cover->gameObject().GetComponent<UIImage>()->SetRaycastTarget(false);
    EXPECT_EQ(ui.events().Raycast(Screen({960, 540}))->name(), "Below");
    cover->gameObject().SetActive(false);
    EXPECT_EQ(ui.events().Raycast(Screen({960, 540}))->name(), "Below");
}

TEST_F(EventSystemTest, TwoPointersPressTwoButtonsAtOnce)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeButton(canvas->gameObject(), "Left", {-600, 0});
    MakeButton(canvas->gameObject(), "Right", {600, 0});
    EventSystem& events = ui.events();
    // The button centres are 960 - 600 = 360 and 960 + 600 = 1560. The ids 3 and 7 have a gap
    // between them, so they can't be mistaken for positions in a list.
    events.PointerDown(3, Screen({360, 540}));
    events.PointerDown(7, Screen({1560, 540}));
    // Counted while both fingers are still down. Each release below must then find its own press
    // again by id.
    EXPECT_EQ(events.activePointerCount(), 2u);
    events.PointerUp(3, Screen({360, 540}));
    events.PointerUp(7, Screen({1560, 540}));
    EXPECT_EQ(log, (std::vector<std::string>{"Left:down:3", "Right:down:7", "Left:up:3", "Left:click:3", "Right:up:7",
                                             "Right:click:7"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdScrollsInsteadOfClicking)
{
    Canvas* canvas = MakeCanvas("Canvas");
    // The viewport covers canvas x 760 to 1160 and y 390 to 690. The content hangs from its top
    // edge and is 900 high in a 300 high view, which leaves 600 to scroll. Inertia is off so that
    // the content stays where the drag left it and the positions below can be compared exactly.
    GameObject* view = Load(Json::parse(R"({
        "name": "Viewport",
        "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "UIRaycastGraphic"},
                       {"type": "RectMask"}, {"type": "UIScrollRect", "content": "content", "inertia": false}],
        "children": [{"id": "content", "name": "Content",
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                            "sizeDelta": [400, 900]}],
            "children": [{"name": "Row",
                "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                "sizeDelta": [400, 100]}, {"type": "UIImage"}]}]}]})"),
                            &canvas->gameObject());
    // Added after loading because the recorder needs a pointer to this test's log, which the JSON
    // can't carry.
    view->FindDescendant("Row")->AddComponent<Recorder>()->log = &log;
    auto* content = view->FindChild("Content")->GetComponent<RectTransform>();
    EventSystem& events = ui.events();

    // A wobble under the threshold still clicks.
    const glm::vec2 row = Screen({960, 540 + 150 - 50});
    events.PointerDown(0, row);
    // A move of (4, -5) is about 6.4 pixels long.
    events.PointerMove(0, row + glm::vec2(4, -5));
    events.PointerUp(0, row + glm::vec2(4, -5));
    EXPECT_EQ(log.back(), "Row:click:0");

    // A swipe up scrolls the content and does not click.
    log.clear();
    events.PointerDown(0, row);
    // The swipe goes past the threshold in its first step and continues in a second. The content
    // must end at the full 60 from the press point, so the distance used up in crossing the
    // threshold isn't lost.
    events.PointerMove(0, row + glm::vec2(0, -20));
    events.PointerMove(0, row + glm::vec2(0, -60));
    events.PointerUp(0, row + glm::vec2(0, -60));
    // The row saw the press before it became a drag, so it still gets its up. Only the click is
    // withheld.
    EXPECT_EQ(log, (std::vector<std::string>{"Row:down:0", "Row:up:0"}));
    EXPECT_NEAR(content->anchoredPosition().y, 60.0f, 1e-3f);

    // Pulling down past the top stops at the top.
    events.PointerDown(0, row);
    // From 60, a pull of 400 would put the content at -340. It has to end at 0 instead.
    events.PointerMove(0, row + glm::vec2(0, 400));
    events.PointerUp(0, row + glm::vec2(0, 400));
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);

    // With vertical scrolling switched off the same swipe moves nothing.
    view->GetComponent<UIScrollRect>()->SetVertical(false);
    events.PointerDown(0, row);
    events.PointerMove(0, row + glm::vec2(0, -60));
    events.PointerUp(0, row + glm::vec2(0, -60));
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);

    // Rows scrolled out of the viewport are clipped away from touches.
    content->SetAnchoredPosition({0, 150});
    // With the content moved up by 150 the row spans y 740 to 840. The point at 790 is inside the
    // row but above the viewport's edge at 690.
    EXPECT_EQ(events.Raycast(Screen({960, 540 + 150 + 100})), nullptr) << "the row above the viewport is masked";
    // At y 680 the row is gone and the content has no graphic, so the hit falls to the viewport's
    // own raycast graphic.
    EXPECT_EQ(events.Raycast(Screen({960, 540 + 150 - 10})), view);
}

TEST_F(EventSystemTest, PressByNameGoesThroughTheEventSystem)
{
    Canvas* low = MakeCanvas("Low", 0);
    MakeButton(low->gameObject(), "Accept", {0, 0});
    // The result separates two questions: found tells whether the name exists, reached whether the
    // press landed on that object. The log shows that the helper uses pointer 0.
    ui::PressResult pressed = ui::Press(world, "Accept");
    EXPECT_TRUE(pressed.found);
    EXPECT_TRUE(pressed.reached);
    EXPECT_EQ(log.back(), "Accept:click:0");

    // Covered by a popup's overlay, the press lands on the overlay, as a player's would.
    Canvas* high = MakeCanvas("High", 1);
    // The overlay fills the 1920 × 1080 canvas and has no handler. The press must stop there and
    // not go on to the button on the canvas below.
    MakeImage(high->gameObject(), "Overlay", {0, 0}, {1920, 1080});
    log.clear();
    pressed = ui::Press(world, "Accept");
    EXPECT_TRUE(pressed.found);
    EXPECT_FALSE(pressed.reached);
    EXPECT_EQ(pressed.hitName, "Overlay");
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(ui::Press(world, "Missing").found);
}

TEST_F(EventSystemTest, QueriesReportWhatAPlayerSees)
{
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* bar = MakeImage(canvas->gameObject(), "Bar");
    bar->SetSprite("UI/Common/Bar");
    bar->SetFillAmount(0.25f);
    UIText* label = MakeElement(bar->gameObject(), "Label")->gameObject().AddComponent<UIText>();
    label->SetText("<color=#ff0000>12</color> / 40");
    GameObject& object = bar->gameObject();
    EXPECT_TRUE(ui::IsVisible(object));
    EXPECT_EQ(ui::SpriteOf(object), "UI/Common/Bar");
    EXPECT_EQ(ui::FillAmountOf(object), 0.25f);
    // The query is made on the bar although the text sits on its child, and the colour tags are
    // left out of the answer.
    EXPECT_EQ(ui::TextOf(object), "12 / 40");

    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    EXPECT_FALSE(ui::IsVisible(object));
    // Alpha goes back to 1 so that the position alone can hide the bar. 5000 right of the centre
    // is x 5960, far past the screen's 1920.
    group->SetAlpha(1.0f);
    bar->rectTransform()->SetAnchoredPosition({5000, 0});
    EXPECT_FALSE(ui::IsVisible(object)) << "off screen";
}

TEST_F(EventSystemTest, CanvasGroupChangesAreAnnounced)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    int changes = 0;
    // Counts announcements for this group alone, compared by address. The subscription ends with
    // c, which is destroyed before the variables its callback refers to.
    ScopedConnection c =
        ui.canvasGroupChangedEvent().Subscribe([&](CanvasGroup& g) { changes += &g == group ? 1 : 0; });
    group->SetInteractable(false);
    // Repeats the value already set, so it must not be announced. The two counted changes are the
    // first SetInteractable and the alpha.
    group->SetInteractable(false);
    group->SetAlpha(0.5f);
    EXPECT_EQ(changes, 2) << "only real changes";
    group->SetEnabled(false);
    EXPECT_EQ(changes, 3) << "switching a group off changes what is below it";
    // The group has to be on again for its settings, not interactable and alpha 0.5, to apply to
    // Inner below.
    group->SetEnabled(true);
    GameObject& inner = MakeElement(canvas->gameObject(), "Inner")->gameObject();
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
    auto* own = inner.AddComponent<CanvasGroup>();
    // Cut off from its parents, the inner group counts with its own values: interactable and alpha
    // 1. Once joined again the alphas multiply, 0.5 × 1 = 0.5.
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 1.0f);
    own->SetIgnoreParentGroups(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

} // namespace
} // namespace sf::testing
