// Onboarding steps on a small screen: which step a progress call shows and removes as the player's record
// changes, a lifted button that alone takes touches and goes back to exactly its place, the pointer with and
// without its explanation, and steps with nothing to lift that are held back with a warning.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/cutscenes/OnboardingComponents.h"
#include "game/cutscenes/OnboardingPointer.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/ui/UiComponents.h"
#include "tests/support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{
namespace
{

// Holds the component types that the JSON in Build names. It is returned complete, because the
// fixture's GameServices takes the registry while the members are still being built.
TypeRegistry OnboardingRegistry()
{
    TypeRegistry registry;
    RegisterUIComponents(registry);
    RegisterUiComponents(registry);
    RegisterScreenFrameworkComponents(registry);
    RegisterOnboardingComponents(registry);
    return registry;
}

// A screen's UI: a row of three buttons laid out side by side, a banner that takes no press, an empty
// foreground, and the steps' object.
// A step needs a battle count to show, which each test sets on the server's cache.
class OnboardingTest : public ::testing::Test
{
protected:
    OnboardingTest()
    {
        // The size is set before Build lays anything out, so the positions the tests compare all
        // come from one screen size.
        ui.SetScreenSize(glm::vec2(1920, 1080));
        // The explanation test compares the pointer's text with TextDefs, so the texts must be
        // loaded first.
        TextDefs::LoadInfos();
        server = world.CreateObject("ServerController")->AddComponent<ServerController>();
        world.SetService(server);
        SetBattlesComplete(0);
    }
    // Runs before the members are destroyed, so the service is cleared while the world and the
    // server object still exist.
    ~OnboardingTest() override { world.SetService<ServerController>(nullptr); }

    // Puts a whole new record in the cache and does nothing else: the steps react at the next
    // Progress call or TryProgress, not here.
    void SetBattlesComplete(int count)
    {
        auto battles = std::make_shared<BattleSelectServerData>();
        battles->battlesCompleteCount = count;
        server->cachedData().SetUserBattles(battles);
    }

