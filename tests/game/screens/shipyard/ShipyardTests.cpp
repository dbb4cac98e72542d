// The shipyard over the shipped scene and catalog, logged in as a new player on the fake backend: what the
// stats compare, which cards and badges show, and that a refused rename or equip shows the cache's state.

#include "engine/platform/TextEntrySession.h"
#include "game/input/InputController.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/screens/shipyard/ScreenShipyard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanel.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanelTable.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitLoadoutPanel.h"
#include "game/screens/shipyard/ShipyardScreenComponents.h"
#include "game/screens/shipyard/ShipyardStats.h"
#include "game/ui/NotificationBadge.h"
#include "tests/game/screens/shipyard/ShipyardComponentFixture.h"

#include <cmath>

namespace sf::testing
{
namespace
{

// Covers the shipyard from its pure helpers, which format stats, place cards and take typed names,
// up to the whole screen on a fake backend. The screen tests set what the player owns, open the
// shipyard, queue the backend's next answer, then press or type and wait for the call to end. What
// is shown afterwards is compared with the cache or the answer, not with what was asked for. The
// answer has to be queued before the press or the Enter key, since the call starts from there.
constexpr const char* kCaravel = "UnitUserHullCaravel";
constexpr const char* kCannon = "UnitUserWeaponCannon";
constexpr const char* kFlamethrower = "UnitUserWeaponFlamethrower";

class ShipyardTest : public ShipyardComponentTest
{
protected:
    // gtest builds the fixture before SetUp and the test body run, so the component types, the
    // input controller and the screen links are in place before a test opens the shipyard.
    ShipyardTest()
    {
        RegisterShipyardScreenComponents(registry);
        world.CreateObject("InputController")->AddComponent<InputController>();
        LinkShippedScreens({eScreenType::Shipyard, eScreenType::GenericPopup});
    }

