/*
 * Enters the four onboarding component classes into a type registry, each under its class name as
 * a string; content that refers to a component by that string depends on it staying the same.
 */
#include "game/cutscenes/OnboardingComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/cutscenes/OnboardingBlocker.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/cutscenes/OnboardingPointer.h"

namespace sf
{

void RegisterOnboardingComponents(TypeRegistry& registry)
{
    registry.Register<OnboardingBlocker>("OnboardingBlocker");
    registry.Register<OnboardingBlockerButton>("OnboardingBlockerButton");
    registry.Register<OnboardingBlockerCollection>("OnboardingBlockerCollection");
    registry.Register<OnboardingPointer>("OnboardingPointer");
}

} // namespace sf