    // Doubled braces are fmt's way to write one literal brace. Count("Equal", 1) gives a JSON
    // array with one requirement whose _equalType is "Equal" and whose count is 1, ready to be
    // placed unquoted in a step.
    static std::string Count(const char* kind, int count)
    {
        return fmt::format(R"([{{"$type": "RequirementBattleCompleteCountInfo", "_equalType": "{}", "count": {}}}])",
                           kind, count);
    }
    // `steps` are the step components' JSON, in order.
    void Build(const std::vector<std::string>& steps)
    {
        // The collection and its steps sit on one object, the steps in the order given, so Step(0)
        // is the first string passed to Build.
        std::string components = R"({"type": "OnboardingBlockerCollection"})";
        for (const std::string& step : steps)
            components += ", " + step;
        const std::string button = R"({"name": "%s", "id": "%s", "components": [{"type": "RectTransform",
            "sizeDelta": [200, 100]}, {"type": "UIImage"}, {"type": "ButtonGenericEmpty"}]})";
        // Fills both the name and the id with the same text, one "%s" at a time until none is
        // found. The search starts from the beginning after each replacement, so a name that
        // itself held "%s" would keep the loop going for ever.
        auto named = [&button](const char* name)
        {
            std::string text = button;
            for (std::size_t at; (at = text.find("%s")) != std::string::npos;)
                text.replace(at, 2, name);
            return text;
        };
        // contentTrans and foregroundTrans refer to the ids "content" and "fg" below, not to
        // object names. The row is as wide as its contents: three buttons of 200 and two gaps of
        // 50 make 700.
        const Json document = Json::parse(R"({"objects": [{"name": "UI", "components": [
            {"type": "RectTransform", "stretch": true}, {"type": "Canvas"}, {"type": "CanvasScaler"},
            {"type": "ScreenBaseUI", "contentTrans": "content", "foregroundTrans": "fg"}],
          "children": [
            {"name": "Content", "id": "content", "components": [{"type": "RectTransform", "stretch": true}],
             "children": [{"name": "Row", "id": "row", "components": [{"type": "RectTransform", "sizeDelta": [700, 100]},
                 {"type": "HorizontalLayoutGroup", "spacing": 50}],
               "children": [)" + named("ButtonA") +
                                          ", " + named("ButtonB") + ", " + named("ButtonC") + R"(]},
              {"name": "Banner", "components": [{"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [0, 300]}, {"type": "UIImage"}]}]},
            {"name": "Foreground", "id": "fg", "components": [{"type": "RectTransform", "stretch": true}]},
            {"name": "Steps", "components": [)" +
                                          components + R"(]}]}]})");
        root = loader.Instantiate(document, "onboarding-test", nullptr, nullptr).at(0);
        // The screen's input gate, open as after its activation.
        root->GetComponent<ScreenBaseUI>()->SetInteractable(true);
        // One frame and a forced canvas update settle the layout, so that a test may read world
        // rectangles straight after Build.
        world.Tick(kFrame);
        ui.ForceUpdateCanvases();
        collection = root->FindDescendant("Steps")->GetComponent<OnboardingBlockerCollection>();
    }
    GameObject* Find(const std::string& name) const { return root->FindDescendant(name); }
    // Uses at(), so an index past the last step throws instead of reading beyond the list.
    OnboardingBlocker* Step(std::size_t index) const { return collection->onboardingThings().at(index); }
    // Returns the answer of the progress call itself, taken before the frame runs. The frame and
    // the canvas update then bring objects and layout up to date for the checks that follow.
    bool Progress()
    {
        const bool shown = collection->TryProgressToNextBlocker();
        world.Tick(kFrame);
        ui.ForceUpdateCanvases();
        return shown;
    }
    // Aims a touch at the named object and tells whether it arrives there; something lying over
    // the object makes this false. Nothing is pressed. The object must exist, since the result of
    // Find is dereferenced.
    bool Reaches(const std::string& name) { return ui::AimAt(*Find(name)).reached; }

    static constexpr float kFrame = 1.0f / 30.0f;
    // The declaration order matters: services is built from world, catalog and registry, and so
    // must come after them and be destroyed before them. ui and loader are references into
    // services and need it built first.
    World world;
    AssetCatalog catalog{AssetCatalog::FindDefaultRoot()};
    TypeRegistry registry = OnboardingRegistry();
    GameServices services{world, catalog, registry, 3, eGameDefinitions::None};
    UISystem& ui = services.ui();
    DocumentLoader& loader = services.documents();
    ServerController* server = nullptr;
    GameObject* root = nullptr;
    OnboardingBlockerCollection* collection = nullptr;
};

// requirements goes in unquoted because it is already a JSON array, as Count makes it. An empty
// textId is a step without an explanation.
std::string PlainStep(const std::string& requirements, const std::string& textId = "")
{
    return fmt::format(R"({{"type": "OnboardingBlocker", "_activateRequirementInfos": {}, "_textId": "{}",
        "_pointerAssetReference": "Screens/Templates/OnboardingPointerUp"}})",
                       requirements, textId);
}

// isolate is a path of names below the UI root, such as "Content/Row/ButtonB". The offset of -30
// in y is the one the pointer test adds to the button's position.
std::string ButtonStep(const std::string& requirements, const std::string& isolate, const std::string& textId = "")
{
    return fmt::format(R"({{"type": "OnboardingBlockerButton", "_activateRequirementInfos": {}, "_textId": "{}",
        "_pointerAssetReference": "Screens/Templates/OnboardingPointerUp", "_pointerPositionOffset": [0, -30],
        "_isolateTransformPath": "{}"}})",
                       requirements, textId, isolate);
}

