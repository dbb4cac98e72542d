/*
 * Loads UI widgets from small JSON documents into a World and checks how they look and react. The
 * fixture owns the world, the tween manager, the UI system and one full-screen canvas; tests add
 * widgets under it, send pointer events or call widget methods, and tick frames to let tweens and
 * tasks run. With the default step of 0.1 s, ten frames make one second, and most expected values
 * follow from that. The last test needs no world and checks camera field of view arithmetic alone.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "engine/ui/UIText.h"
#include "game/audio/UISounds.h"
#include "game/content/RandomSource.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/ColorOverlayUI.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/IconSpewUI.h"
#include "game/ui/NumberTextUI.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIRaritySpriteSetter.h"
#include "game/ui/UiComponents.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace sf::testing
{
namespace
{

// A canvas on a 1920 × 1080 screen; widgets are built from documents as content builds them.
class WidgetTest : public ::testing::Test
{
protected:
    WidgetTest()
    {
        ui.SetScreenSize(glm::vec2(1920, 1080));
        // Both registrations come before the first Load(), because the loader looks up component
        // types by name in this registry.
        RegisterUIComponents(registry);
        RegisterUiComponents(registry);
        canvas = Load(Json::parse(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                      {"type": "CanvasScaler"}, {"type": "CanvasGroup"}]})"),
                      nullptr);
        // The event is reached through a static function and the handler holds this fixture, so
        // the connection is kept in a member that ends with it. Other sounds and play modes are
        // not counted.
        sounds = UISounds::sfxRequestedEvent().Subscribe(
            [this](eAudioSfxName name, eAudioSfxPlayMode mode)
            {
                if (name == eAudioSfxName::GenericButtonSfx && mode == eAudioSfxPlayMode::PlayOnce)
                    ++buttonSounds;
            });
        Frames(1);
    }
    GameObject* Load(const Json& object, GameObject* parent)
    {
        // Wraps the object in a document with a single entry and returns what was made from it;
        // at(0) throws if nothing was.
        return loader.Instantiate(Json{{"objects", Json::array({object})}}, "test", nullptr, parent).at(0);
    }
    void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }
    // The extra text lands inside the ButtonGenericImage component, after its last property, so it
    // has to start with a comma, as in `, "isReactiveWhenInactive": true`.
    ButtonGenericImage* Button(const std::string& extra = "")
    {
        GameObject* object = Load(Json::parse(R"({"name": "Button", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage", "sprite": "UI/Default"},
            {"type": "ButtonGenericImage", "backgroundSpritePressed": "UI/Pressed", "backgroundSpriteInactive": "UI/Off",
             "backgroundSpriteAltDefaults": ["UI/AltA", "UI/AltB"])" +
                                              extra + "}]}"),
                                  canvas);
        auto* button = object->GetComponent<ButtonGenericImage>();
        // Each button gets a new counter. The listener holds its own share of it, so it stays
        // valid when a later call replaces the member.
        clicks = std::make_shared<int>(0);
        connection = button->AddListener([c = clicks] { ++*c; });
        return button;
    }
    // Finds the button by name, so a test should have just one object called Button when it taps.
    void Tap() { ui::Press(world, "Button"); }

    // The tweens, the UI system and the loader refer to the world, so it is declared first and
    // destroyed last.
    World world;
    TweenManager tweens{world};
    UISystem ui{world, nullptr};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader loader{world, registry, catalog};
    GameObject* canvas = nullptr;
    ScopedConnection sounds;
    ScopedConnection connection;
    std::shared_ptr<int> clicks;
    int buttonSounds = 0;
};

TEST_F(WidgetTest, ButtonPressesScaleDownClicksAndHonoursTheScreensInputGate)
{
    ButtonGenericImage* button = Button();
    EventSystem& events = ui.events();
    const glm::vec2 centre = *ui::ScreenCenterOf(button->gameObject());
    events.PointerDown(0, centre);
    EXPECT_EQ(button->state(), ButtonGenericEmpty::eButtonState::Pressed);
    // No frame has run since the press, so the scale and the sprite are changed at once, not
    // tweened.
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.93f);
    EXPECT_EQ(button->currentSprite(), "UI/Pressed");
    events.PointerUp(0, centre);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    EXPECT_EQ(button->currentSprite(), "UI/Default");
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(buttonSounds, 1);

    // A screen's DisableInput: the canvas group above says no, and the button neither scales nor clicks.
    canvas->GetComponent<CanvasGroup>()->SetInteractable(false);
    events.PointerDown(0, centre);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    events.PointerUp(0, centre);
    EXPECT_EQ(*clicks, 1);
    canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
    Tap();
    EXPECT_EQ(*clicks, 2) << "re-enabled input reacts again";

    // A secondary mouse button does not click.
    events.PointerDown(0, centre, 1);
    events.PointerUp(0, centre);
    EXPECT_EQ(*clicks, 2);
}

TEST_F(WidgetTest, InactiveButtonsIgnoreTouchesUnlessReactiveAndShowTheirLooks)
{
    struct Case
    {
        bool reactive;
        int clicks;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}})
    {
        // The same steps run twice and only the reactive flag differs: the tap on an inactive
        // button gives 0 clicks without it and 1 with it.
        ButtonGenericImage* button = Button(c.reactive ? R"(, "isReactiveWhenInactive": true)" : "");
        button->SetActive(false);
        EXPECT_EQ(button->currentSprite(), "UI/Off");
        Tap();
        EXPECT_EQ(*clicks, c.clicks) << c.reactive;
        EXPECT_EQ(button->currentSprite(), "UI/Off") << "pressing an inactive button keeps the inactive look";
        button->SetActive(true);
        EXPECT_EQ(button->currentSprite(), "UI/Default");
        // The old button must be gone before the next round, since Tap() goes by name.
        button->gameObject().Destroy();
        Frames(1);
    }
}

TEST_F(WidgetTest, AlternativeDefaultLooksAndLoading)
{
    ButtonGenericImage* button = Button();
    // The index counts from zero, so 1 picks AltB, the second entry; -1 further down goes back to
    // the plain default sprite.
    button->SetAltDefaultSpriteIndex(1);
    EXPECT_EQ(button->currentSprite(), "UI/AltB");
    button->SetStatePressed();
    button->SetActive(true);
    EXPECT_EQ(button->currentSprite(), "UI/Pressed") << "SetActive(true) while pressed shows the pressed look";
    button->SetStateDefault();
    EXPECT_EQ(button->currentSprite(), "UI/AltB");
    button->SetAltDefaultSpriteIndex(-1);
    EXPECT_EQ(button->currentSprite(), "UI/Default");

    // The loading object is given by the child's id, "spinner", while FindChild() below looks for
    // its name, "Spinner".
    GameObject* object = Load(Json::parse(R"({"name": "Caption Button", "components": [
        {"type": "RectTransform"}, {"type": "UIImage"}, {"type": "ButtonGenericImageAndText", "loadingObj": "spinner"}],
        "children": [{"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "UIText", "text": "Go"}]},
                     {"id": "spinner", "name": "Spinner", "components": [{"type": "RectTransform"}]}]})"),
                              canvas);
    auto* captioned = object->GetComponent<ButtonGenericImageAndText>();
    EXPECT_FALSE(object->FindChild("Spinner")->activeSelf()) << "hidden at creation";
    captioned->SetText("Upgrade");
    EXPECT_EQ(captioned->text(), "Upgrade");
    captioned->SetLoadingActive(true);
    EXPECT_TRUE(object->FindChild("Spinner")->activeSelf());
    EXPECT_FALSE(object->FindChild("Caption")->activeSelf()) << "the caption hides while loading";
}

TEST_F(WidgetTest, JumpTweenBouncesAndStopsWithTheButton)
{
    ButtonGenericImage* button = Button();
    const float y = button->transform().localPosition().y;
    button->PlayJumpTween(20.0f);
    float highest = y;
    // Starts far above the expected peak of y + 20, so the first sample taken replaces it.
    float lowestAfterPeak = y + 100.0f;
    // Twenty frames make two seconds: the rise takes the first ten and the fall the other ten. The
    // low point is tracked only from the tenth on, because the start of the rise is just as low as
    // the landing.
    for (int i = 0; i < 20; ++i)
    {
        Frames(1);
        const float now = button->transform().localPosition().y;
        highest = std::max(highest, now);
        if (i >= 10)
            lowestAfterPeak = std::min(lowestAfterPeak, now);
    }
    EXPECT_NEAR(highest, y + 20.0f, 1e-3f) << "up by the amount in a second";
    EXPECT_NEAR(lowestAfterPeak, y, 1e-3f) << "and back down the next";
    button->gameObject().Destroy();
    Frames(1);
    // The count covers the whole manager, so zero means that no tween of the destroyed button is
    // left.
    EXPECT_EQ(tweens.activeCount(), 0u);
}

class FillBarTest : public WidgetTest
{
protected:
    // The type is spliced into the component's JSON and the children follow the fill image in the
    // same array, so a non-empty children text starts with a comma. T must fit the component named
    // by type, because the result is returned unchecked.
    template <typename T> T* Bar(const std::string& type, const std::string& children = "")
    {
        GameObject* object = Load(Json::parse(R"({"name": "Bar", "components": [{"type": "RectTransform"},
            {")" + std::string("type\": \"") + type +
                                              R"(", "fillImage": "fill", "fullSprite": "UI/Full"}],
            "children": [{"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"},
                {"type": "UIImage", "sprite": "UI/Level", "imageType": "Filled"}]})" +
                                              children + "]}"),
                                  canvas);
        return object->GetComponent<T>();
    }
};

TEST_F(FillBarTest, FractionsAndTheFullSprite)
{
    struct Case
    {
        float value;
        float max;
        float fraction;
        const char* sprite;
    };
    // The fraction is value over max, as 5 / 10 gives 0.5, and the full sprite appears at 1. A max
    // of zero or less counts as full: for 3 and -4 a plain division would give -0.75.
    const Case cases[] = {
        {5, 10, 0.5f, "UI/Level"}, {10, 10, 1.0f, "UI/Full"},
        {0, 10, 0.0f, "UI/Level"}, {3, 0, 1.0f, "UI/Full"}, // nothing left to earn: a full bar, never NaN
        {3, -4, 1.0f, "UI/Full"},
    };
    auto* bar = Bar<FillBarUI>("FillBarUI");
    for (const Case& c : cases)
    {
        bar->SetFill(c.value, c.max);
        EXPECT_FLOAT_EQ(bar->fillFraction(), c.fraction) << c.value << "/" << c.max;
        EXPECT_EQ(bar->fillImage()->sprite(), c.sprite) << c.value << "/" << c.max;
    }
    bar->SetFill(2, 10);
    bar->SetFill(6);
    EXPECT_FLOAT_EQ(bar->fillFraction(), 0.6f) << "the one-argument form keeps the maximum";
    // The bar stands at 0.6 here, so the full sprite can only come from the forced setting.
    bar->SetForceFullSprite(true);
    EXPECT_EQ(bar->fillImage()->sprite(), "UI/Full");
}

TEST_F(FillBarTest, TweenedFillsRunAtTheirSpeedOnUnscaledTimeAndCallBack)
{
    auto* bar = Bar<FillBarUI>("FillBarUI");
    bar->SetFill(0, 10);
    int done = 0;
    // With scaled time stopped, movement can only come from unscaled time.
    world.time().timeScale = 0.0f;
    bar->TweenFill(10, 10, 0.5f, [&] { ++done; }); // half a bar a second: two seconds
    // One second at half a bar a second brings the bar to about 0.5, so the limits below leave
    // wide room on both sides.
    Frames(10);
    EXPECT_GT(bar->fillFraction(), 0.2f);
    EXPECT_LT(bar->fillFraction(), 0.8f);
    EXPECT_EQ(done, 0);
    bar->TweenFill(2, 0, 1.0f, [&] { ++done; }); // a second tween stops the first without completing it
    // A max of 0 makes the target a full bar. About half a bar is left at one bar a second, so 1.5
    // s is ample. The count of 1 comes from this tween alone, as the first was dropped without its
    // callback.
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(bar->fillFraction(), 1.0f);
    EXPECT_EQ(bar->fillImage()->sprite(), "UI/Full");

    world.time().timeScale = 1.0f;
    bar->SetFill(0, 10);
    // The 0.3 is a duration, not a speed: the bar is full after four frames, or 0.4 s. The
    // callback is due at 0.3 + 0.5 = 0.8 s, so it is still missing then and has come after six
    // more frames, at 1.0 s.
    bar->TweenMaxFill(0.3f, [&] { ++done; });
    Frames(4);
    EXPECT_FLOAT_EQ(bar->fillFraction(), 1.0f);
    EXPECT_EQ(done, 1) << "the call back waits half a second after the fill";
    Frames(6);
    EXPECT_EQ(done, 2);
}

TEST_F(FillBarTest, BarsWithANumberOrATextShowTheValue)
{
    auto* numbered = Bar<FillBarWithNumberUI>("FillBarWithNumberUI", R"(, {"name": "Number", "components": [
        {"type": "RectTransform"}, {"type": "UIText"}, {"type": "NumberTextUI", "textWrapper": "x{0}"}]})");
    // The number is rounded, not cut off: 6.6 shows as 7, and the wrapper puts the x before it.
    numbered->SetFill(6.6f, 10);
    auto* number = numbered->gameObject().GetComponentInChildren<NumberTextUI>();
    EXPECT_EQ(number->text(), "x7");
    numbered->TweenFill(20, 40, 1.0f); // the speed doubles as the number's duration
    // At 1.1 s the number's one second is over, so it shows the target.
    Frames(11);
    EXPECT_EQ(number->text(), "x20");

    auto* texted = Bar<FillBarWithTextUI>(
        "FillBarWithTextUI", R"(, {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "UIText"}]})");
    auto* text = texted->gameObject().GetComponentInChildren<UIText>();
    texted->SetFill(3, 8);
    EXPECT_EQ(text->text(), "3 / 8");
    texted->SetOverrideText("MAX");
    // The bar is changed after the override is set, which shows that the override outlasts later
    // fills.
    texted->SetFill(8, 8);
    EXPECT_EQ(text->text(), "MAX");
    texted->SetOverrideText("");
    texted->TweenFill(4, 8, 1.0f);
    EXPECT_EQ(text->text(), "4 / 8") << "written at once, not tweened";
}

TEST_F(WidgetTest, NumbersCountThroughEveryValueAndCurrencyTakesHalfASecond)
{
    GameObject* object =
        Load(Json::parse(R"({"name": "Gold", "components": [{"type": "RectTransform"}, {"type": "CurrencyUI"}],
        "children": [{"name": "Number", "components": [{"type": "RectTransform"}, {"type": "UIText"}, {"type": "NumberTextUI"}]}]})"),
             canvas);
    auto* currency = object->GetComponent<CurrencyUI>();
    auto* number = currency->number();
    currency->SetAmount(100);
    EXPECT_EQ(number->text(), "100");
    // A set keeps each value once however many frames show it. Counting from 100 to 105 passes
    // through six values at most, so at least five of them must be caught, 103 included.
    std::set<int> seen;
    currency->TweenAmount(105);
    for (int i = 0; i < 20; ++i)
    {
        Frames(1, 0.02f);
        seen.insert(number->value());
    }
    EXPECT_EQ(number->value(), 105);
    EXPECT_GE(seen.size(), 5u) << "intermediate values show on the way";
    EXPECT_TRUE(seen.count(103));
    // The wrapper applies to the value already shown, with no new amount needed.
    number->SetTextWrapper("{0} gold");
    EXPECT_EQ(number->text(), "105 gold");
}

TEST_F(WidgetTest, IconSpewCountsItsIconsAndHitsTheTargetOnce)
{
    struct Case
    {
        float amount;
        float multiplier;
        int expected;
    };
    // The count is amount times multiplier, rounded down and held between 1 and 10: 7 × 0.5 = 3.5
    // gives 3, 0 is raised to 1 and 250 is cut to 10.
    const Case cases[] = {{3, 1, 3}, {0, 1, 1}, {250, 1, 10}, {7, 0.5f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(IconSpewUI::IconCount(c.amount, c.multiplier, 1, 10), c.expected) << c.amount;

    // A fixed seed makes the random part of the icons' flight the same on each run.
    RandomSource::Seed(7);
    GameObject* object =
        Load(Json::parse(R"({"name": "Spew", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]},
        {"type": "IconSpewUI", "iconSprite": "UI/Coin", "iconParentTransform": "layer", "targetTransform": "target"}],
        "children": [{"id": "layer", "name": "Layer", "components": [{"type": "RectTransform"}]},
                     {"id": "target", "name": "Target", "components": [{"type": "RectTransform", "anchoredPosition": [800, 450]}]}]})"),
             canvas);
    auto* spew = object->GetComponent<IconSpewUI>();
    int hits = 0;
    float hitAt = -1.0f;
    ScopedConnection c = spew->targetHitEvent().Subscribe(
        [&]
        {
            ++hits;
            hitAt = static_cast<float>(world.time().time);
        });
    // Lays out the rectangles first, so that the spew starts with up-to-date positions.
    ui.ForceUpdateCanvases();
    const double start = world.time().time;
    // Icons are due at 0, 0.06 and 0.12 s. With frames of 0.05 s that gives one at 0.05, two at
    // 0.10 and three at 0.20 s.
    spew->Spew(3, {960, 540}, 2.0f);
    EXPECT_EQ(spew->liveIconCount(), 1u) << "the first at once";
    Frames(1, 0.05f);
    EXPECT_EQ(spew->liveIconCount(), 1u);
    Frames(1, 0.05f);
    EXPECT_EQ(spew->liveIconCount(), 2u) << "one every 0.06 s";
    Frames(2, 0.05f);
    EXPECT_EQ(spew->liveIconCount(), 3u);
    // Three more seconds outlast the flight of the last icon, which starts at 0.12 s and takes 2
    // s.
    for (int i = 0; i < 60; ++i)
        Frames(1, 0.05f);
    // Three icons fly but the event is raised once, for the first arrival. That is due at 0.95 × 2
    // = 1.9 s, and the tolerance of 0.15 s allows for three frames.
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(hitAt - start, 0.95f * 2.0f, 0.15f) << "the first icon arrives at 0.95 of the duration";
    EXPECT_EQ(spew->liveIconCount(), 0u);
    Frames(1);
    EXPECT_EQ(object->FindChild("Layer")->childCount(), 0u) << "icons are gone";
}

TEST_F(WidgetTest, TheIconBurstThrowsEachIconExactlyTheRadiusAway)
{
    GameObject* object =
        Load(Json::parse(R"({"name": "Spew", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]},
        {"type": "IconSpewUI", "iconSprite": "UI/Coin", "iconParentTransform": "layer", "targetTransform": "layer"}],
        "children": [{"id": "layer", "name": "Layer", "components": [{"type": "RectTransform"}]}]})"),
             canvas);
    auto* spew = object->GetComponent<IconSpewUI>();
    ui.ForceUpdateCanvases();
    spew->Spew(1, {200, 200}, 10.0f);
    // After 1.1 s the burst is over, while the duration of 10 s keeps the icon on the layer to be
    // measured.
    Frames(11, 0.1f); // the burst move takes 0.1 × 10 s
    const glm::vec2 at = object->FindChild("Layer")->child(0)->GetComponent<RectTransform>()->position();
    // The document sets no radius, so 50 is the component's own default. Only the distance is
    // checked, not the direction.
    EXPECT_NEAR(glm::length(at - glm::vec2(200, 200)), 50.0f, 1e-2f);
}

TEST_F(WidgetTest, RarityOutsideTheSpriteListIsReportedAndChangesNothing)
{
    GameObject* object = Load(Json::parse(R"({"name": "Card", "components": [{"type": "RectTransform"},
        {"type": "UIImage", "sprite": "UI/Plain"},
        {"type": "UIRaritySpriteSetter", "rarityBackgroundSprites": ["UI/Common", "UI/Rare", "UI/Epic"]}]})"),
                              canvas);
    auto* setter = object->GetComponent<UIRaritySpriteSetter>();
    auto* image = object->GetComponent<UIImage>();
    // Rarity counts from 1, so 2 picks the second sprite, UI/Rare. With three sprites the valid
    // range is 1 to 3, and the loop tries 0 and 4 just outside it as well as a negative value.
    setter->SetRarity(2);
    EXPECT_EQ(image->sprite(), "UI/Rare");
    for (int bad : {0, 4, -1})
    {
        // A new capture for each value, so a warning from an earlier round cannot satisfy the
        // check.
        LogCapture log;
        setter->SetRarity(bad);
        EXPECT_EQ(image->sprite(), "UI/Rare") << bad;
        EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "no sprite for rarity")) << bad;
    }
}

TEST_F(WidgetTest, TheOverlayFillsItsParentCatchesTouchesAndCompletesOnKill)
{
    GameObject* object = world.CreateObject("FadeOverlay", canvas);
    // The rectangle gets no size or anchors here; the stretch to the full 1920 × 1080 canvas has
    // to come from the overlay.
    object->AddComponent<RectTransform>();
    auto* overlay = object->AddComponent<ColorOverlayUI>();
    overlay->SetColor({0, 0, 0, 1});
    ui.ForceUpdateCanvases();
    EXPECT_EQ(object->GetComponent<RectTransform>()->worldRect(), (UIRect{{0, 0}, {1920, 1080}}));
    EXPECT_EQ(ui.events().Raycast({10, 10}), object);

    // An empty component whose only use is to own the task below.
    struct Runner : Component
    {
    };
    auto* runner = world.CreateObject("Runner")->AddComponent<Runner>();
    bool finished = false;
    // The overlay and the flag are passed as parameters, not captured. The lambda object is gone
    // after this statement, and a coroutine that resumed later would read its captures from freed
    // storage, whereas parameters are kept in the coroutine's frame.
    runner->StartTask(
        [](ColorOverlayUI& o, bool& done) -> Task<>
        {
            co_await o.AlphaTransition(0.0f, 0.3f, 2.0f);
            done = true;
        }(*overlay, finished),
        "fade");
    // After 0.05 s of a 2 s fade the alpha is barely above 0, so reaching 0.3 below can only be
    // the work of KillTweens().
    Frames(1, 0.05f);
    EXPECT_GT(overlay->alpha(), 0.0f);
    overlay->KillTweens();
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.3f) << "killing completes the fade";
    // The waiting task is resumed by a frame, so the flag is checked after one more tick.
    Frames(1);
    EXPECT_TRUE(finished);
}

TEST(FixedHorizontalFovTest, VerticalFieldOfViewKeepsTheHorizontalOne)
{
    struct Case
    {
        float horizontal;
        glm::vec2 screen;
        float vertical;
    };
    // The vertical angle is 2·atan(tan(horizontal / 2) × height / width). For 90 degrees on 2400 ×
    // 1080 that is 2·atan(1 × 0.45) = 48.46, and a square screen keeps the angle as it is.
    const Case cases[] = {{90, {2400, 1080}, 48.46f}, {90, {1080, 1080}, 90.0f}, {60, {1920, 1080}, 35.98f}};
    for (const Case& c : cases)
        EXPECT_NEAR(*VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(c.horizontal, c.screen), c.vertical,
                    0.01f)
            << c.screen.x;
    // A width of zero has no usable ratio, so the result is empty; callers must test it before
    // they dereference it.
    EXPECT_FALSE(VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(90, {0, 1080})) << "minimised: no update";

    // The battle map's camera: the 16:9 view's width on a tablet, its height on a phone.
    const float mapWidth = 2.0f * glm::degrees(std::atan(std::tan(glm::radians(20.0f)) * 16.0f / 9.0f));
    // The third argument is the least vertical angle allowed. mapWidth is about 65.8 degrees,
    // which gives 40 at 16:9. On 2400 × 1080 the formula alone gives about 32.5, so the minimum
    // lifts it to 40, while 2048 × 1536 gives 51.77 and is left alone.
    EXPECT_NEAR(*VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(mapWidth, {1920, 1080}, 40), 40.0f, 0.01f);
    EXPECT_NEAR(*VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(mapWidth, {2400, 1080}, 40), 40.0f, 0.01f);
    EXPECT_NEAR(*VirtualCameraFixedHorizontalPerspectiveFOV::VerticalFovFor(mapWidth, {2048, 1536}, 40), 51.77f, 0.01f);
}

} // namespace
} // namespace sf::testing
