#pragma once
// The component screen's content check: each kind's panel template is catalogued and carries at least one
// upgrade effect, whose stop is what lets the onboarding go on after the first upgrade.

namespace sf
{
class ContentCheckRegistry;
void RegisterShipyardComponentContentChecks(ContentCheckRegistry& registry);
} // namespace sf
