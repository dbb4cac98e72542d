#pragma once
// The onboarding's component kinds, for scenes and templates.

namespace sf
{

class TypeRegistry;

void RegisterOnboardingComponents(TypeRegistry& registry);

} // namespace sf
