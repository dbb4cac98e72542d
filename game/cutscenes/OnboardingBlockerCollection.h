#pragma once
// The onboarding steps of one screen, in the order they may show: the steps on this object, in component
// order. Screens ask it to progress whenever their state changes.

#include "engine/core/Component.h"

#include <vector>

namespace sf
{

class OnboardingBlocker;
class World;

class OnboardingBlockerCollection final : public Component
{
public:
    static void RegisterType(TypeBuilder<OnboardingBlockerCollection>& type);

    // On by default. Off, no step shows in that world and no screen hands over to an onboarding dialogue:
    // for a screen's own tests, whose made-up records would otherwise start steps over what they press.
    static void SetEnabled(World& world, bool enabled);
    static bool IsEnabled(World& world);

    // Removes what is showing and shows at most one new step: the first never shown whose requirements
    // are met. True when a step was shown.
    bool TryProgressToNextBlocker();
    // The steps whose requirements are all met now, shown or not.
    std::vector<OnboardingBlocker*> GetActiveBlockers() const;
    // The step showing now, if any.
    OnboardingBlocker* GetShownBlocker() const;

    const std::vector<OnboardingBlocker*>& onboardingThings() const { return _onboardingThings; }

protected:
    void Awake() override;

private:
    std::vector<OnboardingBlocker*> _onboardingThings;
};

} // namespace sf
