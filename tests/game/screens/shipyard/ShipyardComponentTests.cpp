// The component screen as the player meets it: the component's stats at this level and the next, what
// the upgrade button says and does for each balance of tokens and gold, and the level-up through the
// backend, shown as a level-up only when the cached level rose.

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIStatBar.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIUpgradeBurst.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/FillBarUI.h"
#include "game/units/UnitDefs.h"
#include "tests/game/screens/shipyard/ShipyardComponentFixture.h"
#include "tests/support/LogCapture.h"

#include <fmt/format.h>

#include <cmath>

namespace sf::testing
{
namespace
{

using eUpgradeState = ScreenShipyardComponentUIPopup::eUpgradeState;
using Answer = FakeServerSdk::Answer;

// Runs the component screen against a fake backend and compares what it shows with values worked
// out from the catalog and unit definitions. A test sets the owned level, tokens and gold, opens
// the screen, presses the button and waits for the upgrade to end before looking at labels, bars,
// effects and popups. For a successful level-up it also rewrites the fake inventory between
// opening and pressing, because that is where the new level is read from. Loops that open several
// screens close each one and settle, so that no screen or popup carries over into the next case.
std::string Shown(float value)
{
    // Rounds down rather than to the nearest, so 35.9 is expected on screen as "35".
    return fmt::format("{}", static_cast<long long>(std::floor(value)));
}

// Expected texts and fractions are computed from the catalog item and the hull ranges, not written
// as constants, so retuning the stats does not break the test as long as health still rises from
// level 1 to 2.
TEST_F(ShipyardComponentTest, TheHullShowsSpeedAndHealthAtThisLevelAndTheGainOfTheNext)
{
    const auto hull = cache().GetCatalogItem<ServerCatalogItemUnitUserHull>(kLongship);
    ASSERT_NE(hull, nullptr);
    const UnitDefsUserHullInfo& ranges = UnitDefs::info()->user().hull();
    struct Case
    {
        int level;
        int tokens;
        int next; // the level the bars reach to
        bool ready;
    };
    // Level 1 with 12 tokens can go up. Level 4 has none, yet its bars still reach to level 5.
    // Level 10 is the top, so its bars reach no further than itself and even 900 tokens do not
    // make it ready.
    for (const Case& c : {Case{1, 12, 2, true}, Case{4, 0, 5, false}, Case{10, 900, 10, false}})
    {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        SetOwned(kLongship, "Hull", c.level, c.tokens);
        ScreenShipyardComponent* screen = Open(kLongship);
        ASSERT_NE(screen, nullptr);
        ScreenShipyardComponentUIPopup* popup = screen->popup();
        ASSERT_NE(popup, nullptr);
        // The order matters to the checks below: bar 0 is speed and bar 1 is health.
        const auto bars = popup->statBars();
        ASSERT_EQ(bars.size(), 2u);

        const float speedA = hull->GetMovementDisplayValues(c.level);
        const float speedB = hull->GetMovementDisplayValues(c.next);
        const float hpA = hull->GetHealthDisplayValues(c.level);
        const float hpB = hull->GetHealthDisplayValues(c.next);
        EXPECT_EQ(TextOf(*screen, "StatBarSpeedTitle"), "Speed: " + Shown(speedA));
        EXPECT_EQ(TextOf(*screen, "StatBarHpTitle"), "Health: " + Shown(hpA));
        // The speed bar is checked at its target end, from the next level, and the health bar at
        // its current end, from this level. Both expectations are clamped because a bar's fraction
        // stays within 0 and 1 even if a stat passes the range's maximum.
        EXPECT_FLOAT_EQ(bars[0]->shownTarget(),
                        std::clamp(ranges.GetSpeedDisplayStatPercentageAgainstMax(speedB), 0.f, 1.f));
        EXPECT_FLOAT_EQ(bars[1]->shownCurrent(),
                        std::clamp(ranges.GetHpDisplayStatPercentageAgainstMax(hpA), 0.f, 1.f));
        // The gain label shows only when the upgrade is ready; level 4 hides it although a next
        // level exists.
        EXPECT_EQ(ui::IsVisible(*screen->gameObject().FindDescendant("StatBarHpDiff")), c.ready);
        if (c.ready)
        {
            EXPECT_GT(hpB, hpA) << "the next level is stronger";
            // The difference is floored once, after subtracting. Going from 10.6 to 12.4 gives "+
            // 1", although the two floored totals, 10 and 12, lie 2 apart.
            EXPECT_EQ(TextOf(*screen, "StatBarHpDiff"), "+ " + Shown(hpB - hpA));
        }
        EXPECT_EQ(TextOf(*screen, "LevelValue"), std::to_string(c.level));
        EXPECT_EQ(screen->gameObject().FindDescendant("StatBarSpeedIcon")->GetComponent<UIImage>()->sprite(),
                  "Sprites/Units/StatSpeedIcon");
        EXPECT_EQ(popup->portraitImage()->sprite(), hull->hullClientItem()->portraitSpriteReference().key);
        controller->QueueDeactivation(*screen, PlainEffect());
        Settle();
    }
}

// The button's state follows tokens and level alone, while gold is weighed only at the press. That
// is why the case with 49 gold still expects UpgradeReady and the price caption, but then a popup
// and no call.
TEST_F(ShipyardComponentTest, TheButtonSaysWhatTheUpgradeCostsAndAPressAsksOnlyWhenTokensAndGoldPay)
{
    struct Case
    {
        const char* name;
        const char* id;
        int level; // 0: not owned
        int tokens;
        int gold;
        eUpgradeState state;
        const char* caption;
        const char* popupTitle; // empty: no popup
        bool calls;
    };
    // The cases sit on the edges: 9 tokens fail where 10 pass, and 49 gold fails against a price
    // of 50. The unowned and maxed cases hold plenty of gold, so gold cannot be what stops them.
    const std::vector<Case> cases = {
        {"ready", kLongship, 1, 12, 200, eUpgradeState::UpgradeReady,
         "Upgrade<br><size=60>50<sprite name=IconCurrencyGold></size>", "", true},
        {"9 of 10 tokens", kLongship, 1, 9, 200, eUpgradeState::InsufficientTokens,
         "Upgrade<br><size=60>Need Tokens</size>", "GenericPopupLevelUpNotEnoughTokensTitle", false},
        {"tokens but 49 of 50 gold", kLongship, 1, 10, 49, eUpgradeState::UpgradeReady,
         "Upgrade<br><size=60>50<sprite name=IconCurrencyGold></size>", "GenericPopupLevelUpNotEnoughGoldTitle", false},
        {"not owned", "UnitUserHullCaravel", 0, 0, 5000, eUpgradeState::InsufficientTokens,
         "Upgrade<br><size=60>Need Tokens</size>", "GenericPopupLevelUpNotEnoughTokensTitle", false},
        {"at the top level", kLongship, 10, 5000, 99999, eUpgradeState::MaxedLevel,
         "Upgrade<br><size=60>Max Level</size>", "", false},
    };
    // A refusal is enough here, since the test counts calls and wants no level to change. Only the
    // ready case gets as far as this answer.
    sdk->SetFunctionAnswer("LevelUpUnitComponent", Answer::CustomError("Refused", "held back by the test"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The unowned caravel is never given an inventory entry; writing one with level 0 would
        // test something else.
        if (c.level > 0)
            SetOwned(c.id, "Hull", c.level, c.tokens);
        SetGold(c.gold);
        // Cleared for each case, so the count below cannot include the call made by the ready
        // case.
        sdk->ClearCalls();
        ScreenShipyardComponent* screen = Open(c.id);
        ASSERT_NE(screen, nullptr);
        ScreenShipyardComponentUIPopup* popup = screen->popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->upgradeState(), c.state);
        EXPECT_EQ(popup->upgradeButton()->text(), c.caption);
        // An unowned component is shown at level 1, so level 0 in the table becomes "1" here.
        EXPECT_EQ(TextOf(*screen, "LevelValue"), std::to_string(std::max(c.level, 1)));

        // A maxed button is inactive; the screen ignores a press that reaches it anyway.
        if (c.state == eUpgradeState::MaxedLevel)
            screen->UpgradeButtonPressedHandler();
        else
            Press("UpgradeButton");
        Frames(2);
        FinishUpgrade(*screen);
        Settle();
        EXPECT_EQ(LevelUpCalls(), c.calls ? 1 : 0);
        // The cast yields null when the current screen is of another type, so null stands for "no
        // popup opened". The backend's refusal in the ready case is not expected here; such
        // failures are collected in serverPopups.
        auto* shown = dynamic_cast<ScreenGenericPopup*>(controller->currentScreen());
        if (*c.popupTitle == '\0')
        {
            EXPECT_EQ(shown, nullptr) << "no popup of its own";
        }
        else
        {
            ASSERT_NE(shown, nullptr);
            GameObject* title = shown->gameObject().FindDescendant("Title");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(ui::TextOf(*title),
                      TextDefs::GetText(eTextType::General, eTextGeneral::ScreenShipyardComponent, c.popupTitle));
            EXPECT_EQ(shown->actionButtons().size(), 1u);
            // The popup lies over the component screen, so it is closed and settled first, before
            // the screen beneath it.
            controller->QueueDeactivation(*shown, PlainEffect());
            Settle();
        }
        // Drops what the refused call reported, so it does not pile up over the cases.
        serverPopups.clear();
        controller->QueueDeactivation(*screen, PlainEffect());
        Settle();
    }
}

// Checks the level-up at three moments: one frame after the press while the call runs, straight
// after it ends while the effects play, and sixty frames later when they have stopped.
TEST_F(ShipyardComponentTest, ALevelUpShakesThePortraitPlaysTheEffectsAndShowsTheNewLevel)
{
    SetOwned(kLongship, "Hull", 1, 12);
    SetGold(200);
    ScreenShipyardComponent* screen = Open(kLongship);
    ASSERT_NE(screen, nullptr);
    ScreenShipyardComponentUIPopup* popup = screen->popup();
    ASSERT_NE(popup, nullptr);
    auto* portrait = popup->portraitImage()->gameObject().GetComponent<RectTransform>();
    // Position and bar value are taken before the press, as the baseline for the checks after the
    // effects have ended.
    const glm::vec2 home = portrait->anchoredPosition();
    const float hpBefore = popup->statBars()[1]->shownCurrent();

    sdk->SetFunctionAnswer("LevelUpUnitComponent", Answer::Result(Json::object()));
    // The function's answer is an empty object and carries no level. The "2" expected later can
    // therefore come only from this inventory entry, which also leaves 2 of the 12 tokens after
    // paying 10.
    sdk->inventory.items[0].customData = {{"level", "2"}, {"tokens", "2"}};
    ASSERT_TRUE(Press("UpgradeButton"));
    // A single frame starts the upgrade without letting it finish. Waiting for the end before
    // these two checks would miss the time in which input is locked.
    Frames(1);
    ASSERT_TRUE(screen->isUpgrading());
    EXPECT_FALSE(screen->isInputEnabled()) << "no second press while the call runs";
    FinishUpgrade(*screen);

    EXPECT_EQ(screen->lastUpgradeSucceeded(), std::optional<bool>(true));
    EXPECT_EQ(sdk->CallsOf("LevelUpUnitComponent").at(0).parameters["unitComponentId"], kLongship);
    // Looked at before any further frames run, because the shake and the effect end by themselves
    // within the next sixty.
    EXPECT_TRUE(popup->isShaking());
    EXPECT_TRUE(popup->upgradeVfx().front()->isPlaying());
    EXPECT_TRUE(screen->isInputEnabled());
    EXPECT_EQ(TextOf(*screen, "LevelValue"), "2");
    EXPECT_EQ(popup->upgradeState(), eUpgradeState::InsufficientTokens) << "2 of 20 tokens for level 3";

    Frames(60);
    EXPECT_FALSE(popup->isShaking());
    EXPECT_EQ(portrait->anchoredPosition(), home) << "the shake settles where it began";
    EXPECT_FALSE(popup->upgradeVfx().front()->isPlaying());
    // Compared only now because the bar moves to its new value over time; right after the call it
    // may not have grown yet.
    EXPECT_GT(popup->statBars()[1]->shownCurrent(), hpBefore) << "the health bar grew to the new level";
}

// The inventory is left at level 1 with 12 tokens, so a failure must leave the label and the ready
// state as they were.
TEST_F(ShipyardComponentTest, AFailedLevelUpIsShownAsAFailure)
{
    SetOwned(kLongship, "Hull", 1, 12);
    SetGold(200);
    ScreenShipyardComponent* screen = Open(kLongship);
    ASSERT_NE(screen, nullptr);
    ScreenShipyardComponentUIPopup* popup = screen->popup();
    ASSERT_NE(popup, nullptr);
    // One failure is an error raised by the function, the other a 503 from the service, and both
    // must end alike. They run on the same open screen, so the second press also proves that the
    // first failure gave the button back.
    for (const Answer& answer : {Answer::CustomError("InsufficientGold", ""), Answer::Error(503, "down")})
    {
        // Emptied on each pass, so the size of 1 below means one popup per failure, not a running
        // total.
        serverPopups.clear();
        sdk->SetFunctionAnswer("LevelUpUnitComponent", answer);
        ASSERT_TRUE(Press("UpgradeButton"));
        FinishUpgrade(*screen);
        EXPECT_EQ(screen->lastUpgradeSucceeded(), std::optional<bool>(false));
        EXPECT_FALSE(popup->isShaking());
        EXPECT_FALSE(popup->upgradeVfx().front()->isPlaying());
        EXPECT_TRUE(screen->isInputEnabled()) << "the player can try again";
        EXPECT_EQ(TextOf(*screen, "LevelValue"), "1");
        EXPECT_EQ(popup->upgradeState(), eUpgradeState::UpgradeReady);
        ASSERT_EQ(serverPopups.size(), 1u);
        EXPECT_EQ(serverPopups[0].titleTextId, "ServerUnitComponentLevelUpFailedTitle");
    }
}

// A bar that animates after a level-up must not animate again on reopening. The value it came to
// rest at is kept and compared with what a newly opened screen shows at once.
TEST_F(ShipyardComponentTest, ReopenedAfterALevelUpItShowsTheNewLevelAtOnce)
{
    SetOwned(kLongship, "Hull", 1, 12);
    SetGold(200);
    ScreenShipyardComponent* screen = Open(kLongship);
    ASSERT_NE(screen, nullptr);
    sdk->SetFunctionAnswer("LevelUpUnitComponent", Answer::Result(Json::object()));
    sdk->inventory.items[0].customData = {{"level", "2"}, {"tokens", "2"}};
    ASSERT_TRUE(Press("UpgradeButton"));
    FinishUpgrade(*screen);
    Frames(60);
    // Read after sixty frames, when the bar has stopped; an earlier reading would be a value on
    // the way.
    const float settled = screen->popup()->statBars()[1]->shownCurrent();
    ASSERT_TRUE(Press("BackButton"));
    Settle();
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::ShipyardComponent));

