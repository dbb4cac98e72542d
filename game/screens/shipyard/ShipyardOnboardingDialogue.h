#pragma once
// The shipyard's onboarding hand-over: a dialogue over (or in place of) the current screen, and once it
// closes the battle select map fades in over everything, so the new weapon or hull is tried at once.

#include "game/screens/framework/ScreenTypes.h"

#include <string>

namespace sf
{

class ScreenController;

inline constexpr float kOnboardingBattleSelectFadeSeconds = 0.5f;

void QueueOnboardingDialogueThenBattleSelect(ScreenController& screens, const std::string& dialogueId,
                                             eScreenActivationTransitionType transitionType);

} // namespace sf
