/*
 * Checks the battle HUD by driving it inside an opened world screen and reading its objects'
 * state, with nothing compared as pixels. A test opens the screen through the fixture, finds a HUD
 * part by accessor or with Find, then calls the part directly or changes the world status it
 * reacts to. Timed behaviour is checked by counting frames of 0.02 s on either side of a limit.
 * Two tests open the screen twice in one world, and close it at the end of each pass so that the
 * next starts with a new one.
 */
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/UISounds.h"
#include "game/input/InputController.h"
#include "game/screens/battle/ScreenWorldPlunderUIIntroBanner.h"
#include "game/screens/battle/ScreenWorldUIControlsHint.h"
#include "game/screens/battle/ScreenWorldUICountdownTimer.h"
#include "game/screens/battle/ScreenWorldUIInput.h"
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"
#include "game/screens/battle/ScreenWorldUIOnboardingHoldDevice.h"
#include "game/screens/battle/ScreenWorldUIPromptRespawn.h"
#include "game/screens/battle/ScreenWorldUIPromptRevive.h"
#include "game/screens/battle/ScreenWorldUITakenDamageOverlay.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/units/WorldUnitCaptainPlayerInput.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace sf
{
namespace
{

// The HUD of the arena's content section, driven as the world screen drives it, read as data.
class ScreenWorldHudTest : public testing::ScreenWorldTest
{
protected:
    // Passing true includes inactive objects, which matters because parts such as the device hint
    // are looked up before they are shown.
    template <typename T> T* Find(ScreenWorld& screen) const
    {
        return screen.gameObject().GetComponentInChildren<T>(true);
    }
};

TEST_F(ScreenWorldHudTest, TheSpecialButtonFollowsTheChargeAndPlaysItsSoundOnlyOnBecomingCharged)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUIInput& input = *screen->uiInput();
    ScreenWorldUIInputSpecialButton& button = *input.specialButton();
    int sounds = 0;
    // The handler holds a reference to the counter, so the connection is declared after it and is
    // destroyed first.
    ScopedConnection counted = UISounds::sfxRequestedEvent().Subscribe(
        [&](eAudioSfxName name, eAudioSfxPlayMode) { sounds += name == eAudioSfxName::SpecialFullyChargedSfx; });
    input.SetSpecialFill(0.0f);
    struct Report
    {
        float charge;
        bool active;
        int soundsSoFar;
    };
    // The repeated 1.0 must add no sound, since the button is already charged. Falling to 0.99 is
    // enough to lose the charge, so the last 1.0 counts as becoming charged again and brings the
    // second sound.
    const Report reports[] = {
        {0.5f, false, 0}, {1.0f, true, 1}, {1.0f, true, 1}, {0.99f, false, 1}, {1.0f, true, 2},
    };
    for (const Report& r : reports)
    {
        input.SetSpecialFill(r.charge);
        SCOPED_TRACE(r.charge);
        EXPECT_EQ(button.isActive(), r.active);
        EXPECT_EQ(button.defaultObj()->activeSelf(), r.active) << "the charged look";
        EXPECT_EQ(button.inactiveObj()->activeSelf(), !r.active) << "the uncharged look";
        EXPECT_EQ(button.isPlayingDefaultAnimation(), r.active);
        EXPECT_FLOAT_EQ(button.fill(), r.charge);
        EXPECT_EQ(sounds, r.soundsSoFar);
    }
}

TEST_F(ScreenWorldHudTest, PressingTheSpecialButtonHoldsTheCaptainsButtonUntilReleasedOrDisabled)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    // This name hides the fixture's UI system for the rest of the test, while input is still the
    // fixture's input source, where the press must arrive.
    ScreenWorldUIInput& ui = *screen->uiInput();
    ScreenWorldUIInputSpecialButton& button = *ui.specialButton();
    const char* captain = WorldUnitCaptainPlayerInput::kButton;

    button.SetStatePressed();
    EXPECT_TRUE(input.GetButtonDown(captain)) << "the captain's input sees the press this frame";
    EXPECT_TRUE(input.GetButton(captain));
    // One frame separates the two questions: the button is still held, but the press itself is
    // reported only in the frame it happened.
    Frames(1);
    EXPECT_TRUE(input.GetButton(captain)) << "held while pressed";
    EXPECT_FALSE(input.GetButtonDown(captain));
    button.SetStateDefault();
    EXPECT_FALSE(input.GetButton(captain));
    EXPECT_TRUE(input.GetButtonUp(captain));

    // Pressed again without a release, so that only disabling the controls can let go of the
    // captain's button. Otherwise it would stay held with nothing on screen to release it.
    button.SetStatePressed();
    ui.EnableInput(false);
    EXPECT_FALSE(input.GetButton(captain)) << "hiding the controls mid-press lets go";
    EXPECT_FALSE(button.enabled());
    ui.EnableInput(true);
    EXPECT_TRUE(button.enabled());
}

