/*
 * Queues a dialogue screen whose closing callback queues the battle select screen.
 */
#include "game/screens/shipyard/ShipyardOnboardingDialogue.h"

#include "engine/core/Object.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/screens/framework/ScreenController.h"

#include <memory>

namespace sf
{

void QueueOnboardingDialogueThenBattleSelect(ScreenController& screens, const std::string& dialogueId,
                                             eScreenActivationTransitionType transitionType)
{
    // The callback runs later, so it holds a Ref instead of the reference parameter and does
    // nothing if the controller is gone by then.
    const Ref<ScreenController> controller(&screens);
    auto data = std::make_shared<ScreenDialogueInitialiseData>(
        dialogueId,
        [controller]
        {
            if (ScreenController* live = controller.Get())
                live->QueueActivation(
                    eScreenType::BattleSelect, {}, nullptr, FadeEffect(kOnboardingBattleSelectFadeSeconds),
                    FadeEffect(kOnboardingBattleSelectFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
        });
    // The caller's transition type applies to the dialogue alone; the battle select activation
    // uses DeactivateAll whatever was passed.
    screens.QueueActivation(eScreenType::Dialogue, {}, std::move(data), PlainEffect(), PlainEffect(), transitionType);
}

} // namespace sf
