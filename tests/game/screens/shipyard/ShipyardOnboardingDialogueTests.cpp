// The shipyard's onboarding hand-over on the shipped screens: the dialogue over or in place of the screen
// that asked for it, and the battle select queued once it is read.

#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueComponents.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/cutscenes/ScreenDialogue.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/shipyard/ShipyardOnboardingDialogue.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserInfoTypes.h"
#include "tests/game/screens/ShippedScreenLinks.h"
#include "tests/game/screens/ShippedUiWorld.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

// Puts a popup up as the asking screen, hands over to the onboarding dialogue and follows the
// queue until the battle select is requested. The transition passed in decides whether the popup
// survives beneath the dialogue, and both outcomes are run. The battle select must stay out of the
// queue until the dialogue is finished, so the queue is checked on both sides of that step.
TEST(ShipyardOnboardingDialogue, TheDialogueReplacesOrCoversTheScreenAndLeadsToTheBattleSelect)
{
    struct Case
    {
        eScreenActivationTransitionType transition;
        bool screenBelowStays;
    };
    // None leaves the popup beneath the dialogue; DeactivateCurrent takes it away. In both cases
    // the dialogue must end up as the current screen.
    for (const Case& c : {Case{eScreenActivationTransitionType::None, true},
                          Case{eScreenActivationTransitionType::DeactivateCurrent, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.transition));
        // A new world for each transition, so no screen or queued request from the first case
        // reaches the second.
        ShippedUiWorld shipped;
        RegisterScreenFrameworkComponents(shipped.registry);
        RegisterDialogueComponents(shipped.registry);
        RegisterUserInfoTypes(InfoTypeRegistry::shared());
        TextDefs::LoadInfos();
        CharacterDefs::LoadInfos();
        DialogueDefs::LoadInfos();
        // The battle select is left unlinked: its request is seen in the queue, then dropped for want of a scene.
        LinkShippedScreens({eScreenType::GenericPopup, eScreenType::Dialogue});
        auto* screens = shipped.world.CreateObject("ScreenController")->AddComponent<ScreenController>();
        auto settle = [&]
        {
            // Stops after 300 ticks, ten seconds of game time, so a transition that never ends
            // fails the checks below instead of hanging the run.
            for (int i = 0; i < 300 && screens->isBusy(); ++i)
                shipped.world.Tick(1.0f / 30.0f);
        };
        screens->QueueActivation(eScreenType::GenericPopup, {},
                                 std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::Errors, "", "",
                                                                                    std::vector<std::string>{}));
        settle();

        QueueOnboardingDialogueThenBattleSelect(*screens, "DialogueUnitWeaponFlamethrowerEquiped", c.transition);
        settle();
        auto* dialogue = screens->GetScreenFromHierarchy<ScreenDialogue>(eScreenType::Dialogue);
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(screens->currentScreen(), dialogue);
        EXPECT_EQ(screens->IsScreenInHierarchy(eScreenType::GenericPopup), c.screenBelowStays);
        EXPECT_FALSE(screens->IsScreenInQueueToActivate(eScreenType::BattleSelect)) << "not before it is read";

        // Ends the dialogue directly, without playing through its lines.
        dialogue->FinishedDisplaying(false);
        bool battleSelectQueued = false;
        // Ticks by hand instead of using settle, because the request exists only for a while and
        // has to be looked for after each tick. The queue length is tested too, so a request still
        // waiting keeps the loop going.
        for (int i = 0; i < 300 && (screens->isBusy() || screens->queuedCount() > 0); ++i)
        {
            shipped.world.Tick(1.0f / 30.0f);
            // Once seen it stays true, even after the request has left the queue.
            battleSelectQueued = battleSelectQueued || screens->IsScreenInQueueToActivate(eScreenType::BattleSelect);
        }
        EXPECT_FALSE(screens->IsScreenInHierarchy(eScreenType::Dialogue));
        EXPECT_TRUE(battleSelectQueued);
    }
}

} // namespace
} // namespace sf::testing
