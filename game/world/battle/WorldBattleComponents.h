#pragma once
// Registers the battle area's component kinds: world screens, the HUD organizer, arena helpers, the unit
// and item controllers, their spawn points, spawn effects, items and item dispensers.

namespace sf
{

class TypeRegistry;

// Registers the screen framework's and the renderer's kinds first when they are missing.
void RegisterWorldBattleComponents(TypeRegistry& registry);

} // namespace sf
