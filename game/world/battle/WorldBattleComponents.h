#pragma once
// Registers the battle area's component kinds: world screens, the HUD organizer, arena helpers, the unit
// and item controllers, their spawn points, spawn effects, items and item dispensers.

namespace sf
{

class TypeRegistry;

// Registers the screen framework's and the renderer's kinds first when they are missing.
void RegisterWorldBattleComponents(TypeRegistry& registry);

// Every kind a battle's scenes and templates use: physics, timelines, rendering, the UI, the ships, their
// AI and perks, and this area's own. What a battle world, the simulator and the game register.
void RegisterBattleWorldComponents(TypeRegistry& registry);
// The part of that above the ships' own kinds (their AI, perks and this area's), for a units' world that
// has registered the rest.
void RegisterBattleComponentsOverUnits(TypeRegistry& registry);

} // namespace sf