TEST_F(ScreenWorldHudTest, TheCountdownShowsWholeSecondsAndWarnsOnceFromTheTenth)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUICountdownTimer& countdown = *screen->countdownTimer();
    EXPECT_FALSE(countdown.gameObject().activeSelf()) << "this battle has no countdown";

    countdown.SetTimer(120.0f);
    EXPECT_TRUE(countdown.gameObject().activeSelf());
    // Part seconds are rounded up: after one frame 119.98 s are left and still read 2:00, and 50
    // frames later 118.98 s read 1:59.
    Frames(1);
    EXPECT_EQ(countdown.text()->text(), "2:00") << "the first frame shows the whole countdown";
    Frames(50);
    EXPECT_EQ(countdown.text()->text(), "1:59");

    int expired = 0;
    ScopedConnection counted = countdown.expiredEvent().Subscribe([&] { ++expired; });
    countdown.SetTimer(12.0f);
    EXPECT_EQ(countdown.text()->text(), "0:12");
    Frames(75); // 10.5 s left
    EXPECT_EQ(countdown.text()->text(), "0:11");
    EXPECT_EQ(countdown.tween(), nullptr);
    Frames(26); // 9.98 s left
    EXPECT_EQ(countdown.text()->text(), "0:10");
    // Kept so that the later check can compare the tween itself: finding the same one four seconds
    // on shows that the warning was not started again at each new second.
    const TweenPtr warning = countdown.tween();
    ASSERT_NE(warning, nullptr);
    EXPECT_FLOAT_EQ(countdown.text()->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(countdown.text()->color().r, 1.0f);
    EXPECT_LT(countdown.text()->color().g, 0.6f) << "red, pulsing towards pink";
    Frames(200);
    EXPECT_EQ(countdown.text()->text(), "0:06");
    EXPECT_EQ(countdown.tween(), warning) << "one warning, not one per second";
    EXPECT_TRUE(warning->isPlaying());
    EXPECT_EQ(expired, 0);
    // This runs 2.02 s past zero, long enough for a second expiry or a negative time to show.
    Frames(400);
    EXPECT_EQ(countdown.text()->text(), "0:00");
    EXPECT_EQ(countdown.remainingTime(), 0.0f);
    EXPECT_EQ(expired, 1) << "it runs out once";
}

TEST_F(ScreenWorldHudTest, EveryHitRestartsTheDamageFlash)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUITakenDamageOverlay& overlay = *screen->uiTakenDamageOverlay();
    UIImage& image = *overlay.image();
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f) << "clear until the first hit";
    EXPECT_FLOAT_EQ(overlay.defaultColor().a, ScreenWorldUITakenDamageOverlay::kFlashAlpha);

    overlay.Flash();
    EXPECT_FLOAT_EQ(image.alpha(), 0.2f);
    Frames(12); // 0.24 s
    EXPECT_GT(image.alpha(), 0.0f);
    EXPECT_LT(image.alpha(), 0.2f);
    overlay.Flash();
    EXPECT_FLOAT_EQ(image.alpha(), 0.2f) << "a second hit starts the flash again";
    Frames(12); // 0.48 s after the first hit, 0.24 s after the second
    EXPECT_GT(image.alpha(), 0.0f) << "the fade restarted from its beginning";
    // Now 0.44 s have passed since the second hit and the flash is over. At 0.48 s after the first
    // hit it was still visible, which is possible only if the second hit started the fade afresh.
    Frames(10);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
}

