#include "game/cutscenes/OnboardingBlockerCollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/cutscenes/OnboardingBlocker.h"

namespace sf
{

void OnboardingBlockerCollection::RegisterType(TypeBuilder<OnboardingBlockerCollection>&) {}

void OnboardingBlockerCollection::Awake()
{
    _onboardingThings.clear();
    gameObject().GetComponents(_onboardingThings);
}

bool OnboardingBlockerCollection::TryProgressToNextBlocker()
{
    for (OnboardingBlocker* step : _onboardingThings)
        if (step->TryProgress())
            return true;
    return false;
}

std::vector<OnboardingBlocker*> OnboardingBlockerCollection::GetActiveBlockers() const
{
    std::vector<OnboardingBlocker*> active;
    for (OnboardingBlocker* step : _onboardingThings)
        if (step->AreRequirementsMet())
            active.push_back(step);
    return active;
}

OnboardingBlocker* OnboardingBlockerCollection::GetShownBlocker() const
{
    for (OnboardingBlocker* step : _onboardingThings)
        if (step->isShowing())
            return step;
    return nullptr;
}

} // namespace sf
