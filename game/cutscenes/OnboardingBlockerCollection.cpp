/*
 * Keeps an ordered list of one object's onboarding steps and offers them the chance to show, one
 * after another. Awake fills the list that the other member functions read, so it has to run
 * first. The on/off switch lives in the world rather than in a collection, so collections in the
 * same world share it.
 */
#include "game/cutscenes/OnboardingBlockerCollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/cutscenes/OnboardingBlocker.h"

namespace sf
{

namespace
{
struct OnboardingSwitch
{
    bool enabled = true;
};
} // namespace

void OnboardingBlockerCollection::RegisterType(TypeBuilder<OnboardingBlockerCollection>&) {}

void OnboardingBlockerCollection::SetEnabled(World& world, bool enabled)
{
    world.local<OnboardingSwitch>().enabled = enabled;
}

bool OnboardingBlockerCollection::IsEnabled(World& world)
{
    return world.local<OnboardingSwitch>().enabled;
}

// Collected once: a step added to the object later is not in the list.
void OnboardingBlockerCollection::Awake()
{
    _onboardingThings.clear();
    gameObject().GetComponents(_onboardingThings);
}

bool OnboardingBlockerCollection::TryProgressToNextBlocker()
{
    if (!IsEnabled(world()))
        return false;
    // List order is priority. The first step that reports success ends the round, and later ones
    // are not asked.
    for (OnboardingBlocker* step : _onboardingThings)
        if (step->TryProgress())
            return true;
    return false;
}

// Ignores the switch, so steps can be listed here while TryProgressToNextBlocker refuses to show
// them.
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