    // Clears away the other screens and returns the shipyard once settled, or null if it did not
    // come up, so callers check the result first. Without arguments it opens on the hull tab with
    // no card chosen.
    ScreenShipyard* OpenShipyard(eUnitUserComponentType tab = eUnitUserComponentType::Hull,
                                 std::optional<std::string> selected = std::nullopt)
    {
        controller->QueueActivation(eScreenType::Shipyard, {},
                                    std::make_shared<ScreenShipyardInitialiseData>("1", tab, std::move(selected)),
                                    nullptr, PlainEffect(), eScreenActivationTransitionType::DeactivateAll);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenShipyard>(eScreenType::Shipyard);
    }
    // Follows the pointers unchecked, so the screen must be open and its panel present.
    static ScreenShipyardUIUnitComponentPanelTable& Table(ScreenShipyard& screen)
    {
        return *screen.unitComponentPanel()->table();
    }
    // Ticks until the screen's equip or rename has ended.
    void FinishCalls(ScreenShipyard& screen)
    {
        // The first frame lets the press take effect; without it both flags could still be false
        // and the loop would end before the call had begun.
        Frames(1);
        for (int i = 0; i < 400 && (screen.isEquipping() || screen.isRenaming()); ++i)
            Frames(1);
        // A failed ASSERT in a helper leaves only the helper, so the calling test continues after
        // it.
        ASSERT_FALSE(screen.isEquipping() || screen.isRenaming());
    }
    // Types into the open entry and presses Enter; `erase` first clears what the entry holds.
    void Type(const std::string& text, bool erase = true)
    {
        // Forgets earlier calls, so those found afterwards belong to this entry.
        sdk->ClearCalls();
        auto* input = InputController::Of(world);
        std::vector<PlatformEvent> events;
        // Twenty backspaces are more than the twelve characters a name can hold, so the entry is
        // empty before the text arrives.
        for (int i = 0; erase && i < 20; ++i)
            events.push_back(PlatformEvent::MakeKey(true, eKey::Backspace));
        events.push_back(PlatformEvent::MakeText(text));
        events.push_back(PlatformEvent::MakeKey(true, eKey::Enter));
        // Erasing, text and Enter go in as one batch, in that order, so the entry is confirmed
        // before a frame is drawn in between.
        input->ReadEvents(events, glm::ivec2(1920, 1080));
        Frames(1);
    }
    // Builds the backend's answer to a rename or an equip: the complete loadouts with "1" active,
    // not just the changed field. The captain is fixed, as no test here changes it.
    static Json Loadouts(const std::string& name, const std::string& hull, const std::string& weapon)
    {
        return Json{{"activeLoadoutKey", "1"},
                    {"loadouts",
                     {{"1",
                       {{"name", name},
                        {"components", {{"hull", hull}, {"weapon", weapon}, {"captain", "UnitUserCaptainBosun"}}}}}}}};
    }
    bool PressEquip(ScreenShipyard& screen, const std::string& id)
    {
        ScreenShipyardUIUnitComponentCard* card = Table(screen).GetCard(id);
        // Presses through the ui's hit test instead of calling the handler, so a button covered by
        // another element fails and the message names what was hit.
        const ui::PressResult result = card ? ui::PressElement(card->equipButton()->gameObject()) : ui::PressResult{};
        EXPECT_TRUE(result.reached) << id << "'s equip button is covered by " << result.hitPath;
        return result.reached;
    }
    // Reads the speed for a level straight from the catalog, whatever the player owns, as the
    // yardstick for the stats under test.
    float HullSpeed(const std::string& id, int level)
    {
        return cache().GetCatalogItem<ServerCatalogItemUnitUserHull>(id)->GetMovementDisplayValues(level);
    }
};

TEST(ShipyardStatText, FloorsBothValuesBeforeComparing)
{
    struct Case
    {
        float value;
        float comparable;
        const char* shown;
    };
    // 120.7 against 120.2 shows no arrow, as both floor to 120. 121.0 against 120.9 gets the up
    // arrow though only 0.1 apart, because 121 is compared with 120. 99.9 against 100.0 is 99
    // against 100 and points down.
    const Case cases[] = {
        {120.7f, 120.2f, "120"},
        {120.0f, 120.0f, "120"},
        {121.0f, 120.9f, "121<sprite name=IconStatIncreaseArrow>"},
        {99.9f, 100.0f, "99<sprite name=IconStatDecreaseArrow>"},
        {0.0f, 35.5f, "0<sprite name=IconStatDecreaseArrow>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatComparedStat(c.value, c.comparable), c.shown) << c.value << " against " << c.comparable;
}

TEST(ShipyardCardLayout, PlacesThreeCardsARowAndSizesTheGroupByItsLastRow)
{
    struct Case
    {
        int index;
        float title;
        float x;
        float y;
    };
    // Columns are 390 apart around 0 and rows 370 apart, starting at -10. Index 4 is the middle
    // card of the second row: x is 0 and y is -10 - 370 = -380, and a title of 70 pushes it down
    // to -450.
    for (const Case& c : {Case{0, 0, -390, -10}, Case{2, 0, 390, -10}, Case{4, 0, 0, -380}, Case{4, 70, 0, -450}})
    {
        const ShipyardCardPosition at = GetShipyardCardPosition(c.index, c.title);
        EXPECT_EQ(at.x, c.x) << c.index;
        EXPECT_EQ(at.y, c.y) << c.index;
    }
    // One row is 360 high and each further row adds 370, so six cards in two rows need 360 + 370 =
    // 730.
    EXPECT_EQ(GetShipyardGroupHeight(6, 0, 0), 730.0f);
    // A selected card in the last row makes it taller; a negative extra never shrinks it.
    EXPECT_EQ(GetShipyardGroupHeight(3, 110, 70), 110.0f + 360.0f + 70.0f);
    // The extra of -20 counts as 0, which leaves the plain height of one row.
    EXPECT_EQ(GetShipyardGroupHeight(3, -20, 0), 360.0f);
}

TEST(ShipyardTextEntry, KeepsTwelveCharactersAndEndsOnEnterOrEscape)
{
    TextEntrySession entry("Captain", 12);
    entry.Apply(PlatformEvent::MakeText(" of the Seas"));
    // "Captain" takes 7 of the 12 places, so only the first 5 characters of the added text fit.
    EXPECT_EQ(entry.text(), "Captain of t");
    entry.Apply(PlatformEvent::MakeKey(true, eKey::Backspace));
    // The backspace frees one place. The two bytes C3 85 form one character and take it, the
    // newline is dropped, and the x finds no room. The limit therefore counts characters, not
    // bytes: the text is now 13 bytes long.
    entry.Apply(PlatformEvent::MakeText("\xC3\x85\nx"));
    EXPECT_EQ(entry.text(), "Captain of \xC3\x85") << "a control character is dropped, a whole code point kept";
    entry.Apply(PlatformEvent::MakeKey(true, eKey::Enter));
    EXPECT_EQ(entry.status(), eTextEntryStatus::Done);
    // Text arriving after Enter is ignored, so a finished entry keeps the name that was confirmed.
    entry.Apply(PlatformEvent::MakeText("more"));
    EXPECT_EQ(entry.text(), "Captain of \xC3\x85");

    TextEntrySession cancelled("Captain", 12);
    cancelled.Apply(PlatformEvent::MakeKey(true, eKey::Escape));
    EXPECT_EQ(cancelled.status(), eTextEntryStatus::Canceled);
}

// Each stat carries its own value and that of the active loadout. The first is taken at the owned
// level, or at level 1 for a component the player lacks; the second does not move when the
// compared hull changes.
TEST_F(ShipyardTest, OtherHullsUseTheOwnedLevelOrLevelOneAgainstTheActiveHull)
{
    const UnitLoadoutComponents active("UnitUserHullVikingLongship", kCannon, "UnitUserCaptainBosun");
    const ShipyardLoadoutStats itself = GetShipyardLoadoutStats(cache(), active, active);
    EXPECT_EQ(itself.speed.value, itself.speed.comparableValue);
    EXPECT_EQ(itself.damage.value, itself.damage.comparableValue);

    const UnitLoadoutComponents caravel(kCaravel, kCannon, "UnitUserCaptainBosun");
    EXPECT_EQ(GetShipyardLoadoutStats(cache(), caravel, active).speed.value, HullSpeed(kCaravel, 1)) << "not owned";
    SetOwned(kCaravel, "Hull", 3, 0);
    const ShipyardLoadoutStats owned = GetShipyardLoadoutStats(cache(), caravel, active);
    EXPECT_EQ(owned.speed.value, HullSpeed(kCaravel, 3));
    EXPECT_EQ(owned.speed.comparableValue, itself.speed.value);
    // If both levels had the same speed, the checks above would pass even with the owned level
    // ignored.
    ASSERT_NE(HullSpeed(kCaravel, 3), HullSpeed(kCaravel, 1)) << "the levels must differ for this test to tell";

    // The captain follows the same rule: the owned Bosun reports level 4, and the Corsair, which
    // is not owned, reports 1.
    SetOwned("UnitUserCaptainBosun", "Captain", 4, 0);
    EXPECT_EQ(GetShipyardLoadoutStats(cache(), active, active).captainLevel, 4);
    const UnitLoadoutComponents other("UnitUserHullVikingLongship", kCannon, "UnitUserCaptainCorsair");
    EXPECT_EQ(GetShipyardLoadoutStats(cache(), other, active).captainLevel, 1);
}

TEST_F(ShipyardTest, OpensOnTheEquippedHullWithItsTabBadgeAndCardStates)
{
    // The longship's 12 tokens pay for a level-up; the weapons have none to spend.
    ScreenShipyard* screen = OpenShipyard();
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->unitComponentPanel();
    ASSERT_NE(panel, nullptr);
    // The tab badge answers to a level-up the player can pay for, so it is lit for hulls and dark
    // for weapons.
    EXPECT_TRUE(panel->tabButton(eUnitUserComponentType::Hull)->notificationBadge()->gameObject().activeSelf());
    EXPECT_FALSE(panel->tabButton(eUnitUserComponentType::Weapon)->notificationBadge()->gameObject().activeSelf());

    auto& table = Table(*screen);
    ScreenShipyardUIUnitComponentCard* longship = table.GetCard(kLongship);
    ASSERT_NE(longship, nullptr);
    EXPECT_EQ(table.selectedCard(), longship);
    EXPECT_EQ(longship->overlay(), eUIUnitComponentCardOverlay::Default);
    EXPECT_TRUE(longship->isEquipped());
    // The hull is already equipped, so its equip button is inactive even though the card is
    // selected.
    EXPECT_FALSE(longship->equipButton()->isActive());
    EXPECT_TRUE(longship->infoButton()->isActive()) << "an affordable level-up lights the info button";
    EXPECT_TRUE(longship->overlayDefault()->upgradeIcon()->activeSelf());

    // A new player's other hulls wait behind reputation: pressing one shakes it and selects nothing.
    ScreenShipyardUIUnitComponentCard* caravel = table.GetCard(kCaravel);
    ASSERT_NE(caravel, nullptr);
    EXPECT_EQ(caravel->overlay(), eUIUnitComponentCardOverlay::ReputationLocked);
    // Cards are found in the scene by component id, so the id serves as the name to press.
    ASSERT_TRUE(Press(kCaravel));
    EXPECT_TRUE(caravel->isShaking());
    EXPECT_EQ(table.selectedCard(), longship);
}

// Keeps three things apart: the preview, which follows the selected card; the active loadout,
// which changes only when the backend accepts; and the equipped marks on the cards, which follow
// the active loadout.
TEST_F(ShipyardTest, SelectingAnOwnedHullPreviewsItAndEquippingShowsWhatTheCacheHolds)
{
    // Owned before the shipyard opens; otherwise the card would be locked and the press would
    // select nothing.
    SetOwned(kCaravel, "Hull", 1, 0);
    ScreenShipyard* screen = OpenShipyard();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(kCaravel));
    EXPECT_EQ(screen->previewComponents().hullId(), kCaravel);
    EXPECT_EQ(screen->activeLoadout().components.hullId(), kLongship) << "a preview equips nothing";

    // Refused: the popup explains, the longship stays on, the table still shows it equipped.
    sdk->QueueFunctionAnswer("SetUnitLoadoutComponent",
                             FakeServerSdk::Answer::CustomError("ComponentNotOwned", "not owned"));
    ASSERT_TRUE(PressEquip(*screen, kCaravel));
    FinishCalls(*screen);
    EXPECT_EQ(screen->activeLoadout().components.hullId(), kLongship);
    // Cards are looked up again after each call instead of being kept, so the checks read the
    // table as it stands at that moment.
    EXPECT_TRUE(Table(*screen).GetCard(kLongship)->isEquipped());
    EXPECT_FALSE(Table(*screen).GetCard(kCaravel)->isEquipped());
    EXPECT_TRUE(screen->isInputEnabled());

    // The accepted answer names the caravel as the active hull. The cache is checked first and
    // then the screen, which shows whether a fault lies in taking over the answer or in displaying
    // it.
    sdk->QueueFunctionAnswer("SetUnitLoadoutComponent",
                             FakeServerSdk::Answer::Result(Loadouts("Captain", kCaravel, kCannon)));
    ASSERT_TRUE(PressEquip(*screen, kCaravel));
    FinishCalls(*screen);
    EXPECT_EQ(cache().unitLoadouts()->GetActive()->components.hullId(), kCaravel);
    EXPECT_EQ(screen->activeLoadout().components.hullId(), kCaravel);
    EXPECT_EQ(screen->previewComponents().hullId(), kCaravel);
    EXPECT_TRUE(Table(*screen).GetCard(kCaravel)->isEquipped());
    EXPECT_EQ(Table(*screen).selectedCard(), Table(*screen).GetCard(kCaravel));
    const ShipyardLoadoutStats stats =
        GetShipyardLoadoutStats(cache(), screen->previewComponents(), screen->activeLoadout().components);
    EXPECT_EQ(stats.speed.value, stats.speed.comparableValue) << "the equipped hull is compared with itself";
}

TEST_F(ShipyardTest, ARefusedRenameShowsTheOldNameAndAnAcceptedOneTheServers)
{
    ScreenShipyard* screen = OpenShipyard();
    ASSERT_NE(screen, nullptr);
    ScreenShipyardUIUnitLoadoutPanel* panel = screen->unitLoadoutPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->username(), "Captain");

    // The refusal is queued by the test and does not depend on the name. What matters is that the
    // label returns to "Captain" whatever was typed.
    for (const std::string& refused : {std::string(""), std::string("Thirteen Char")})
    {
        sdk->QueueFunctionAnswer("SetUnitLoadoutName", FakeServerSdk::Answer::CustomError("InvalidName", "bad name"));
        ASSERT_TRUE(Press("RenameButton"));
        EXPECT_TRUE(panel->isEditing());
        Type(refused);
        FinishCalls(*screen);
        EXPECT_FALSE(panel->isEditing());
        EXPECT_EQ(panel->username(), "Captain") << "after refusing '" << refused << "'";
    }

    // The answer deliberately holds a name other than the typed one, so the label reveals which of
    // the two it was taken from.
    sdk->QueueFunctionAnswer("SetUnitLoadoutName",
                             FakeServerSdk::Answer::Result(Loadouts("Sea Wolf", kLongship, kCannon)));
    ASSERT_TRUE(Press("RenameButton"));
    // Nothing is erased, so " Wolf" joins "Captain" to make exactly 12 characters.
    Type(" Wolf", false);
    const auto calls = sdk->CallsOf("SetUnitLoadoutName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters["name"], "Captain Wolf") << "typed onto the current name, cut at 12";
    FinishCalls(*screen);
    EXPECT_EQ(panel->username(), "Sea Wolf") << "the cache's name, not the typed one";
}

} // namespace
} // namespace sf::testing