    // The pointer is replaced here, since the first screen has left the hierarchy and must not be
    // used again.
    screen = Open(kLongship);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, "LevelValue"), "2");
    ScreenShipyardComponentUIStatBar* hp = screen->popup()->statBars()[1];
    EXPECT_FLOAT_EQ(hp->shownCurrent(), settled);
    auto* fill = hp->gameObject().FindDescendant("StatBarHpFill")->GetComponent<FillBarUI>();
    // The fill is measured against the bar's reach to the next level, not against the full scale:
    // a current value of 0.3 with a target of 0.4 fills 0.75 of it. A bar still growing from zero
    // would show less.
    EXPECT_FLOAT_EQ(fill->fillFraction(), hp->shownCurrent() / hp->shownTarget()) << "set, not filling from empty";
}

TEST_F(ShipyardComponentTest, AnIdTheCatalogLacksClosesTheScreenRatherThanLeaveTheOverlayUp)
{
    // Starts listening before the activation is queued, so an error logged while the screen opens
    // is caught.
    LogCapture log;
    // Queued directly with its own data, because this test expects no screen to remain open.
    controller->QueueActivation(eScreenType::ShipyardComponent, {},
                                std::make_shared<ScreenShipyardComponentInitialiseData>("UnitUserHullNowhere"), nullptr,
                                PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
    Settle();
    Settle();
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::ShipyardComponent));
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "UnitUserHullNowhere"));
}