TEST_F(OnboardingTest, EachProgressCallRemovesWhatShowsAndShowsTheFirstNewStepWhoseRequirementsHold)
{
    // Step 0 wants exactly one battle, step 1 any, step 2 fewer than five.
    Build({PlainStep(Count("Equal", 1)), PlainStep(Count("GreaterThan", 0)), PlainStep(Count("LessThan", 5))});
    // One progress call: the battle count set before it, its expected answer, and the state of the
    // three steps after it. The rows build on each other, since a removed step stays removed, so
    // they can't be reordered.
    struct Call
    {
        int battles;
        bool shows;
        std::vector<bool> showing;
        std::vector<bool> removed;
    };
    // The rows fit a walk in step order that ends at the first step it shows. Steps behind that
    // one are left alone, which is why step 2 stays up through calls 1 and 2. With 9 battles steps
    // 0 and 2 don't hold and step 1 has had its turn, so nothing ends the walk and step 2 goes
    // too.
    const std::vector<Call> calls = {
        {0, true, {false, false, true}, {false, false, false}}, // only step 2 holds
        {1, true, {true, false, true}, {false, false, false}},  // all hold: the first shows, a later one survives
        {1, true, {false, true, true}, {true, false, false}},   // step 0 goes and step 1 shows in the same call
        {9, false, {false, false, false}, {true, true, true}},  // removed although step 1 still holds
        {1, false, {false, false, false}, {true, true, true}},  // every step has had its turn
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        const Call& call = calls[i];
        SetBattlesComplete(call.battles);
        EXPECT_EQ(Progress(), call.shows) << "call " << i;
        // Counts the steps expected to show, to be compared with the holders really found under
        // the foreground.
        int holders = 0;
        for (std::size_t s = 0; s < 3; ++s)
        {
            EXPECT_EQ(Step(s)->isShowing(), call.showing[s]) << "call " << i << ", step " << s;
            EXPECT_EQ(Step(s)->isRemoved(), call.removed[s]) << "call " << i << ", step " << s;
            holders += call.showing[s] ? 1 : 0;
        }
        const GameObject* foreground = Find("Foreground");
        // A holder whose destruction has been requested may still be among the children, so it is
        // left out of the count.
        int shownHolders = 0;
        for (std::size_t c = 0; c < foreground->childCount(); ++c)
            shownHolders +=
                foreground->child(c)->name() == "OnboardingHolder" && !foreground->child(c)->isDestroyRequested();
        EXPECT_EQ(shownHolders, holders) << "a holder for each step shown, call " << i;
    }
}

TEST_F(OnboardingTest, AShownStepWhoseRequirementsNoLongerHoldGoesAtTheNextCall)
{
    // No battle count meets both requirements, so the second step can show only after the record
    // has changed.
    Build({PlainStep(Count("Equal", 1)), PlainStep(Count("Equal", 2))});
    SetBattlesComplete(1);
    ASSERT_TRUE(Progress());
    EXPECT_FALSE(Reaches("ButtonA")) << "a plain step blocks the whole screen";
    SetBattlesComplete(2);
    EXPECT_TRUE(Progress()) << "the first goes and the second shows";
    EXPECT_TRUE(Step(0)->isRemoved());
    // Comparing the whole list also proves that the removed step has left it.
    EXPECT_EQ(collection->GetActiveBlockers(), std::vector<OnboardingBlocker*>{Step(1)});
}

