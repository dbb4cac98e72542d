/*
 * Plays the effects that bring a screen in or take it out. The plain trigger gathers the element
 * transitions under the screen's UI and waits for them together; the fade trigger works on the
 * overlay of the controller's UI. For a fade, the preparation sets the overlay to the same alpha
 * the playing step starts from, so there is no jump between the two.
 */
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenControllerUI.h"
#include "game/screens/framework/ScreenElementTransition.h"

#include <vector>

namespace sf
{

Task<> ScreenTransitionEffectTrigger::PlayTransitionEffect(ScreenBase& screen,
                                                           eScreenElementTransitionDirection direction)
{
    ScreenBaseUI* ui = screen.ui();
    // A screen without a UI part has nothing to animate, so the effect ends at once.
    if (ui == nullptr)
        co_return;
    std::vector<ScreenElementTransition*> transitions;
    ui->gameObject().GetComponentsInChildren(transitions);
    std::vector<Task<>> waits;
    // Disabled transitions and those not auto-controlled are passed over, so the effect does not
    // wait for them.
    for (ScreenElementTransition* transition : transitions)
        if (transition->isActiveAndEnabled() && transition->isAutoControlled())
            waits.push_back(direction == eScreenElementTransitionDirection::In ? transition->TransitionInAsync()
                                                                               : transition->TransitionOutAsync());
    co_await WaitAll(std::move(waits));
}

void ScreenTransitionEffectFadeTrigger::PrepTransitionEffect(ScreenBase& screen,
                                                             eScreenElementTransitionDirection direction)
{
    if (ScreenController* controller = screen.world().service<ScreenController>(); controller && controller->ui())
        controller->ui()->SetFade(_color, direction == eScreenElementTransitionDirection::Out ? 0.0f : 1.0f);
}

Task<> ScreenTransitionEffectFadeTrigger::PlayTransitionEffect(ScreenBase& screen,
                                                               eScreenElementTransitionDirection direction)
{
    // Unscaled time lets this short wait pass even while game time is stopped.
    co_await WaitSeconds(0.001f, eTimeStream::Unscaled);
    ScreenController* controller = screen.world().service<ScreenController>();
    if (controller == nullptr || controller->ui() == nullptr)
        co_return;
    const bool out = direction == eScreenElementTransitionDirection::Out;
    // Going out runs the overlay from 0 to 1, covering the screen; coming in runs it from 1 to 0,
    // revealing it.
    co_await controller->ui()->FadeTransition(_color, out ? 0.0f : 1.0f, out ? 1.0f : 0.0f, _duration);
}

} // namespace sf