// Bar count, titles and picture source differ by kind: a weapon has one damage bar and a captain
// one level bar, unlike the hull's two. The blocks run in turn on one world, so the weapon's
// screen is closed before the captain's opens.
TEST_F(ShipyardComponentTest, EachKindShowsItsOwnStatsAndPicture)
{
    const UnitDefsUserInfo& defs = UnitDefs::info()->user();
    {
        SetOwned("UnitUserWeaponCannon", "Weapon", 1, 0);
        ScreenShipyardComponent* screen = Open("UnitUserWeaponCannon");
        ASSERT_NE(screen, nullptr);
        const auto weapon = cache().GetCatalogItem<ServerCatalogItemUnitUserWeapon>("UnitUserWeaponCannon");
        // The damage shown is the attack value divided by rateOfFire, so a larger rateOfFire
        // lowers it: 30 with 1.5 gives 20.
        const float dps = std::floor(weapon->GetAttackDisplayValue(1) / weapon->weaponClientItem()->rateOfFire());
        ASSERT_NE(screen->popup(), nullptr);
        EXPECT_EQ(screen->popup()->statBars().size(), 1u);
        EXPECT_EQ(TextOf(*screen, "StatBarDamageTitle"), "Damage: " + Shown(dps));
        EXPECT_EQ(screen->popup()->portraitImage()->sprite(),
                  weapon->weaponClientItem()->portraitSpriteReference().key);
        controller->QueueDeactivation(*screen, PlainEffect());
        Settle();
    }
    {
        SetOwned("UnitUserCaptainBosun", "Captain", 3, 0);
        ScreenShipyardComponent* screen = Open("UnitUserCaptainBosun");
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->popup(), nullptr);
        const auto captain = cache().GetCatalogItem<ServerCatalogItemUnitUserCaptain>("UnitUserCaptainBosun");
        EXPECT_EQ(TextOf(*screen, "StatBarLevelTitle"), "Level: 3");
        ScreenShipyardComponentUIStatBar* bar = screen->popup()->statBars().at(0);
        // The captain is owned at level 3 with no tokens, and still the bar reaches to level 4, as
        // the hull's bars do when tokens are short.
        EXPECT_FLOAT_EQ(bar->shownTarget(),
                        std::clamp(defs.captain().GetLevelDisplayStatPercentageAgainstMax(4), 0.0f, 1.0f));
        // The icon comes from this captain's own catalog entry, whereas the hull's speed icon is a
        // fixed sprite.
        EXPECT_EQ(screen->gameObject().FindDescendant("StatBarLevelIcon")->GetComponent<UIImage>()->sprite(),
                  captain->captainClientItem()->attackIconReference().key);
        EXPECT_EQ(screen->popup()->portraitImage()->sprite(), captain->captainClientItem()->cardIconReference().key);
    }
}

} // namespace
} // namespace sf::testing