TEST_F(OnboardingTest, TheLiftedButtonAloneTakesTouchesAndItsPressPutsItBackExactlyWhereItWas)
{
    Build({ButtonStep(Count("Equal", 1), "Content/Row/ButtonB", "BattleButtonExplanation")});
    GameObject* b = Find("ButtonB");
    auto* rect = b->GetComponent<RectTransform>();
    GameObject* row = Find("Row");
    // The rectangle, anchors, size and index are read before the step shows, because lifting gives
    // the button another parent and may change them.
    const UIRect before = rect->worldRect();
    const glm::vec2 anchored = rect->anchoredPosition();
    const glm::vec2 anchorMin = rect->anchorMin();
    const glm::vec2 size = rect->sizeDelta();
    const std::size_t index = b->siblingIndex();
    int clicks = 0;
    // The connection is kept in a local variable that lasts for the whole test, so it counts the
    // press on the lifted button and the later one in the row.
    const ScopedConnection counted = b->GetComponent<ButtonGenericEmpty>()->AddListener([&] { ++clicks; });

    SetBattlesComplete(1);
    ASSERT_TRUE(Progress());
    auto* step = dynamic_cast<OnboardingBlockerButton*>(Step(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(b->parent(), &step->holderTransform()->gameObject());
    GameObject* stand = row->child(index);
    EXPECT_EQ(stand->name(), "OnboardingIsolateReplacement") << "the stand-in takes its place in the row";
    EXPECT_EQ(stand->GetComponent<RectTransform>()->worldRect().min, before.min);
    // ButtonC's left edge must still be ButtonB's old right edge plus the spacing of 50.
    EXPECT_EQ(Find("ButtonC")->GetComponent<RectTransform>()->worldRect().min.x, before.max.x + 50.0f)
        << "the row keeps its gap";
    // A small tolerance is allowed because the same place on screen is now worked out under a
    // different parent.
    EXPECT_NEAR(rect->worldRect().min.x, before.min.x, 0.01f) << "lifted in place";
    EXPECT_NEAR(rect->worldRect().min.y, before.min.y, 0.01f);
    EXPECT_FALSE(Reaches("ButtonA"));
    EXPECT_FALSE(Reaches("ButtonC"));
    // An assertion, since the press below would prove nothing if the button could not be touched.
    ASSERT_TRUE(Reaches("ButtonB"));

    ui::PressElement(*b);
    world.Tick(kFrame);
    EXPECT_EQ(clicks, 1) << "the press still does what the button does";
    EXPECT_TRUE(step->isRemoved());
    EXPECT_EQ(b->parent(), row);
    EXPECT_EQ(b->siblingIndex(), index);
    // Compared exactly, unlike the lifted position: anchors, offset and size must return as the
    // values they had, so that repeated lifting could not make the button drift.
    EXPECT_EQ(rect->anchoredPosition(), anchored);
    EXPECT_EQ(rect->anchorMin(), anchorMin);
    EXPECT_EQ(rect->sizeDelta(), size);
    EXPECT_EQ(Find("OnboardingIsolateReplacement"), nullptr);
    EXPECT_EQ(Find("OnboardingHolder"), nullptr) << "the holder went, the button did not go with it";
    EXPECT_TRUE(Reaches("ButtonA"));
    ASSERT_TRUE(Reaches("ButtonB"));
    // The second press shows that the button's own listener outlived the step and that it still
    // fires once for each press.
    ui::PressElement(*b);
    world.Tick(kFrame);
    EXPECT_EQ(clicks, 2) << "pressed in its row again";
}

TEST_F(OnboardingTest, ThePointerStandsByTheLiftedButtonAndShowsItsExplanationOnlyWhenItHasOne)
{
    // Both steps hold at one battle, so the first Progress shows step 0 and the second replaces it
    // with step 1, which has no text id.
    Build({ButtonStep(Count("Equal", 1), "Content/Row/ButtonA", "BattleButtonExplanation"),
           ButtonStep(Count("Equal", 1), "Content/Row/ButtonC")});
    SetBattlesComplete(1);
    ASSERT_TRUE(Progress());
    OnboardingPointer* pointer = Step(0)->pointer();
    ASSERT_NE(pointer, nullptr);
    const RectTransform* a = Find("ButtonA")->GetComponent<RectTransform>();
    // A button at (x, y) puts the pointer at (x, y - 30). Anchored positions can be compared only
    // between equal anchors, which the next check makes sure of.
    EXPECT_EQ(pointer->rectTransform()->anchoredPosition(), a->anchoredPosition() + glm::vec2(0, -30));
    EXPECT_EQ(pointer->rectTransform()->anchorMin(), a->anchorMin());
    ASSERT_TRUE(pointer->descriptionBoxTrans()->gameObject().activeInHierarchy());
    EXPECT_EQ(pointer->descriptionText()->text(),
              TextDefs::GetText(eTextType::General, eTextGeneral::Onboarding, "BattleButtonExplanation"));
    EXPECT_TRUE(Reaches("ButtonA")) << "the hand over the button does not catch its press";

    // The hand swings up its 70 units and back, without end.
    const float rest = pointer->pointerTrans()->anchoredPosition().y;
    // Thirty frames of 1/30 s sample one second of the swing; the highest point seen is kept
    // because the turn may fall on any of them.
    float highest = rest;
    for (int i = 0; i < 30; ++i)
    {
        world.Tick(kFrame);
        highest = std::max(highest, pointer->pointerTrans()->anchoredPosition().y);
    }
    // One unit of slack, as the top of the swing may lie between two frames.
    EXPECT_NEAR(highest, rest + OnboardingPointer::kPointerDistance, 1.0f);
    // Ten more frames make forty, about 1.33 s since the rest position was read. By then the hand
    // must be within 15 of its 70 units from where it began.
    for (int i = 0; i < 10; ++i)
        world.Tick(kFrame);
    EXPECT_NEAR(pointer->pointerTrans()->anchoredPosition().y, rest, 15.0f) << "and back";

    // The requirements still hold, yet step 0 goes: having been shown, it gives way at the next
    // call.
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Step(0)->pointer(), nullptr) << "released with its step";
    ASSERT_NE(Step(1)->pointer(), nullptr);
    // Only the explanation box is hidden; the hand itself must still be active.
    EXPECT_FALSE(Step(1)->pointer()->descriptionBoxTrans()->gameObject().activeInHierarchy())
        << "no text id, no explanation box";
    EXPECT_TRUE(Step(1)->pointer()->pointerTrans()->gameObject().activeInHierarchy());
}

TEST_F(OnboardingTest, AStepWithNothingToLiftIsNotShownAndSaysWhy)
{
    // Three ways to have nothing to lift: a hidden button, a path that leads nowhere, and a banner
    // with an image but no button. The plain step wants two battles, so it stays out of the way at
    // one.
    Build({ButtonStep(Count("Equal", 1), "Content/Row/ButtonB"), ButtonStep(Count("Equal", 1), "Content/Row/Missing"),
           ButtonStep(Count("Equal", 1), "Content/Banner"), PlainStep(Count("Equal", 2))});
    SetBattlesComplete(1);
    Find("ButtonB")->SetActive(false);
    struct HeldBack
    {
        std::size_t step;
        const char* why;
    };
    for (const HeldBack& held :
         {HeldBack{0, "is hidden"}, HeldBack{1, "has no element to lift"}, HeldBack{2, "has no button"}})
    {
        // A new capture for each step, so that a warning from an earlier one can't satisfy this
        // check.
        LogCapture log;
        // The step is called directly and not through the collection, which ties the refusal and
        // its warning to this one step.
        EXPECT_FALSE(Step(held.step)->TryProgress()) << held.why;
        // Staying untriggered is what allows another try later; a step marked as triggered here
        // would have lost its turn.
        EXPECT_FALSE(Step(held.step)->isTriggered()) << held.why;
        EXPECT_TRUE(log.Contains(eLogEntryType::Warning, held.why)) << held.why;
    }
    EXPECT_EQ(Find("OnboardingHolder"), nullptr) << "nothing covers the screen";
    EXPECT_TRUE(Reaches("ButtonA"));

    // The step waits untriggered: once its button shows, the next call shows it.
    Find("ButtonB")->SetActive(true);
    world.Tick(kFrame);
    EXPECT_TRUE(Progress());
    EXPECT_TRUE(Step(0)->isShowing());
}

TEST_F(OnboardingTest, AScreenThatGoesWhileAStepShowsTakesItsHolderAndListenerAlong)
{
    Build({ButtonStep(Count("Equal", 1), "Content/Row/ButtonB")});
    SetBattlesComplete(1);
    ASSERT_TRUE(Progress());
    // Taken while the button is lifted and used after the steps are gone, so it also relies on the
    // button surviving the holder's destruction.
    ButtonGenericEmpty* button = Find("ButtonB")->GetComponent<ButtonGenericEmpty>();
    // Destroys the steps' object alone. The row and the foreground stay, so the test can see what
    // the step puts back and takes away.
    Find("Steps")->Destroy();
    world.Tick(kFrame);
    EXPECT_EQ(Find("OnboardingHolder"), nullptr);
    EXPECT_EQ(Find("ButtonB")->parent(), Find("Row")) << "back in its row";
    ui::PressElement(button->gameObject());
    world.Tick(kFrame); // a listener into the destroyed step would run here
    EXPECT_TRUE(Reaches("ButtonA"));
}

} // namespace
} // namespace sf::testing
