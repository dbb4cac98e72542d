/*
 * Checks the battle-select map: which button a land gets, how the buttons are laid out and move,
 * and where a press leads. A test hands a battle list to SetBattleList as Json before it opens the
 * screen, so the screen opens over data already in place. It then reads the result back through
 * the buttons' accessors, with dynamic_cast to reach what one kind of button alone has.
 * OpenJorosList supplies the list for the plain tests, while the parameterised test builds its own
 * from a LandCase. Movement is checked after counted frames of 0.02 s.
 */
#include "engine/core/LogConsole.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "tests/game/screens/battle/ScreenBattleMenuFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sf
{
namespace
{

using testing::BattleEntry;

using testing::LogCapture;
using BattleMenuTest = testing::ScreenBattleMenuTestOn<>;

constexpr const char* kLand = "LandJorosRest";
constexpr const char* kBattle = "BattlePlunderJorosRest1Info";

// One row of the table below, inputs first and expectations after. Rows are filled by position, so
// a new field needs a value at the same place in each row.
struct LandCase
{
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    // The land's "reputationLock", or nothing for a land the list lacks.
    std::optional<int> reputationLock;
    bool hasBattle;
    int reputationXp;
    int playerLevel;
    eBattleSelectButtonKind kind;
    // Whether the button is active in the hierarchy; an unlocked button must bob exactly when this
    // is true.
    bool isShown;
    // The reputation-locked button's level, empty when hidden.
    std::string levelText;
};

// Joros Rest open with one battle of three stars showing `reputationXp`; the Fire Lands, when listed, at
// reputation 2.
Json OpenJorosList(int reputationXp, bool listsFireLands)
{
    Json lands{{kLand, {{"reputationLock", 1}}}};
    if (listsFireLands)
        lands["LandFireLands"] = Json{{"reputationLock", 2}};
    return Json{{"battlesCompleteCount", 2},
                {"lands", lands},
                {"availableBattles", {{kBattle, BattleEntry(kLand, Json::array({1100, 2200, 3200}), reputationXp)}}}};
}

void Tap(ScreenBattleSelectUIBattleButton& button)
{
    // The event goes straight to the button's handler, so a tap works even where something covers
    // the button. Nothing here shows that a real pointer could reach it.
    PointerEventData tap;
    button.button()->OnPointerClick(tap);
}

class BattleSelectLandStateTest : public BattleMenuTest, public ::testing::WithParamInterface<LandCase>
{
};

TEST_P(BattleSelectLandStateTest, TheLandGetsTheButtonItsStateCallsFor)
{
    const LandCase& c = GetParam();
    Json lands = Json::object();
    if (c.reputationLock)
        lands[kLand] = Json{{"reputationLock", *c.reputationLock}};
    Json battles = Json::object();
    if (c.hasBattle)
        battles[kBattle] = BattleEntry(kLand, Json::array({1100, 2200, 3200}), c.reputationXp);
    SetBattleList(Json{{"battlesCompleteCount", 2}, {"lands", lands}, {"availableBattles", battles}});
    SetReputationLevel(c.playerLevel);

    // The capture has to exist before the screen opens, because the missing-land warning is sought
    // among what opening logs.
    LogCapture log;
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    ScreenBattleSelectUIBattleButton* button = screen->GetBattleButton(kLand);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind(), c.kind);
    EXPECT_EQ(button->gameObject().activeInHierarchy(), c.isShown);
    EXPECT_EQ(button->titleText()->text(), "Joros Rest");
    EXPECT_EQ(log.Contains(eLogEntryType::Warning, "has no land \"LandJorosRest\""), !c.reputationLock.has_value());
    // The kind was checked above, so the cast only picks the extra checks that fit. A lock of 3
    // must read "3" and be visible; an unknown lock must be empty and hidden.
    if (auto* locked = dynamic_cast<ScreenBattleSelectUIBattleButtonReputationLocked*>(button))
    {
        EXPECT_EQ(locked->requiredReputationLevel()->text(), c.levelText);
        EXPECT_EQ(locked->requiredReputationLevel()->gameObject().activeInHierarchy(), !c.levelText.empty());
    }
    if (auto* unlocked = dynamic_cast<ScreenBattleSelectUIBattleButtonUnlocked*>(button))
    {
        EXPECT_EQ(unlocked->isBobbing(), c.isShown);
    }
}

// Level 2 is too low for a lock of 3 but enough for a lock of 2. The land missing from the list is
// locked even at level 5, with no number to show. A battle worth 0 XP leaves the button unlocked
// but hidden, which also means it must not bob.
INSTANTIATE_TEST_SUITE_P(
    Lands, BattleSelectLandStateTest,
    ::testing::Values(
        LandCase{"LockedByReputation", 3, true, 50, 2, eBattleSelectButtonKind::ReputationLocked, true, "3"},
        LandCase{"MissingFromTheList", std::nullopt, true, 50, 5, eBattleSelectButtonKind::ReputationLocked, true, ""},
        LandCase{"AtItsLevel", 2, true, 50, 2, eBattleSelectButtonKind::Unlocked, true, ""},
        LandCase{"NoBattlesYet", 1, false, 0, 2, eBattleSelectButtonKind::ComingSoon, true, ""},
        LandCase{"NoReputationXpToShow", 1, true, 0, 2, eBattleSelectButtonKind::Unlocked, false, ""}),
    [](const ::testing::TestParamInfo<LandCase>& info) { return std::string(info.param.name); });

TEST_F(BattleMenuTest, TheUnlockedButtonShowsStarsAndSeparatedXpAndBobsWhileShown)
{
    SetBattleList(OpenJorosList(1500, false));
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    auto* button = dynamic_cast<ScreenBattleSelectUIBattleButtonUnlocked*>(screen->GetBattleButton(kLand));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->starText()->text(), "0-3");
    EXPECT_EQ(button->rewardText()->text(), "+1,500");

    const glm::vec3 start = button->transform().localPosition();
    Frames(75); // down for 1.5 s
    const float dropped = start.y - button->transform().localPosition().y;
    EXPECT_NEAR(dropped, 15.0f, 0.5f) << "it bobs down along its own up";
    Frames(75);
    EXPECT_NEAR(button->transform().localPosition().y, start.y, 0.5f) << "and back up";
    // Another 30 frames put the button 0.6 s into its next dip, away from its start. Being back at
    // the start after hiding therefore shows that stopping the bob also resets the position.
    Frames(30);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->isBobbing()) << "hiding it stops the bob";
    EXPECT_NEAR(button->transform().localPosition().y, start.y, 0.5f) << "where it stood";
}

