#pragma once
// The perk area's content checks: every perk reads as its kind, has a unique id, a name text, icons that
// are sprites of an atlas and templates that exist; every starting perk of a component names a perk.

namespace sf
{

class ContentCheckContext;
class ContentCheckRegistry;

// The check "perks" on the context's catalog: each fault is reported through the context.
void CheckPerkContent(ContentCheckContext& ctx);
// Adds the data kind "PerkData" and the check "perks".
void RegisterPerkContentChecks(ContentCheckRegistry& registry);

} // namespace sf