TEST_F(ScreenWorldHudTest, PromptsBannerAndHintTakeTheirTextsAndTheRevivePromptPulsesWhileShown)
{
    struct Case
    {
        const char* battleId;
        std::string respawnDescription;
    };
    const Case cases[] = {
        {testing::kBattleId, "Back to the fight in..."},
        {"BattlePlunderJorosRestOnboarding2Info", "Hold on, an ally can revive you."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.battleId);
        // The battle has to be chosen before Open, which takes both the arena and the initialise
        // data from it.
        UseBattle(c.battleId, {100}, {testing::TestUser(testing::kPlayerId, "Player")});
        ScreenWorldPlunder* screen = Open();
        ASSERT_NE(screen, nullptr);
        ScreenWorldUIPromptRespawn& respawn = *screen->uiPromptRespawn();
        EXPECT_EQ(respawn.title()->text(), "Ship Sunk!");
        EXPECT_EQ(respawn.description()->text(), c.respawnDescription);
        auto& banner = *Find<ScreenWorldPlunderUIIntroBanner>(*screen);
        EXPECT_EQ(banner.title()->text(), "Plunder!");
        EXPECT_EQ(banner.objective()->text(), "Sink enemy ships and collect loot to earn stars.");

        ScreenWorldUIPromptRevive& revive = *Find<ScreenWorldUIPromptRevive>(*screen);
        EXPECT_EQ(revive.title()->text(), "Ally Down!");
        // Past the onboarding battles' cutscene.
        screen->RemoveWorldStatus(eScreenWorldStatus::Cutscene);
        screen->AddWorldStatus(eScreenWorldStatus::Playing | eScreenWorldStatus::Revive);
        Frames(10);
        EXPECT_TRUE(revive.isPulsing());
        EXPECT_GT(revive.title()->transform().localScale().x, 0.9f);
        // Taking the status away must both stop the pulse and put the scale back to 1, or the
        // title would stay at whatever size the pulse had reached.
        screen->RemoveWorldStatus(eScreenWorldStatus::Revive);
        Frames(1);
        EXPECT_FALSE(revive.isPulsing());
        EXPECT_FLOAT_EQ(revive.title()->transform().localScale().x, 1.0f);

        auto& hint = *Find<ScreenWorldUIOnboardingHoldDevice>(*screen);
        // The hint is switched on by hand here, so its text is checked but not the condition under
        // which it appears.
        hint.gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(hint.text()->text(), "Turn your device sideways to play");

        controller->QueueDeactivation(*screen);
        Settle();
    }
}

// A respawn rule without a way back leaves the prompt's description as authored.
TEST_F(ScreenWorldHudTest, RespawnTypeNoneLeavesTheDescriptionEmpty)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUIPromptRespawn& respawn = *screen->uiPromptRespawn();
    // Cleared first, so that an empty text afterwards shows that SetType wrote nothing for None.
    respawn.description()->SetText("");
    respawn.SetType(eUserRespawnType::None);
    EXPECT_EQ(respawn.description()->text(), "");
}

// On a desktop the note on keys, mouse and controller shows for its seconds of sailing: not before play,
// not over a sunk ship's prompt (nor do its seconds run then), and never on a touch screen.
TEST_F(ScreenWorldHudTest, TheControlsNoteShowsOnADesktopOnlyWhileThePlayerCanSail)
{
    for (const bool touchScreen : {false, true})
    {
        SCOPED_TRACE(touchScreen ? "touch screen" : "desktop");
        // This hides the fixture's input source of the same name. It is created before the screen
        // opens and destroyed at the end of the pass, so each pass has its own kind of device.
        InputController* input = world.CreateObject("Input")->AddComponent<InputController>();
        input->SetUp(0.0f, touchScreen, nullptr);
        // Without the arena's script the status stays None, so the test alone decides when play
        // begins.
        ScreenWorldPlunder* screen = OpenQuiet();
        ASSERT_NE(screen, nullptr);
        ScreenWorldUIControlsHint& hint = *Find<ScreenWorldUIControlsHint>(*screen);
        const auto shown = [&] { return hint.text()->gameObject().activeInHierarchy(); };
        Frames(5);
        EXPECT_FALSE(shown()) << "not behind the intro";

        screen->AddWorldStatus(eScreenWorldStatus::Playing);
        Frames(100); // 2 s
        EXPECT_EQ(shown(), !touchScreen);
        // On a touch screen the text is empty, and taking four characters from the start of an
        // empty string gives an empty string.
        EXPECT_EQ(hint.text()->text().substr(0, 4), touchScreen ? "" : "WASD");
        screen->AddWorldStatus(eScreenWorldStatus::Respawn);
        // The note has been up for 2 s when the prompt hides it. If these 10 s counted, its 8 s
        // would be over before the prompt goes away.
        Frames(500); // 10 s, longer than the note stays
        EXPECT_FALSE(shown()) << "the respawn prompt has the screen";
        screen->RemoveWorldStatus(eScreenWorldStatus::Respawn);
        Frames(100);
        EXPECT_EQ(shown(), !touchScreen) << "its seconds did not run while it was hidden";
        // The note has now had 2 s before the prompt and 2 s after it, and 5 more make 9 s, past
        // its limit of 8.
        Frames(250);
        EXPECT_FALSE(shown()) << "gone after its 8 s of sailing";

        controller->QueueDeactivation(*screen);
        Settle();
        input->gameObject().Destroy();
        Frames(1);
    }
}

} // namespace
} // namespace sf