TEST_F(BattleMenuTest, EveryLandOfTheSceneGetsAButtonOverItsMarker)
{
    SetBattleList(OpenJorosList(50, true));
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    // The list names two lands but the scene holds three, so a land the list lacks must still get
    // a button.
    ASSERT_EQ(screen->lands().size(), 3u);
    ASSERT_EQ(screen->battleButtons().size(), 3u);
    for (std::size_t i = 0; i < screen->lands().size(); ++i)
    {
        ScreenBattleSelectUIBattleButton* button = screen->battleButtons()[i];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->landId(), screen->lands()[i]->landId());
        // Inside the screen, and the buttons apart from each other.
        const UIRect rect = button->button()->rectTransform()->worldRect();
        EXPECT_GT(rect.min.x, 0.0f);
        EXPECT_LT(rect.max.x, 1920.0f);
        EXPECT_GT(rect.min.y, 0.0f);
        EXPECT_LT(rect.max.y, 1080.0f);
        // This relies on the lands being ordered from left to right. The previous button's right
        // edge may pass this one's left edge by less than 1 unit, so buttons that just touch still
        // pass.
        if (i > 0)
        {
            EXPECT_LT(screen->battleButtons()[i - 1]->button()->rectTransform()->worldRect().max.x, rect.min.x + 1.0f);
        }
    }
}

