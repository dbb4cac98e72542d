#pragma once
// The content check of the ships shown outside battle: every hull's display template and preview rig, and
// every weapon's display template, carry the parts the display code looks for.

namespace sf
{

class ContentCheckRegistry;

void RegisterUnitDisplayContentChecks(ContentCheckRegistry& registry);

} // namespace sf