TEST_F(BattleMenuTest, OnATabletEveryLandsButtonStaysOnTheMap)
{
    SetBattleList(OpenJorosList(50, true));
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->battleButtons().size(), 3u);
    // The window turns 4:3: the map's camera keeps its width and the buttons follow their markers.
    Display::Get().SetScreenSize({2048, 1536});
    ui.SetScreenSize(glm::vec2(2048, 1536));
    // The frames let the camera and the buttons take up the new shape, and the forced update
    // brings the layout up to date before a rectangle is read.
    Frames(2);
    ui.ForceUpdateCanvases();
    const Canvas* canvas = screen->battleButtons()[0]->button()->rectTransform()->canvas();
    ASSERT_NE(canvas, nullptr);
    for (std::size_t i = 0; i < screen->battleButtons().size(); ++i)
    {
        const UIRect rect = screen->battleButtons()[i]->button()->rectTransform()->worldRect();
        EXPECT_GT(rect.min.x, 0.0f) << screen->battleButtons()[i]->landId();
        EXPECT_LT(rect.max.x, canvas->size().x) << screen->battleButtons()[i]->landId();
        EXPECT_GT(rect.min.y, 0.0f);
        EXPECT_LT(rect.max.y, canvas->size().y);
    }
    // The display is reached through a shared accessor, so the 4:3 size would otherwise carry over
    // into later tests.
    Display::Get().Reset();
}

TEST_F(BattleMenuTest, PressingTheButtonsOpensFindUsersOrSaysWhyNot)
{
    SetBattleList(OpenJorosList(50, true));
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);

    Tap(*screen->GetBattleButton("LandFireLands"));
    Settle();
    auto* popup = controller->GetScreenFromHierarchy<ScreenGenericPopup>(eScreenType::GenericPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(controller->IsScreenInHierarchy(eScreenType::BattleSelect)) << "the popup covers the map";
    GameObject* panel = popup->gameObject().FindDescendant("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f)) << "the popup has come in";
    bool saysLocked = false;
    std::vector<UIText*> texts;
    popup->gameObject().GetComponentsInChildren(texts);
    for (const UIText* text : texts)
        saysLocked = saysLocked || text->text() == "Land Locked";
    EXPECT_TRUE(saysLocked);
    for (const ButtonGenericImageAndText* action : popup->actionButtons())
        EXPECT_FALSE(action->gameObject().activeInHierarchy()) << "the popup closes without a choice";
    // The popup has to be gone before the second tap, since the check that follows asks which
    // screen is on top.
    controller->QueueDeactivation(*popup);
    Settle();

    Tap(*screen->GetBattleButton(kLand));
    Settle();
    EXPECT_TRUE(IsTopScreen(eScreenType::FindUsers));
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::BattleSelect));
}

TEST_F(BattleMenuTest, AnOnboardingStepIsolatesTheButtonOfItsNextBattleOnlyWhenItIsTheOnlyOne)
{
    SetBattleList(OpenJorosList(50, false));
    ScreenBattleSelect* screen = OpenBattleSelect();
    ASSERT_NE(screen, nullptr);
    const auto next = [](const std::string& landId)
    {
        auto requirement = std::make_shared<RequirementBattleNextInfo>();
        requirement->landId = landId;
        requirement->battleId = kBattle;
        return requirement;
    };
    // The next-battle requirement stands second, so the screen has to look past a requirement of
    // another type to find it.
    const RequirementInfoList pointsAtJoros{std::make_shared<RequirementBattleCompleteCountInfo>(), next(kLand)};
    const RequirementInfoList pointsAtNoLand{next("LandNowhere")};
    const RequirementInfoList pointsAtNothing{std::make_shared<RequirementBattleCompleteCountInfo>()};

    EXPECT_EQ(screen->GetOnboardingIsolateButton({&pointsAtJoros}), screen->GetBattleButton(kLand));
    EXPECT_EQ(screen->GetOnboardingIsolateButton({}), nullptr);
    // Two steps give no button even though both name the same land: the number of steps decides,
    // not the number of different buttons.
    EXPECT_EQ(screen->GetOnboardingIsolateButton({&pointsAtJoros, &pointsAtJoros}), nullptr);
    EXPECT_EQ(screen->GetOnboardingIsolateButton({&pointsAtNoLand}), nullptr);
    EXPECT_EQ(screen->GetOnboardingIsolateButton({&pointsAtNothing}), nullptr);
}

} // namespace
} // namespace sf
